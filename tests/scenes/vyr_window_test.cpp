#include "scenes/vyr_window.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "media/melvane.h"
#include "media/multi_input.h"
#include "tests/scenes/window_fixture.h"
#include "tests/support/golden_image.h"

namespace golvin {
namespace {

using test::ListWindow;
using test::Tiled;
using test::WindowFixture;

// Counts the facade's sound plays while it lives.
class SoundCount {
 public:
  SoundCount() { SetAudioLog(&out_, [] { return int64_t{0}; }); }
  ~SoundCount() { SetAudioLog(nullptr, nullptr); }
  int Plays() const {
    const std::string log = out_.str();
    int n = 0;
    for (size_t at = log.find("PlaySound("); at != std::string::npos; at = log.find("PlaySound(", at + 1)) ++n;
    return n;
  }

 private:
  std::ostringstream out_;
};

TEST_F(WindowFixture, RowsFollowTheHeight) {
  Start({});
  // (Height - 16) div RowHeight, and none below 16 (not a negative count).
  struct Case {
    int32_t height, rows;
  } cases[] = {{16, 0}, {32, 1}, {80, 4}, {240, 14}, {10, 0}, {0, 0}, {47, 1}, {48, 2}};
  for (const Case& c : cases) {
    ListWindow w;
    w.Open(0, 0, 120, c.height, false);
    EXPECT_EQ(w.Rows, c.rows) << c.height;
    EXPECT_EQ(w.ItemCount, c.rows) << c.height;
    EXPECT_EQ(w.RowHeight, 16);
  }
  // Small battle windows: rows of 15 below a margin of 3, only in the battle.
  ListWindow small;
  game.reset();
  Start({&NewerEdition(), 1, false});
  GameSystem->SceneRequest = kSceneBattle;
  small.Open(0, 0, 120, 80, false);
  EXPECT_EQ(small.RowHeight, 15);
  EXPECT_EQ(small.TopMargin, 3);
  EXPECT_EQ(small.CursorHeight, 14);
  EXPECT_EQ(small.Rows, 4);  // 64 div 15
  EXPECT_EQ(small.RowTop, 8);
  EXPECT_EQ(small.RowPitch, 16);
  small.Open(0, 0, 120, 240, false);
  EXPECT_EQ(small.Rows, 14);  // 224 div 15
  GameSystem->SceneRequest = kSceneMenu;
  small.Open(0, 0, 120, 80, false);
  EXPECT_EQ(small.RowHeight, 16);
  // The older edition has no small windows.
  game.reset();
  Start({&OlderEdition(), 1, false});
  GameSystem->SceneRequest = kSceneBattle;
  small.Open(0, 0, 120, 80, false);
  EXPECT_EQ(small.RowHeight, 16);
}

// The window's first and last drawn board rows in its middle column; -1 when none.
std::pair<int, int> DrawnRows(const TNimbraBoard& before, const TNimbraBoard& after, int x) {
  int first = -1, last = -1;
  for (int y = 0; y < after.Height(); ++y) {
    if (after.ScanLine(y)[x] != before.ScanLine(y)[x]) {
      if (first < 0) first = y;
      last = y;
    }
  }
  return {first, last};
}

TEST_F(WindowFixture, OpenAndCloseStepsShrinkByTheTruncatedFactor) {
  Start({});
  // Height 80 at y 80: OpenStep k shrinks by trunc(80 * (1 - (k - 1) / 7) * 0.5) a side:
  // 40, 34.3, 28.6, 22.9, 17.1, 11.4, 5.7, 0; CloseStep k by trunc(80 * k / 7 * 0.5).
  const int open[] = {40, 34, 28, 22, 17, 11, 5, 0};
  const int close[] = {5, 11, 17, 22, 28, 34, 40};
  ListWindow w;
  const TNimbraBoard backdrop = Crop({0, 0, 320, 240});
  const auto shrinkNow = [&] {
    DrawBackdrop();
    w.Draw();
    const auto rows = DrawnRows(backdrop, *draw.Board, 100);
    if (rows.first < 0) return 40;  // nothing drawn: the whole half
    EXPECT_EQ(rows.first - 80, 80 + 79 - rows.second) << "the same at top and bottom";
    return rows.first - 80;
  };
  w.Open(40, 80, 120, 80, true);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(w.OpenStep, k + 1);
    EXPECT_EQ(shrinkNow(), open[k]) << "open step " << k + 1;
    EXPECT_EQ(w.IsReady(), k == 7);
    w.Update();
  }
  w.Close();
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(w.CloseStep, k + 1);
    EXPECT_EQ(shrinkNow(), close[k]) << "close step " << k + 1;
    EXPECT_TRUE(w.IsVisible());
    w.Update();
  }
  // The seventh update from Close hides it.
  EXPECT_FALSE(w.IsVisible());
  EXPECT_EQ(w.CloseStep, 0);
}

