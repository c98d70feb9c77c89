// The sample game from the start: the logo, the title, and the title's shutdown.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/playthrough.h"

namespace golvin {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& text) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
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
  EXPECT_TRUE(Has(audio, "130 PlayMusic(")) << "title music";
  EXPECT_TRUE(Has(audio, "Music/title.mid"));
  // The cursor moved twice, then the decision and the music's fade of 400 ms.
  EXPECT_TRUE(Has(audio, "FadeOutMusic(400)"));
  EXPECT_EQ(std::count_if(audio.begin(), audio.end(), [](const std::string& l) { return l.find("cursor.wav\", ") != std::string::npos; }), 2);
  EXPECT_TRUE(Has(audio, "decide.wav\", "));
}

}  // namespace
}  // namespace golvin
