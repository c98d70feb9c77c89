// The main loop and the system state: the frame counter it raises, the reset of a restart, and
// the battle test's music through the system state.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "tests/scenes/program_run.h"
#include "tests/support/database_builder.h"

namespace golvin {
namespace {

using test::kCompleteGame;
using test::ProgramRun;

constexpr int kRestartFrames = 20;

TEST(MainLoopSystemTest, TheFrameCounterRisesOnceAPassAndNotWhileTheRestartWaits) {
  ProgramRun run("loop-frame-count");
  run.WriteSettings(kCompleteGame);
  std::vector<int32_t> counts(1, -1);
  ASSERT_EQ(run.Run(kRestartFrames + 50, NewerEdition(), {},
                    [&](int64_t) { counts.push_back(GameSystem->FrameCount); }), 0);
  ASSERT_EQ(counts.size(), kRestartFrames + 50 + 1u);
  // The restart's waits come before the first pass; pass k raises the counter to k before its
  // wait ends.
  for (int n = 1; n <= kRestartFrames; ++n) EXPECT_EQ(counts[n], 0) << n;
  for (int k = 1; k <= 50; ++k) EXPECT_EQ(counts[kRestartFrames + k], k) << k;
}

// The routines of the log in order, without their frame numbers and results.
std::vector<std::string> Routines(const std::string& log) {
  std::vector<std::string> calls;
  std::istringstream in(log);
  for (std::string line; std::getline(in, line);) {
    const size_t from = line.find(' ') + 1;
    calls.push_back(line.substr(from, line.rfind(" = ") - from));
  }
  return calls;
}

TEST(MainLoopSystemTest, ABattleTestPlaysTheBattleMusicAndStartSoundOfTheSystemState) {
  ProgramRun run("loop-battle-music");
  run.WriteSettings(kCompleteGame);
  test::TDatabaseBuilder()
      .System([](TVyrSystem& s) {
        s.BattleMusic.Name = "Fight";
        s.BattleMusic.FadeIn = 200;
        s.BattleMusic.Volume = 90;
        s.BattleStartSound.Name = "Start";
        s.BattleStartSound.Volume = 80;
      })
      .WriteTo(run.Game());
  std::ostringstream log;
  SetAudioLog(&log, [] { return int64_t{0}; });
  struct AudioLogOff {
    ~AudioLogOff() { SetAudioLog(nullptr, nullptr); }
  } off;
  const int status = run.Run(-1, NewerEdition(), {"BattleTest", "", "Window", "1", "0", "0", "0"},
                             [](int64_t n) {
                               if (n == 40) GameSystem->SceneRequest = kSceneField;
                             });
  SetAudioLog(nullptr, nullptr);
  ASSERT_EQ(status, 0);
  const std::vector<std::string> calls = Routines(log.str());
  const std::vector<std::string> expected = {
      "PlayMusic(\"Fight\")", "FadeInMusic(200)", "SetMusicVolume(90)", "SetMusicTempo(100)",
      "SetMusicBalance(50)", "PlaySound(\"Start\", 80, 100, 50)"};
  const auto at = std::search(calls.begin(), calls.end(), expected.begin(), expected.end());
  EXPECT_NE(at, calls.end()) << log.str();
}

}  // namespace
}  // namespace golvin