TEST_F(WindowFixture, GoldenOpenAndCloseSteps) {
  Start({});
  for (int32_t height : {32, 80, 240}) {
    SCOPED_TRACE(height);
    ListWindow w;
    std::vector<TNimbraBoard> steps;
    const auto shoot = [&] {
      DrawBackdrop();
      w.Draw();
      steps.push_back(Crop({0, 0, 112, 240}));
    };
    w.Open(8, (240 - height) / 2, 96, height, true);
    w.ItemCount = 20;
    w.Refresh();
    for (int k = 0; k < 8; ++k) {
      shoot();
      w.Update();
    }
    w.Close();
    for (int k = 0; k < 8; ++k) {
      shoot();
      w.Update();
    }
    EXPECT_TRUE(test::MatchesGolden(Tiled(steps, 8), "scenes/window_open_close_" + std::to_string(height)));
  }
}

TEST_F(WindowFixture, OpenCancelsACloseOfTheSameFrameAndResumesARunningOne) {
  Start({});
  ListWindow w;
  w.Open(0, 0, 120, 80, false);
  w.Close();
  w.Open(0, 0, 120, 80, false);  // same frame: the close is called off
  EXPECT_EQ(w.CloseStep, 0);
  EXPECT_TRUE(w.IsReady());
  // Opened again two updates into a close: the close runs on and ends without hiding, and the
  // opening goes on from its first step.
  w.Close();
  w.Update();
  w.Update();
  EXPECT_EQ(w.CloseStep, 3);
  w.Open(0, 0, 120, 80, true);
  EXPECT_EQ(w.CloseStep, 3);
  for (int k = 3; k < 8; ++k) {
    EXPECT_EQ(w.OpenStep, 1) << "no opening while closing";
    w.Update();
  }
  EXPECT_EQ(w.CloseStep, 0);
  EXPECT_TRUE(w.IsVisible());
  for (int k = 1; k < 8; ++k) {
    EXPECT_EQ(w.OpenStep, k);
    w.Update();
  }
  EXPECT_TRUE(w.IsReady());
  // Close on a hidden window does nothing.
  w.Hide();
  w.Close();
  EXPECT_EQ(w.CloseStep, 0);
}

// One case of cursor movement: the list, the keys of one update, and what follows.
struct CursorCase {
  const char* what;
  int32_t columns, height, count, topRow, index;
  uint32_t keys;
  int32_t index2, topRow2;
  bool sound;
  int32_t custom = 0;  // > 0: CustomCursor with this step (minus 100 for negative)
};

