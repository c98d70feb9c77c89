// The older edition's sample game from the start: its logo, its title, a new game's first field
// frame and the opening message with its face, through the older program's own classes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/playthrough.h"

namespace golvin {
namespace {

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(OlderPlaythrough, LogoTitleNewGameAndTheOpeningMessage) {
  test::TPlaythrough p;
  p.Edition = "older";
  p.Script = "older_new_game.input";
  p.Frames = 480;
  // The logo's timeline is the newer one's: fully shown from 40 to 120; the title stands by 200.
  // New game at 201: the music fades out over 800 ms and stops, the new game waits, the teleport at
  // 270 and the field's fade-in by 3 to 304; the opening message has typed itself out by 420.
  p.Snaps = {{60, "older_logo"}, {200, "older_title"}, {305, "older_new_game"}, {420, "older_opening_message"}};
  const test::TToolRun run = p.Run("older-new-game");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));
  const std::vector<std::string> trace = p.Trace();
  EXPECT_TRUE(HasLineStarting(trace, "20 scene 6")) << "the title";
  EXPECT_TRUE(HasLineStarting(trace, "304 scene 0")) << "the field";
  const std::vector<std::string> audio = p.AudioLog();
  for (const char* line : {"130 PlayMusic(", "201 FadeOutMusic(800)", "254 StopMusic()", "270 PlayMusic("}) {
    EXPECT_TRUE(HasLineStarting(audio, line)) << line;
  }
}

}  // namespace
}  // namespace golvin
