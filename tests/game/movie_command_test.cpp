// The movie command on the movie fixtures: what the audio facade is told around the movie, with
// a wave piece and with a MIDI piece playing, and for a movie file that is not there.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "data/event_codes.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/script_builder.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

using test::TGameStateFixture;
using test::TScriptBuilder;

// A game folder with one movie and a wave and a MIDI piece.
std::filesystem::path MovieGameFolder() {
  namespace fs = std::filesystem;
  const fs::path dir = test::FreshTempDir("movie_command");
  fs::create_directories(dir / "Movie");
  fs::create_directories(dir / "Music");
  fs::copy_file(test::SourceDir() / "tests/fixtures/movie/clips.avi", dir / "Movie/clips.avi");
  fs::copy_file(test::SourceDir() / "tests/fixtures/audio/tone16m.wav", dir / "Music/wave.wav");
  fs::copy_file(test::SourceDir() / "tests/fixtures/audio/loop.mid", dir / "Music/midi.mid");
  return dir;
}

// The facade's routine names, one per line, with the arguments of the calls that matter here.
std::string PlayMovieLog(const std::string& music, const std::string& movie) {
  TGameStateFixture game({}, {.GameFolder = MovieGameFolder(), .Draw = true});
  TVyrMusic m;
  m.Name = music;
  m.FadeIn = 500;
  m.Volume = 100;
  m.Tempo = 100;
  m.Balance = 50;
  GameSystem->PlayMusic(m, false);
  std::ostringstream out;
  SetAudioLog(&out, [] { return int64_t{0}; });
  TVyrgScripter s;
  s.StartScript(0, TScriptBuilder().Text(cmd::kPlayMovie, movie, {0, 0, 0, 320, 240}).Build());
  try {
    s.Step();
  } catch (const Exception&) {
    out << "raised\n";
  }
  SetAudioLog(nullptr, nullptr);
  // Only the routine names, one per line, for a readable comparison; the music lines keep
  // their arguments.
  std::istringstream in(out.str());
  std::string line, names;
  while (std::getline(in, line)) {
    const std::string call = line.substr(line.find(' ') + 1);
    const std::string name = call.substr(0, call.find('('));
    names += (name == "FadeOutMusic" || name == "FadeInMusic" || name == "PlayMusic" ? call.substr(0, call.find(')') + 1) : name) + "\n";
  }
  return names;
}

TEST(MovieCommand, AWavePieceStopsAndStartsAgainAfterTheMovie) {
  const std::string log = PlayMovieLog("wave", "clips");
  // Stopped at once, channels released, the movie, channels and system sounds back, the piece
  // started again with fade-in 0 (it had been stopped, so not forced is enough).
  EXPECT_EQ(log.substr(0, log.find("InitWave")), "FadeOutMusic(0)\nDoneWave\n");
  EXPECT_NE(log.find("InitWave\nReserveSound\n"), std::string::npos) << log;
  EXPECT_NE(log.find("Music/wave.wav\")\nFadeInMusic(0)\n"), std::string::npos) << log;
}

TEST(MovieCommand, AMidiPieceGoesOnThroughTheMovie) {
  const std::string log = PlayMovieLog("midi", "clips");
  EXPECT_EQ(log.substr(0, log.find("\n") + 1), "DoneWave\n");
  EXPECT_NE(log.find("InitWave\nReserveSound\n"), std::string::npos) << log;
  // The same piece not stopped: not started again, only its settings.
  EXPECT_EQ(log.find("PlayMusic("), std::string::npos) << log;
  EXPECT_NE(log.find("SetMusicVolume"), std::string::npos) << log;
}

TEST(MovieCommand, AMissingMovieStillRebuildsTheChannels) {
  const std::string log = PlayMovieLog("wave", "nothing");
  EXPECT_EQ(log.substr(0, log.find("InitWave")), "FadeOutMusic(0)\nDoneWave\n");
  EXPECT_NE(log.find("InitWave\nReserveSound\n"), std::string::npos) << log;
  // The movie's error goes on to the caller, and the music stays as the first step left it.
  EXPECT_NE(log.find("raised"), std::string::npos) << log;
  EXPECT_EQ(log.find("PlayMusic("), std::string::npos) << log;
}

}  // namespace
}  // namespace golvin