TEST_F(WindowFixture, CursorCases) {
  Start({});
  const uint32_t D = InputDown, U = InputUp, L = InputLeft, R = InputRight;
  // Heights 80 and 48 give 4 and 2 rows.
  const CursorCase cases[] = {
      {"all fit: down wraps to the first", 1, 80, 4, 0, 3, D, 0, 0, true},
      {"all fit: up wraps to the last", 1, 80, 4, 0, 0, U, 3, 0, true},
      {"down and up in one frame", 1, 80, 4, 0, 1, D | U, 1, 0, false},
      {"more than fit: down stops at the end", 1, 80, 5, 1, 4, D, 4, 1, false},
      {"more than fit: up stops at the start", 1, 80, 5, 0, 0, U, 0, 0, false},
      {"down below the view scrolls", 1, 80, 5, 0, 3, D, 4, 1, true},
      {"up above the view scrolls", 1, 80, 5, 1, 1, U, 0, 0, true},
      {"no items: nothing", 1, 80, 0, 0, 0, D, 0, 0, false},
      {"custom keys, then the scroll check", 1, 80, 6, 0, 3, D, 4, 1, true, 1},
      {"custom keys below 0 give 0", 1, 80, 6, 0, 2, D, 0, 0, true, 95},
      {"two columns: down into a partial row below the view", 2, 48, 7, 1, 5, D, 6, 2, true},
      {"two columns: no row below the partial one", 2, 48, 7, 2, 5, D, 5, 2, false},
      {"two columns: down to the partial row in view", 2, 48, 7, 2, 4, D, 6, 2, true},
      {"two columns: up from the first row stays", 2, 48, 7, 0, 1, U, 1, 0, false},
      {"two columns: right stops at the last", 2, 48, 7, 2, 6, R, 6, 2, false},
      {"two columns: left stops at the first", 2, 48, 7, 0, 0, L, 0, 0, false},
      {"two columns: up above the view scrolls", 2, 48, 7, 1, 2, U, 0, 0, true},
      {"two columns: right onto the next row scrolls", 2, 48, 7, 0, 3, R, 4, 1, true},
      {"two columns, no items: right gives -1, then 0", 2, 48, 0, 0, 0, R, 0, 0, false},
  };
  for (const CursorCase& c : cases) {
    SCOPED_TRACE(c.what);
    ListWindow w;
    w.Columns = c.columns;
    w.Open(0, 0, 160, c.height, false);
    w.ItemCount = c.count;
    w.CustomCursor = c.custom != 0;
    w.CustomStep = c.custom > 90 ? c.custom - 100 : c.custom;
    w.SetTopRow(c.topRow);
    w.Index = c.index;
    w.SetActive(true);
    input.Repeat = c.keys;
    SoundCount sounds;
    w.Update();
    input.Repeat = 0;
    EXPECT_EQ(w.Index, c.index2);
    EXPECT_EQ(w.TopRow, c.topRow2);
    EXPECT_EQ(sounds.Plays(), c.sound ? 1 : 0);
    EXPECT_EQ(w.CustomCalls, c.custom != 0 ? 1 : 0);
    // A scroll starts a slide that the same update moves 4 on.
    const int32_t slide = c.topRow2 > c.topRow ? -12 : c.topRow2 < c.topRow ? 12 : 0;
    EXPECT_EQ(w.ScrollOffset, slide);
  }
}

TEST_F(WindowFixture, ASlideMovesFourPixelsAFrameAndEndsOnTheRefreshedView) {
  for (int32_t small : {0, 1}) {
    SCOPED_TRACE(small);
    game.reset();
    Start({&NewerEdition(), small, false});
    GameSystem->SceneRequest = kSceneBattle;
    ListWindow w;
    w.Open(0, 0, 160, 80, false);
    w.ItemCount = 12;
    w.Refresh();
    w.SetActive(true);
    w.Drawn.clear();
    std::vector<int32_t> offsets;
    input.Repeat = InputDown;
    for (int k = 0; k < 4; ++k) w.Update();  // index 3, then the scroll
    input.Repeat = 0;
    ASSERT_EQ(w.TopRow, 1);
    // Only the row coming into view was drawn.
    EXPECT_EQ(w.Drawn, std::vector<int32_t>{4});
    offsets.push_back(w.ScrollOffset);
    while (w.ScrollOffset != 0) {
      w.Update();
      offsets.push_back(w.ScrollOffset);
    }
    EXPECT_EQ(offsets, small ? std::vector<int32_t>({-11, -7, -3, 0}) : std::vector<int32_t>({-12, -8, -4, 0}));
    // The ring unrolled at the end shows what a fresh window scrolled to that row shows.
    ListWindow fresh;
    fresh.Open(0, 0, 160, 80, false);
    fresh.ItemCount = 12;
    fresh.SetTopRow(1);
    fresh.Index = 4;
    w.DrawItemCell(w.Index, false);
    EXPECT_EQ(w.FrameSheet.Pixels, fresh.FrameSheet.Pixels);
  }
}

