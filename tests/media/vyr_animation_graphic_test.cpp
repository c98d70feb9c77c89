#include "media/vyr_animation_graphic.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "data/game_folder.h"
#include "media/melvane.h"
#include "tests/media/animation_fixtures.h"
#include "tests/support/golden_image.h"
#include "tests/support/scoped_env.h"
#include "tests/support/sheet_fixtures.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

using test::AddFrame;
using test::AddTiming;
using test::CellSpec;
using test::TimingSpec;

using Flashes = std::vector<TAnimationFlash>;

// Strength column of a table.
std::vector<int32_t> Strengths(const Flashes& table) {
  std::vector<int32_t> out;
  for (const TAnimationFlash& f : table) out.push_back(f.Strength);
  return out;
}

std::vector<int32_t> Shakes(const TVyrAnimationGraphic& g) {
  return std::vector<int32_t>(g.ShakeTable.begin(), g.ShakeTable.end());
}

// An animation of frames empty frames with the given timings and no picture.
struct TimedAnimation : TVyrAnimationItem {
  TimedAnimation(int32_t frames, std::initializer_list<TimingSpec> timings) {
    Patterns.Clear();
    test::AddEmptyFrames(*this, frames);
    for (const TimingSpec& t : timings) AddTiming(*this, t);
  }
};

