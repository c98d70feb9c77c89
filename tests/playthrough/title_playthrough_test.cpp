// The sample game from the start: the logo, the title, and the title's shutdown.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/playthrough.h"

namespace golvin {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

TEST(TitlePlaythrough, LogoTitleAndShutdown) {
  test::TPlaythrough p;
  p.Script = "title_shutdown.input";
  // 20 black frames of the restart, 10 more, the logo's fade-in of 10 and its 20 + 60 frames:
  // fully shown from 40 to 120. The title fades in over 34 frames from 130 and its window opens
  // after; by 200 it stands.
  p.Snaps = {{60, "logo"}, {200, "title"}, {230, "title_cursor_on_shutdown"}};
  const test::TToolRun run = p.Run("title");
  // Shutdown ends the program by itself.
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));
  const std::vector<std::string> audio = p.AudioLog();
  // The logo is silent; the title music starts once the logo has faded out.
  EXPECT_TRUE(HasLineStarting(audio, "130 PlayMusic(")) << "title music";
  EXPECT_TRUE(Has(audio, "Music/title.mid"));
  // The cursor moved twice, then the decision and the music's fade of 400 ms.
  EXPECT_TRUE(Has(audio, "FadeOutMusic(400)"));
  EXPECT_EQ(std::count_if(audio.begin(), audio.end(), [](const std::string& l) { return l.find("cursor.wav\", ") != std::string::npos; }), 2);
  EXPECT_TRUE(Has(audio, "decide.wav\", "));
}

TEST(TitlePlaythrough, AHeldDecisionEndsTheLogoAtItsEarliestAndStartsNothing) {
  test::TPlaythrough p;
  p.Script = "logo_held_decision.input";
  p.Frames = 260;
  p.Snaps = {{250, "title_after_short_logo"}};
  const test::TToolRun run = p.Run("logo-held");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // 20 restart frames, 10 black, the fade-in of 10 and 20 shown: the first poll, in the pass after
  // frame wait 60, sees the key and ends the logo; its fade-out of 10 ends at 70, where the title
  // music starts (130 without the key).
  const std::vector<std::string> audio = p.AudioLog();
  EXPECT_TRUE(HasLineStarting(audio, "70 PlayMusic(")) << "title music";
  // Held through the logo's flush and released at 150, the key never chose new game.
  EXPECT_FALSE(Has(audio, "decide.wav\", "));
  EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / "title_after_short_logo.png", "title_after_short_logo"));
}

TEST(TitlePlaythrough, HideTitleKeepsTheLogoButShowsNoPictureAndNoMusic) {
  test::TPlaythrough p;
  p.Frames = 200;
  p.Arguments = {"", "HideTitle"};
  p.Snaps = {{60, "hide_title_logo"}, {190, "hide_title"}};
  const test::TToolRun run = p.Run("hide-title");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  // The logo as ever; then the system graphic's background and the window at y 88, opened
  // without its animation.
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));
  EXPECT_FALSE(Has(p.AudioLog(), "PlayMusic("));
}

TEST(TitlePlaythrough, ADamagedSaveCountsAsAnEmptySlot) {
  test::TPlaythrough p;
  p.Script = "continue_damaged_save.input";
  p.Frames = 260;
  // The signature cut short, then garbage.
  p.GameFiles = {{"Save01.vsd", std::string("\x0bVyrSave", 9) + std::string(40, '\xff')}};
  const test::TToolRun run = p.Run("damaged-save");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const std::vector<std::string> audio = p.AudioLog();
  EXPECT_TRUE(Has(audio, "buzzer.wav\", "));
  EXPECT_FALSE(Has(audio, "decide.wav\", "));
  const std::vector<std::string> trace = p.Trace();
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& l) { return l.find(" scene ") != std::string::npos; }), 1)
      << "the title stayed";
}

TEST(TitlePlaythrough, NewGameThroughADoorToGameOverAndBackToTheTitle) {
  test::TPlaythrough p;
  p.Script = "new_game_to_game_over.input";
  p.Frames = 1600;
  // The new game teleports at 270 and the field fades in with step 3 until 304; the opening
  // message types with its face; the south gate is touched at 756 and its transition out and in
  // runs to 838; the walk back ends beside the cracked post; game over is asked at 1168 and its
  // picture fades in from 1202 to 1302; the press at 1320 fades it out over 100 frames, the
  // restart waits 20 and the title starts at 1441 without the logo.
  p.Snaps = {{305, "new_game"},       {420, "opening_message_with_face"}, {775, "gate_mid_transition"},
             {850, "meadow_after_gate"}, {1065, "hero_after_walk_back"},   {1310, "game_over"},
             {1560, "title_after_game_over"}};
  const test::TToolRun run = p.Run("new-game");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));
  const std::vector<std::string> trace = p.Trace();
  EXPECT_TRUE(HasLineStarting(trace, "756 map 11 1 0 10810")) << "the gate's transfer";
  EXPECT_TRUE(HasLineStarting(trace, "1168 map 21 1 1 12420")) << "the post's game over";
  EXPECT_TRUE(HasLineStarting(trace, "1202 scene 7"));
  EXPECT_TRUE(HasLineStarting(trace, "1441 scene 6"));
  const std::vector<std::string> audio = p.AudioLog();
  for (const char* line : {"254 StopMusic()", "270 PlayMusic(", "797 PlayMusic(", "959 PlayMusic(", "1168 PlayMusic(",
                           "1421 StopMusic()", "1441 PlayMusic("}) {
    EXPECT_TRUE(HasLineStarting(audio, line)) << line;
  }
  EXPECT_TRUE(Has(audio, "Music/town.mid"));
  EXPECT_TRUE(Has(audio, "Music/field.mid"));
}

}  // namespace
}  // namespace golvin