TEST_F(WindowFixture, GoldenSlideBlinkAndArrows) {
  Start({});
  ListWindow w;
  w.Open(8, 8, 112, 80, false);
  w.ItemCount = 9;
  w.Refresh();
  w.SetActive(true);
  std::vector<TNimbraBoard> shots;
  const auto shoot = [&] {
    DrawBackdrop();
    w.Draw();
    shots.push_back(Crop({0, 0, 128, 96}));
  };
  // The blink: cursor frame 0 from the first update, frame 1 from the eleventh (blink counter 10).
  w.Update();
  shoot();
  for (int k = 0; k < 10; ++k) w.Update();
  shoot();
  // Down four times: the fourth scrolls; the slide's frames, ending with the arrows both shown.
  input.Repeat = InputDown;
  for (int k = 0; k < 3; ++k) w.Update();
  input.Repeat = 0;
  for (int k = 0; k < 3; ++k) w.Update();
  input.Repeat = InputDown;
  w.Update();
  input.Repeat = 0;
  shoot();  // offset -12: the first band begins 4 rows above the contents sheet
  while (w.ScrollOffset != 0) {
    w.Update();
    shoot();
  }
  // The slide ended after 21 updates: the arrows are hidden until 40, and the cursor is back.
  while (w.FrameCounter < 40) w.Update();
  shoot();
  EXPECT_TRUE(test::MatchesGolden(Tiled(shots, 4), "scenes/window_slide_blink_arrows"));
}

TEST_F(WindowFixture, ArrowsShowTwentyFramesAndHideTwenty) {
  Start({});
  const Rect up{40 + 60 - 8, 40, 40 + 60 + 8, 48}, down{40 + 60 - 8, 112, 40 + 60 + 8, 120};
  // Compare the arrow areas against a window without arrows (all items in view).
  ListWindow plain;
  plain.Open(40, 40, 120, 80, false);
  plain.ItemCount = 4;
  DrawBackdrop();
  plain.Draw();
  const TNimbraBoard noUp = Crop(up), noDown = Crop(down);
  ListWindow again;
  again.Open(40, 40, 120, 80, false);
  again.ItemCount = 9;
  again.SetTopRow(1);  // rows above and below the view
  for (int k = 0; k < 60; ++k) {
    DrawBackdrop();
    again.Draw();
    const bool on = k / 20 % 2 == 0;
    EXPECT_EQ(Crop(up).Bits()[4 * 16 + 8] != noUp.Bits()[4 * 16 + 8], on) << "up, frame " << k;
    EXPECT_EQ(Crop(down).Bits()[4 * 16 + 8] != noDown.Bits()[4 * 16 + 8], on) << "down, frame " << k;
    again.Update();
  }
}