TEST(AnimationFlashTables, ATimingFadesOverSixFramesFromSevenSixths) {
  // Frame 1, strength 31: j = 0..5 give 31 * (1 - j + 6) div 6 = 36 (capped 31), 31, 25, 20, 15, 10.
  const TimedAnimation a(4, {{.Frame = 1, .Scope = 1, .Red = 5, .Green = 6, .Blue = 7, .Shake = 1}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&a, false, false);
  EXPECT_EQ(Strengths(g.TargetFlashTable), (std::vector<int32_t>{31, 31, 25, 20, 15, 10, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.GetTargetFlash(2), (TAnimationFlash{5, 6, 7, 25}));
  EXPECT_EQ(Strengths(g.ScreenFlashTable), std::vector<int32_t>(14, 0));
  EXPECT_EQ(Shakes(g), (std::vector<int32_t>{1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AnimationFlashTables, ALaterTimingOverwritesAnEarlierOne) {
  // First, frame 1 strength 30 red: j 0..5 = 35 (31), 30, 25, 20, 15, 10. Second, frame 3 strength 12
  // blue with shake 2: j 2..7 = 12 * 7/6 = 14, 12, 10, 8, 6, 4. The second wins where both write;
  // the first writes shake 0 on j 0 and 1.
  const TimedAnimation a(
      2, {{.Frame = 1, .Scope = 2, .Red = 31, .Green = 0, .Blue = 0, .Strength = 30},
          {.Frame = 3, .Scope = 2, .Red = 0, .Green = 0, .Blue = 31, .Strength = 12, .Shake = 2}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&a, false, false);
  EXPECT_EQ(Strengths(g.ScreenFlashTable), (std::vector<int32_t>{31, 30, 14, 12, 10, 8, 6, 4, 0, 0, 0, 0}));
  EXPECT_EQ(g.GetScreenFlash(1), (TAnimationFlash{31, 0, 0, 30}));
  EXPECT_EQ(g.GetScreenFlash(2), (TAnimationFlash{0, 0, 31, 14}));
  EXPECT_EQ(Shakes(g), (std::vector<int32_t>{0, 0, 2, 2, 2, 2, 2, 2, 0, 0, 0, 0}));
  EXPECT_EQ(Strengths(g.TargetFlashTable), std::vector<int32_t>(12, 0));
}

TEST(AnimationFlashTables, SilentOrMissingAnimationsReadZero) {
  const TimedAnimation a(3, {{.Frame = 1, .Scope = 1, .Shake = 2}, {.Frame = 2, .Scope = 2}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&a, false, true);
  EXPECT_EQ(g.TargetFlashTable, Flashes(13));
  EXPECT_EQ(g.ScreenFlashTable, Flashes(13));
  EXPECT_EQ(Shakes(g), std::vector<int32_t>(13, 0));
  // Tables of an animation before do not outlive it.
  g.SetAnimation(&a, false, false);
  g.SetAnimation(nullptr, false, false);
  EXPECT_EQ(g.GetTargetFlash(0), TAnimationFlash{});
  EXPECT_EQ(g.GetShake(0), 0);
  EXPECT_EQ(g.TimingEndFrame(), 0);
}

TEST(AnimationFlashTables, TimingsOutsideTheTableWriteOnlyInsideIt) {
  // Two frames: 12 entries. Frame 0 writes j 0..4 (its j = -1 is dropped): strength 12 gives
  // 12 * 6/6, 5/6, 4/6, 3/6, 2/6 = 12, 10, 8, 6, 4. Frame 10 writes j 9..11 of 9..14:
  // 12 * 7/6 = 14, 12, 10. Frames 20, INT_MAX and INT_MIN write nothing. Strength 1000 caps at 31,
  // -5 gives 0 (its j 3..8 overwrite the first one's 3..5); colours go into 0..31.
  const TimedAnimation a(2, {{.Frame = 0, .Scope = 1, .Strength = 12},
                                           {.Frame = 10, .Scope = 1, .Strength = 12},
                                           {.Frame = 20, .Scope = 1, .Shake = 1},
                                           {.Frame = INT_MAX, .Scope = 2, .Shake = 1},
                                           {.Frame = INT_MIN, .Scope = 2, .Shake = 1}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&a, false, false);
  EXPECT_EQ(Strengths(g.TargetFlashTable), (std::vector<int32_t>{12, 10, 8, 6, 4, 0, 0, 0, 0, 14, 12, 10}));
  EXPECT_EQ(g.ScreenFlashTable, Flashes(12));
  EXPECT_EQ(Shakes(g), std::vector<int32_t>(12, 0));
  for (const int32_t frame : {-1, 12, INT_MAX, INT_MIN}) {
    EXPECT_EQ(g.GetTargetFlash(frame), TAnimationFlash{}) << frame;
    EXPECT_EQ(g.GetShake(frame), 0) << frame;
  }

  const TimedAnimation b(1, {{.Frame = 1, .Scope = 2, .Red = 99, .Green = -3, .Blue = 31, .Strength = 1000},
                             {.Frame = 4, .Scope = 2, .Strength = -5}});
  g.SetAnimation(&b, false, false);
  EXPECT_EQ(g.GetScreenFlash(0), (TAnimationFlash{31, 0, 31, 31}));
  EXPECT_EQ(Strengths(g.ScreenFlashTable), (std::vector<int32_t>{31, 31, 31, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(AnimationFlashTables, TimingEndFrameIsTheLastTimingsFrameUpToTwenty) {
  struct Case {
    std::vector<int32_t> Frames;
    int32_t Expected;
  };
  for (const Case& c : {Case{{}, 0}, Case{{7}, 7}, Case{{3, 25}, 20}, Case{{12, 3}, 3}, Case{{0}, 0}, Case{{-4}, 0}}) {
    TimedAnimation a(0, {});
    for (const int32_t f : c.Frames) AddTiming(a, {.Frame = f});
    TVyrAnimationGraphic g;
    g.SetAnimation(&a, false, false);
    EXPECT_EQ(g.TimingEndFrame(), c.Expected) << testing::PrintToString(c.Frames);
  }
}

TEST(AnimationSounds, AFramePlaysTheSoundsOfTimingsAtItsNumberPlusOne) {
  const auto dir = test::FreshTempDir("animation_sounds");
  const std::string saved = GameFolder;
  const test::ScopedEnv config("XDG_CONFIG_HOME", (dir / "config").string());
  GameFolder = dir.string() + "/";
  std::filesystem::create_directories(dir / "Sound");
  std::ofstream(dir / "Sound" / "Hit.wav") << "RIFF";
  const TimedAnimation a(
      3, {{.Frame = 1, .Sound = "Hit", .Volume = 80, .Tempo = 120, .Balance = 30},
          {.Frame = 1, .Sound = "(OFF)"},
          {.Frame = 2, .Sound = "Missing", .Volume = 100, .Tempo = 90, .Balance = 70},
          {.Frame = 1, .Sound = "Hit", .Volume = 10, .Tempo = 100, .Balance = 50}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&a, false, false);
  std::ostringstream log;
  int64_t frame = 0;
  SetAudioLog(&log, [&] { return frame; });
  for (frame = -1; frame <= 3; ++frame) g.PlayFrameSounds(static_cast<int32_t>(frame));
  SetAudioLog(nullptr, nullptr);
  GameFolder = saved;
  // Without a facade every call answers false; a file that is not there goes by its bare name.
  const std::string hit = (dir / "Sound" / "Hit.wav").string();
  EXPECT_EQ(log.str(), "0 PlaySound(\"" + hit + "\", 80, 120, 30) = false\n"
                       "0 PlaySound(\"" + hit + "\", 10, 100, 50) = false\n"
                       "1 PlaySound(\"Missing\", 100, 90, 70) = false\n");
}

// A game folder with Battle/Cells.png (five by three 96-pixel cells) and Battle2/Big.png (five by
// two 128-pixel cells).
class AnimationGraphicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("animation_graphic");
    config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
    GameFolder = dir_.string() + "/";
    test::WritePicture(dir_, "Battle", "Cells", test::MakeCodedCells(96, 3));
    test::WritePicture(dir_, "Battle2", "Big", test::MakeCodedCells(128, 2));
    animation_.GraphicName = "Cells";
    animation_.Patterns.Clear();  // a cleared record holds blank frames
  }
  void TearDown() override { GameFolder = savedGameFolder_; }

  static TNimbraBoard Backdrop() {
    TNimbraBoard board;
    board.SetSize(320, 240);
    test::FillStripedBackdrop(board);
    return board;
  }

  std::filesystem::path dir_;
  std::optional<test::ScopedEnv> config_;
  std::string savedGameFolder_ = GameFolder;
  TVyrAnimationItem animation_;
};

TEST_F(AnimationGraphicTest, SheetsTakeThePicturesSizeAndMirrorEachCellInPlace) {
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, true, false);
  ASSERT_EQ(g.NormalCells.Width, 480);
  ASSERT_EQ(g.NormalCells.Height, 288);
  ASSERT_EQ(g.MirroredCells.Width, 480);
  ASSERT_EQ(g.MirroredCells.Height, 288);
  EXPECT_TRUE(g.NormalCells.Transparent);
  EXPECT_TRUE(g.MirroredCells.Transparent);
  // Pixel (x, y) of cell n in the mirrored sheet is pixel (95 - x, y) of the same cell.
  for (int32_t y = 0; y < 288; ++y) {
    for (int32_t x = 0; x < 480; ++x) {
      const int32_t mirrored = x / 96 * 96 + 95 - x % 96;
      ASSERT_EQ(g.MirroredCells.ScanLine(y)[x], g.NormalCells.ScanLine(y)[mirrored]) << x << "," << y;
    }
  }
}

TEST_F(AnimationGraphicTest, TheSameFileIsNotLoadedAgainAndAFailedLoadIsTriedAgain) {
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, false, false);
  g.NormalCells.ScanLine(50)[50] = 3;
  g.SetAnimation(&animation_, true, false);
  EXPECT_EQ(g.NormalCells.ScanLine(50)[50], 3);

  TVyrAnimationItem missing;
  missing.GraphicName = "Nowhere";
  EXPECT_ANY_THROW(g.SetAnimation(&missing, false, false));
  EXPECT_EQ(g.SheetFileName, "");
  test::WritePicture(dir_, "Battle", "Nowhere", test::MakeCodedCells(96, 1));
  g.SetAnimation(&missing, false, false);
  EXPECT_EQ(g.NormalCells.Height, 96);
}

TEST_F(AnimationGraphicTest, MirroredDrawingIsTheMirrorImageOfTheNormalOne) {
  // Cells 2 and 8 right and left of the centre, one of them half size: a board mirrored about the
  // centre column pair (159 | 160) must give the other drawing exactly.
  AddFrame(animation_, {{.Cell = 2, .X = 40, .Y = -30}, {.Cell = 8, .X = -70, .Y = 40, .Zoom = 50}});
  TVyrAnimationGraphic normal, mirrored;
  normal.SetAnimation(&animation_, false, false);
  mirrored.SetAnimation(&animation_, true, false);
  TNimbraBoard a, b;
  a.SetSize(320, 240);
  b.SetSize(320, 240);
  normal.DrawFrame(a, 160, 120, 0, false);
  mirrored.DrawFrame(b, 160, 120, 0, false);
  bool same = true;
  for (int32_t y = 0; y < 240 && same; ++y) {
    for (int32_t x = 0; x < 320; ++x) same = same && a.ScanLine(y)[x] == b.ScanLine(y)[319 - x];
  }
  EXPECT_TRUE(same);
  EXPECT_NE(a.ScanLine(90)[200], 0);  // something was drawn
}

TEST_F(AnimationGraphicTest, LargeCellsComeFromBattle2At128Pixels) {
  animation_.GraphicName = "Big";
  animation_.LargeCells = true;
  AddFrame(animation_, {{.Cell = 6}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, false, false);
  ASSERT_EQ(g.NormalCells.Width, 640);
  TNimbraBoard drawn = test::MakeTestBoard(200, 200), expected = test::MakeTestBoard(200, 200);
  g.DrawFrame(drawn, 100, 100, 0, true);
  // Cell 6 is column 1 of row 1: (128, 128)-(256, 256), centred on (100, 100).
  expected.Draw(36, 36, g.NormalCells, Rect{128, 128, 256, 256});
  EXPECT_EQ(std::vector<uint16_t>(drawn.Bits(), drawn.Bits() + 200 * 200),
            std::vector<uint16_t>(expected.Bits(), expected.Bits() + 200 * 200));
}

TEST_F(AnimationGraphicTest, FramesAndCellsOutsideTheAnimationOrSheetDrawNothing) {
  // The sheet has 15 cells (0 to 14).
  AddFrame(animation_, {{.Cell = 15}, {.Cell = -1}, {.Cell = INT_MAX}, {.Cell = INT_MIN}, {.Cell = 3, .Visible = false}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, false, false);
  const TNimbraBoard before = test::MakeTestBoard(320, 240);
  TNimbraBoard board = before;
  for (const int32_t frame : {0, -1, 1, INT_MAX, INT_MIN}) g.DrawFrame(board, 160, 120, frame, false);
  for (const int32_t cell : {-1, 5, INT_MAX}) g.DrawCell(board, 160, 120, 0, cell, true, false);
  g.DrawCell(board, 160, 120, 3, 0, true, false);
  EXPECT_EQ(std::vector<uint16_t>(board.Bits(), board.Bits() + 320 * 240),
            std::vector<uint16_t>(before.Bits(), before.Bits() + 320 * 240));
}

TEST_F(AnimationGraphicTest, GoldenNormalAndMirrored) {
  // Left: cells 1 (up left) and 7 (down right) at half size; right: the same mirrored, so cell 1
  // sits up right and 7 down left, each with its bar on the right and its digits reversed.
  AddFrame(animation_, {{.Cell = 1, .X = -26, .Y = -26, .Zoom = 50}, {.Cell = 7, .X = 26, .Y = 26, .Zoom = 50}});
  TVyrAnimationGraphic normal, mirrored;
  normal.SetAnimation(&animation_, false, false);
  mirrored.SetAnimation(&animation_, true, false);
  TNimbraBoard board = Backdrop();
  normal.DrawFrame(board, 80, 120, 0, false);
  mirrored.DrawFrame(board, 240, 120, 0, false);
  EXPECT_TRUE(test::MatchesGolden(board, "media/animation/normal_mirrored"));
}

TEST_F(AnimationGraphicTest, GoldenZoomed) {
  // Cell 3 at 40, 100 and 140 percent: 38, 96 and 134 pixels wide, centred on x 45, 125 and 245.
  AddFrame(animation_, {{.Cell = 3, .X = -115, .Zoom = 40}, {.Cell = 3, .X = -35}, {.Cell = 3, .X = 85, .Zoom = 140}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, false, false);
  TNimbraBoard board = Backdrop();
  g.DrawFrame(board, 160, 120, 0, false);
  EXPECT_TRUE(test::MatchesGolden(board, "media/animation/zoomed"));
}

TEST_F(AnimationGraphicTest, GoldenTintedAndFlashed) {
  // Frame index 2 (third frame) holds cell 0 three times: warm tone, grey (saturation 0), plain.
  // A screen-flash timing at frame 3 of yellow at strength 12 gives frame index 2 strength
  // 12 * 7/6 = 14. Top row: the frame with the screen flash; middle: the cells without it;
  // bottom: the frame with a further red flash of 16 (animated poses).
  test::AddEmptyFrames(animation_, 2);
  AddFrame(animation_, {{.Cell = 0, .X = -105, .Zoom = 70, .Red = 150, .Green = 100, .Blue = 50},
                        {.Cell = 0, .Zoom = 70, .Saturation = 0},
                        {.Cell = 0, .X = 105, .Zoom = 70}});
  AddTiming(animation_, {.Frame = 3, .Scope = 2, .Red = 31, .Green = 31, .Blue = 0, .Strength = 12});
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, false, false);
  ASSERT_EQ(g.GetScreenFlash(2), (TAnimationFlash{31, 31, 0, 14}));
  TNimbraBoard board = Backdrop();
  g.DrawFrame(board, 160, 40, 2, false);
  for (int32_t c = 0; c < 3; ++c) g.DrawCell(board, 160, 120, 2, c, false, false);
  g.DrawFrameTinted(board, 160, 200, 2, false, 31, 0, 0, 16);
  EXPECT_TRUE(test::MatchesGolden(board, "media/animation/tinted"));
}

TEST_F(AnimationGraphicTest, GoldenTransparencies) {
  // Cell 2 at transparency 0, 50, 100 and 150: opacity 255, 127, 0 and (clamped to 100) 0.
  AddFrame(animation_, {{.Cell = 2, .X = -120, .Zoom = 80},
                        {.Cell = 2, .X = -40, .Zoom = 80, .Transparency = 50},
                        {.Cell = 2, .X = 40, .Zoom = 80, .Transparency = 100},
                        {.Cell = 2, .X = 120, .Zoom = 80, .Transparency = 150}});
  TVyrAnimationGraphic g;
  g.SetAnimation(&animation_, false, false);
  TNimbraBoard board = Backdrop();
  g.DrawFrame(board, 160, 120, 0, false);
  EXPECT_TRUE(test::MatchesGolden(board, "media/animation/transparency"));
  // The two rightmost cells leave the backdrop as it was.
  const TNimbraBoard backdrop = Backdrop();
  for (int32_t x = 165; x < 320; ++x) ASSERT_EQ(board.ScanLine(120)[x], backdrop.ScanLine(120)[x]) << x;
}

}  // namespace
}  // namespace golvin