TEST_F(WindowFixture, GoldenTranslucentUnderlaidAndOlderWindows) {
  struct Case {
    const char* name;
    WindowFixture::Settings settings;
    uint8_t scene;
    int32_t transparentOption;
  } cases[] = {
      // The skin's background has a diagonal of index 0.
      {"window_plain", {&NewerEdition(), 0, false, true}, kSceneMenu, 0},  // black underlay
      {"window_translucent", {&NewerEdition(), 0, true, true}, kSceneField, 0},  // background at 160
      {"window_translucent_menu", {&NewerEdition(), 0, true, true}, kSceneMenu, 0},  // field, battle only
      {"window_no_background", {&NewerEdition(), 0, true, true}, kSceneField, 1},
      {"window_small_battle", {&NewerEdition(), 1, true, true}, kSceneBattle, 0},
      {"window_older", {&OlderEdition(), 1, true, true}, kSceneBattle, 0},  // no underlay, no options
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game.reset();
    Start(c.settings);
    GameSystem->SceneRequest = c.scene;
    GameSystem->MessageTransparent = c.transparentOption;
    ListWindow w;
    w.Open(8, 8, 136, 96, false);
    w.ItemCount = 8;
    w.Refresh();
    w.SetActive(true);
    w.Draw();
    EXPECT_TRUE(test::MatchesGolden(Crop({0, 0, 152, 112}), "scenes/" + std::string(c.name)));
  }
}

TEST_F(WindowFixture, AReopenedWindowKeepsNothingOfItsTranslucentOpening) {
  // Mended: sheets of an unchanged size keep their pixels, so a window opened translucent in the
  // field and then opaque in the menu would lay the old background under its frame.
  Start({&NewerEdition(), 0, true, true});
  ListWindow reopened, fresh;
  GameSystem->SceneRequest = kSceneField;
  reopened.Open(8, 8, 136, 96, false);
  GameSystem->SceneRequest = kSceneMenu;
  reopened.Open(8, 8, 136, 96, false);
  fresh.Open(8, 8, 136, 96, false);
  DrawBackdrop();
  reopened.Draw();
  const TNimbraBoard once = Crop({0, 0, 152, 112});
  DrawBackdrop();
  fresh.Draw();
  const TNimbraBoard first = Crop({0, 0, 152, 112});
  EXPECT_EQ(std::vector<uint16_t>(once.Bits(), once.Bits() + 152 * 112),
            std::vector<uint16_t>(first.Bits(), first.Bits() + 152 * 112));
}

TEST_F(WindowFixture, ImmediateTextReachesTheFrameOnlyAtTheTop) {
  Start({});
  ListWindow w;
  w.Open(0, 0, 160, 80, false);
  w.ItemCount = 8;
  const std::vector<uint8_t> before = w.FrameSheet.Pixels;
  w.DrawText(8, 8, "Gold", 1, true);
  EXPECT_NE(w.FrameSheet.Pixels, before);
  w.SetTopRow(1);
  const std::vector<uint8_t> scrolled = w.FrameSheet.Pixels;
  w.DrawText(8, 8, "Gold", 1, true);
  EXPECT_EQ(w.FrameSheet.Pixels, scrolled);
  EXPECT_NE(w.ContentsSheet.Pixels, std::vector<uint8_t>(w.ContentsSheet.Pixels.size(), 0));
}

TEST_F(WindowFixture, SetIndexFollowsTheViewAndAnEmptyListGivesMinusOne) {
  Start({});
  ListWindow w;
  w.Open(0, 0, 160, 80, false);
  w.ItemCount = 10;
  w.SetIndex(7);
  EXPECT_EQ(w.TopRow, 4);  // 7 - 4 + 1
  w.SetIndex(2);
  EXPECT_EQ(w.TopRow, 2);
  w.SetIndex(50);
  EXPECT_EQ(w.Index, 9);
  EXPECT_EQ(w.TopRow, 6);
  // Mended: -1 div 1 would make the top row -1, a view that starts above the first item.
  w.ItemCount = 0;
  w.SetIndex(3);
  EXPECT_EQ(w.Index, -1);
  EXPECT_EQ(w.TopRow, 0);
}

}  // namespace
}  // namespace golvin
