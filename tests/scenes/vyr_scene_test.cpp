#include "scenes/vyr_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/vyrg_party.h"
#include "game/vyrg_system.h"
#include "platform/random.h"
#include "tests/scenes/scene_fixture.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/random_hook.h"

namespace golvin {
namespace {

using test::SceneFixture;
using Image = std::vector<uint16_t>;

constexpr int W = 320;
constexpr int H = 240;

// ---- A model of the transitions' rectangles, pixel by pixel -------------------------------

// Copies the rectangle (sx, sy, w, h) of src to (dx, dy), pixel by pixel, leaving out every pixel
// outside either picture.
void Paint(Image& board, const Image& src, int sx, int sy, int w, int h, int dx, int dy) {
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int tx = dx + x, ty = dy + y, fx = sx + x, fy = sy + y;
      if (tx < 0 || tx >= W || ty < 0 || ty >= H || fx < 0 || fx >= W || fy < 0 || fy >= H) continue;
      board[ty * W + tx] = src[fy * W + fx];
    }
  }
}

// The whole screen from the rectangle (left, top, w, h) of src, nearest neighbour: screen column
// x shows source column left + x * w div 320.
void Stretch(Image& board, const Image& src, int left, int top, int w, int h) {
  if (w <= 0 || h <= 0) return;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) board[y * W + x] = src[(top + y * h / H) * W + left + x * w / W];
  }
}

// Frame i of types 3 to 16 and 18 drawn onto board, as the transition table words it; the old
// and new pictures are those the scene composed from.
void ModelFrame(Image& board, bool in, int type, int i, const Image& o, const Image& n, Point focus = {160, 120}) {
  switch (type) {
    case 3:
      // Entry k holds block 4799 - k; frame i copies entries 120i to 120i + 119.
      if (i < 40) {
        for (int k = i * 120; k < i * 120 + 120; ++k) {
          const int d = 4799 - k;
          Paint(board, n, d % 80 * 4, d / 80 * 4, 4, 4, d % 80 * 4, d / 80 * 4);
        }
      }
      break;
    case 4:
      for (int k = 0; k < 60; ++k) {
        const int line = in ? k * 8 + 7 - i / 5 : k * 8 + i / 5;
        Paint(board, n, 0, line, 320, 1, 0, line);
      }
      break;
    case 5:
      Paint(board, n, 0, 6 * i, 320, 3, 0, 6 * i);
      Paint(board, n, 0, 237 - 6 * i, 320, 3, 0, 237 - 6 * i);
      break;
    case 6:
      Paint(board, n, 8 * i, 0, 4, 240, 8 * i, 0);
      Paint(board, n, 316 - 8 * i, 0, 4, 240, 316 - 8 * i, 0);
      break;
    case 7:
      Paint(board, n, 0, 3 * i, 320, 3, 0, 3 * i);
      Paint(board, n, 0, 240 - 3 * i, 320, 3, 0, 240 - 3 * i);
      Paint(board, n, 4 * i, 0, 4, 240, 4 * i, 0);
      Paint(board, n, 320 - 4 * i, 0, 4, 240, 320 - 4 * i, 0);
      break;
    case 8:
      Paint(board, n, 160 - 4 * i, 120 - 3 * i, 8 * i, 6 * i, 160 - 4 * i, 120 - 3 * i);
      break;
    case 9:
      Paint(board, o, 0, 0, 320, 240, 0, -6 * i);
      Paint(board, n, 0, 0, 320, 240, 0, 240 - 6 * i);
      break;
    case 10:
      Paint(board, n, 0, 0, 320, 240, 0, 6 * i - 240);
      Paint(board, o, 0, 0, 320, 240, 0, 6 * i);
      break;
    case 11:
      Paint(board, o, 0, 0, 320, 240, -8 * i, 0);
      Paint(board, n, 0, 0, 320, 240, 320 - 8 * i, 0);
      break;
    case 12:
      Paint(board, n, 0, 0, 320, 240, 8 * i - 320, 0);
      Paint(board, o, 0, 0, 320, 240, 8 * i, 0);
      break;
    case 13:
      if (in) {
        Paint(board, n, 0, 0, 320, 120, 0, 3 * i - 120);
        Paint(board, n, 0, 120, 320, 120, 0, 240 - 3 * i);
        Paint(board, o, 0, 3 * i, 320, 240 - 6 * i, 0, 3 * i);
      } else {
        Paint(board, o, 0, 0, 320, 120, 0, -3 * i);
        Paint(board, o, 0, 120, 320, 120, 0, 120 + 3 * i);
        Paint(board, n, 0, 120 - 3 * i, 320, 6 * i, 0, 120 - 3 * i);
      }
      break;
    case 14:
      if (in) {
        Paint(board, n, 0, 0, 160, 240, 4 * i - 160, 0);
        Paint(board, n, 160, 0, 160, 240, 320 - 4 * i, 0);
        Paint(board, o, 4 * i, 0, 320 - 8 * i, 240, 4 * i, 0);
      } else {
        Paint(board, o, 0, 0, 160, 240, -4 * i, 0);
        Paint(board, o, 160, 0, 160, 240, 160 + 4 * i, 0);
        Paint(board, n, 160 - 4 * i, 0, 8 * i, 240, 160 - 4 * i, 0);
      }
      break;
    case 15: {
      const Image& whole = in ? o : n;
      const Image& quarters = in ? n : o;
      Paint(board, whole, 0, 0, 320, 240, 0, 0);
      if (in) {
        Paint(board, quarters, 0, 0, 160, 120, 4 * i - 160, 3 * i - 120);
        Paint(board, quarters, 160, 0, 160, 120, 320 - 4 * i, 3 * i - 120);
        Paint(board, quarters, 0, 120, 160, 120, 4 * i - 160, 240 - 3 * i);
        Paint(board, quarters, 160, 120, 160, 120, 320 - 4 * i, 240 - 3 * i);
      } else {
        Paint(board, quarters, 0, 0, 160, 120, -4 * i, -3 * i);
        Paint(board, quarters, 160, 0, 160, 120, 160 + 4 * i, -3 * i);
        Paint(board, quarters, 0, 120, 160, 120, -4 * i, 120 + 3 * i);
        Paint(board, quarters, 160, 120, 160, 120, 160 + 4 * i, 120 + 3 * i);
      }
      break;
    }
    case 16: {
      const int64_t fx = focus.X, fy = focus.Y;
      const auto clamp64 = [](int64_t v, int64_t lo, int64_t hi) { return static_cast<int>(v < lo ? lo : v > hi ? hi : v); };
      if (in) {
        const int64_t cx = (2 * (40 - i) * fx + 160 * i) / (80 - i), cy = (2 * (40 - i) * (fy - 8) + 120 * i) / (80 - i);
        Stretch(board, n, clamp64(cx - 4 * i, 0, 320 - 8 * i), clamp64(cy - 3 * i, 0, 240 - 6 * i), 8 * i, 6 * i);
      } else {
        const int64_t cx = (2 * i * fx + 160 * (40 - i)) / (40 + i), cy = (2 * i * (fy - 8) + 120 * (40 - i)) / (40 + i);
        Stretch(board, o, clamp64(cx - 160 + 4 * i, 0, 8 * i), clamp64(cy - 120 + 3 * i, 0, 6 * i), 320 - 8 * i,
                240 - 6 * i);
      }
      break;
    }
    case 18: {
      const Image& src = in ? n : o;
      const int amp = in ? 41 - i : i + 1;
      for (int y = 0; y < H; ++y) {
        const int s = static_cast<int>(std::sin(((y * 8 + 16 * amp) % 256) * M_PI / 128) * 2 * amp);
        for (int x = 0; x < W; ++x) {
          const int from = x + s;
          board[y * W + x] = from >= 0 && from < W ? src[y * W + from] : 0;
        }
      }
      break;
    }
    default:
      FAIL() << "no model of type " << type;
  }
}

// ---- Runs -----------------------------------------------------------------------------------

struct TransitionFixture : SceneFixture {
  // The lit old picture, then TransitionOut (type).
  void RunOut(uint8_t type) {
    ShowLit(oldPicture);
    scene.TransitionOut(type);
  }
  // The lit old picture, then the new one shown by TransitionIn (type).
  void RunInLit(uint8_t type) {
    ShowLit(oldPicture);
    scene.Picture = &newPicture;
    scene.TransitionIn(type);
  }
  // The old picture taken out by type 19, then the new one shown by TransitionIn (type).
  void RunInDark(uint8_t type) {
    ShowLit(oldPicture);
    scene.TransitionOut(19);
    frames.clear();
    scene.Picture = &newPicture;
    scene.TransitionIn(type);
  }
};

TEST_F(TransitionFixture, WaitsAndPresentsPerTypeOutThenIn) {
  // A fade of step 3 between 100 and 0 takes 34 frames (100 div 3, plus one as 3 does not divide
  // 100) and presents once more at its end; type 19 presents once and waits no frame; every
  // other type, and any byte above 20, waits 41 frames and presents each of them.
  struct Expect {
    size_t waits;
    int64_t presents;
  };
  const auto expected = [](int type) {
    if (type == 0) return Expect{34, 35};
    if (type == 19) return Expect{0, 1};
    return Expect{41, 41};
  };
  std::vector<int> types;
  for (int t = 0; t <= 20; ++t) types.push_back(t);
  types.push_back(21);
  types.push_back(255);
  const Image black(W * H, 0);
  scene.Picture = &newPicture;
  scene.Draw();
  const Image newLit = Snapshot(*draw.Board);
  for (int type : types) {
    SCOPED_TRACE(type);
    const Expect e = expected(type);
    ShowLit(oldPicture);
    const int64_t start = Presents();
    scene.TransitionOut(static_cast<uint8_t>(type));
    EXPECT_EQ(frames.size(), e.waits) << "out";
    EXPECT_EQ(Presents() - start, e.presents) << "out";
    // Out leaves brightness 0 and the scene drawn at it (black), not presented: a type that
    // holds its picture (20) still shows the old one.
    EXPECT_EQ(draw.Board->Brightness, 0);
    EXPECT_EQ(Snapshot(*draw.Board), black);
    if (type >= 20) {
      EXPECT_EQ(platform->RecordingDisplay().LastBoard(), frames.front().Board);
    }

    frames.clear();
    const int64_t afterOut = Presents();
    scene.Picture = &newPicture;
    scene.TransitionIn(static_cast<uint8_t>(type));
    EXPECT_EQ(frames.size(), e.waits) << "in";
    EXPECT_EQ(Presents() - afterOut, e.presents) << "in";
    EXPECT_EQ(draw.Board->Brightness, 100);
    // In ends on the new picture, but type 20 holds the black it began from and type 18's last
    // frame is a wave of one or two pixels.
    const Image& shown = platform->RecordingDisplay().LastBoard();
    if (type >= 20) {
      EXPECT_EQ(shown, black);
    } else if (type == 18) {
      EXPECT_NE(shown, newLit);
    } else {
      EXPECT_EQ(shown, newLit);
    }
  }
}


// The first pixel where two pictures differ, or success.
::testing::AssertionResult SamePicture(const Image& actual, const Image& expected) {
  if (actual.size() != expected.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t p = 0; p < actual.size(); ++p) {
    if (actual[p] != expected[p]) {
      char text[64];
      std::snprintf(text, sizeof text, "pixel (%zu, %zu) is 0x%04x, not 0x%04x", p % W, p / W, actual[p], expected[p]);
      return ::testing::AssertionFailure() << text;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST_F(TransitionFixture, TypesThreeToEighteenFollowTheirRectanglesFrameByFrame) {
  ShowLit(oldPicture);
  const Image oldLit = Snapshot(*draw.Board);
  for (int type : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 18}) {
    for (bool in : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "type " << type << (in ? " in" : " out"));
      if (in) {
        RunInLit(static_cast<uint8_t>(type));
      } else {
        RunOut(static_cast<uint8_t>(type));
      }
      ASSERT_EQ(frames.size(), 41u);
      const Image o = Snapshot(scene.OldScreen), n = Snapshot(scene.NewScreen);
      ASSERT_TRUE(SamePicture(o, oldLit));
      ASSERT_TRUE(SamePicture(n, in ? Snapshot([&] {
        TNimbraBoard b;
        b.SetSize(W, H);
        b.Draw(0, 0, newPicture, newPicture.BoundsRect());
        return b;
      }()) : Image(W * H, 0)));
      Image model = oldLit;  // the frame board as the transition found it
      for (int i = 0; i < 41; ++i) {
        ModelFrame(model, in, type, i, o, n);
        ASSERT_TRUE(SamePicture(frames[static_cast<size_t>(i)].Board, model)) << "frame " << i;
      }
    }
  }
}

TEST_F(TransitionFixture, UnderAStallPiecesKeepComing_ComposedTypesSkipTheLaggingFrames) {
  // The clock stalls 250 ms (15 frames) after frame 9: the next frames lag by 10 or more and are
  // neither composed (types 9 to 18) nor presented; types 1 to 8 keep copying their pieces, so
  // the first present after the stall shows every piece so far.
  for (int type : {4, 8, 9, 13}) {
    SCOPED_TRACE(type);
    onWait = [this](int64_t n) {
      if (n == 10) platform->VirtualClock().Stall(250);
    };
    ShowLit(oldPicture);
    const Image oldLit = Snapshot(*draw.Board);
    scene.TransitionOut(static_cast<uint8_t>(type));
    onWait = nullptr;
    ASSERT_EQ(frames.size(), 41u);
    const Image o = Snapshot(scene.OldScreen), n = Snapshot(scene.NewScreen);
    Image model = oldLit;
    int skipped = 0;
    for (int i = 0; i < 41; ++i) {
      const size_t k = static_cast<size_t>(i);
      const bool presented = frames[k].Presents > (i == 0 ? 1 : frames[k - 1].Presents);
      if (!presented) ++skipped;
      EXPECT_EQ(!presented, i >= 10 && i < 10 + skipped) << "lagging frames follow the stall, " << i;
      if (type <= 8 || presented) ModelFrame(model, false, type, i, o, n);
      ASSERT_TRUE(SamePicture(frames[k].Board, model)) << "frame " << i;
    }
    EXPECT_GE(skipped, 4);
    EXPECT_LE(skipped, 6);
  }
}

// Frames 0, 1, 20, 39 and 40 of one type side by side, out (old picture to black) above, in
// (old picture to new) below.
TNimbraBoard ContactSheet(const std::vector<Image>& rows, const std::vector<std::vector<size_t>>& picks) {
  TNimbraBoard sheet;
  sheet.SetSize(W * 5, H * static_cast<int32_t>(picks.size()));
  TNimbraBoard frame;
  frame.SetSize(W, H);
  for (size_t r = 0; r < picks.size(); ++r) {
    for (size_t c = 0; c < picks[r].size(); ++c) {
      const Image& img = rows[r * 41 + picks[r][c]];
      std::copy(img.begin(), img.end(), frame.Bits());
      sheet.DrawBoard(static_cast<int32_t>(c) * W, static_cast<int32_t>(r) * H, frame, Rect{0, 0, W, H});
    }
  }
  return sheet;
}

TEST_F(TransitionFixture, GoldenFramesOfEveryComposedType) {
  const std::vector<size_t> picks = {0, 1, 20, 39, 40};
  for (int type = 0; type <= 18; ++type) {
    SCOPED_TRACE(type);
    GameRandom().SetSeed(1234);
    std::vector<Image> rows(82);
    RunOut(static_cast<uint8_t>(type));
    // A fade of step 3 has 34 frames: its first two, the middle one and the last two.
    std::vector<std::vector<size_t>> sheetPicks = {type == 0 ? std::vector<size_t>{0, 1, 20, 32, 33} : picks, picks};
    for (size_t k = 0; k < frames.size(); ++k) rows[k] = frames[k].Board;
    RunInLit(static_cast<uint8_t>(type));
    ASSERT_EQ(frames.size(), 41u);
    for (size_t k = 0; k < frames.size(); ++k) rows[41 + k] = frames[k].Board;
    char name[64];
    std::snprintf(name, sizeof name, "scenes/transition_%02d", type);
    EXPECT_TRUE(test::MatchesGolden(ContactSheet(rows, sheetPicks), name));
  }
}

TEST_F(TransitionFixture, TypeNineteenShowsAtOnceAndTwentyHoldsTheBoard) {
  ShowLit(oldPicture);
  const Image oldLit = Snapshot(*draw.Board);
  scene.Picture = &newPicture;
  scene.TransitionIn(19);
  EXPECT_TRUE(frames.empty());
  EXPECT_TRUE(SamePicture(platform->RecordingDisplay().LastBoard(), Snapshot(scene.NewScreen)));
  // 20, and bytes above it, hold the old picture in every one of their 41 frames.
  for (int type : {20, 21, 200, 255}) {
    RunInLit(static_cast<uint8_t>(type));
    ASSERT_EQ(frames.size(), 41u) << type;
    for (const Frame& f : frames) ASSERT_TRUE(SamePicture(f.Board, oldLit)) << type;
  }
}

TEST_F(TransitionFixture, FadeBrightnessPerFrame) {
  // The accumulator starts at the brightness and moves by the step each frame; the brightness is
  // the accumulator truncated and held to 0..100.
  const auto upBy = [](int step) {
    std::vector<int> levels;
    for (int b = step; b < 100; b += step) levels.push_back(b);
    levels.push_back(100);
    return levels;
  };
  struct Case {
    bool in;
    double step;
    int start;
    std::vector<int> levels;
  };
  std::vector<int> down3;
  for (int b = 97; b > 0; b -= 3) down3.push_back(b);  // 97, 94, ... 1
  down3.push_back(0);
  const Case cases[] = {
      {true, 3, 0, upBy(3)},   // 3, 6, ... 99, 100: 34 frames
      {true, 1, 0, upBy(1)},   // 100 frames
      {true, 20, 0, {20, 40, 60, 80, 100}},
      {true, 12.5, 0, {12, 25, 37, 50, 62, 75, 87, 100}},
      {true, 20, 50, {70, 90, 100}},
      {false, 3, 100, down3},  // 34 frames
      {false, 30, 100, {70, 40, 10, 0}},
      {true, 3, 100, {}},      // already there: no frame
      {false, 3, 0, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.in ? "in " : "out ") << c.step << " from " << c.start);
    ShowLit(oldPicture);
    draw.Board->Brightness = c.start;
    const int64_t start = Presents();
    if (c.in) {
      scene.FadeIn(c.step);
    } else {
      scene.FadeOut(c.step);
    }
    std::vector<int> seen;
    for (const Frame& f : frames) seen.push_back(f.Brightness);
    EXPECT_EQ(seen, c.levels);
    // One drawing and present per frame, and one more at the end even with no frame.
    EXPECT_EQ(scene.Draws, static_cast<int>(c.levels.size()) + 1);
    EXPECT_EQ(Presents() - start, static_cast<int64_t>(c.levels.size()) + 1);
  }
}

TEST_F(TransitionFixture, FadeAtAStallKeepsItsFrameCountAndSkipsOnlyTheDrawing) {
  onWait = [this](int64_t n) {
    if (n == 5) platform->VirtualClock().Stall(250);
  };
  ShowLit(oldPicture);
  draw.Board->Brightness = 0;
  scene.FadeIn(3);
  EXPECT_EQ(frames.size(), 34u);
  EXPECT_EQ(frames.back().Brightness, 100);
  EXPECT_LT(scene.Draws, 35);
}

TEST_F(TransitionFixture, CrossFadePixels) {
  // Each channel: (old * (256 - e) + new * (e + 1)) div 256 with e = trunc(6.4 i).
  const auto rgb = [](int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); };
  struct Case {
    uint16_t oldPixel, newPixel;
    int i;
    uint16_t expected;
  } cases[] = {
      {rgb(0, 0, 0), rgb(31, 0, 0), 20, rgb(15, 0, 0)},     // e 128: 31 * 129 / 256 = 15.6
      {rgb(0, 0, 0), rgb(31, 0, 0), 0, rgb(0, 0, 0)},       // e 0: 31 / 256
      {rgb(0, 0, 0), rgb(31, 0, 0), 1, rgb(0, 0, 0)},       // e 6: 31 * 7 / 256 = 0.8
      {rgb(0, 0, 0), rgb(31, 0, 0), 40, rgb(31, 0, 0)},     // e 256: 31 * 257 / 256 = 31.1
      {rgb(0, 63, 0), rgb(0, 0, 0), 1, rgb(0, 61, 0)},      // 63 * 250 / 256 = 61.5
      {rgb(0, 63, 0), rgb(0, 0, 0), 20, rgb(0, 31, 0)},     // 63 * 128 / 256 = 31.5
      {rgb(0, 0, 31), rgb(0, 0, 31), 0, rgb(0, 0, 31)},     // 31 * 257 / 256 at every e
      {rgb(0, 0, 31), rgb(0, 0, 31), 20, rgb(0, 0, 31)},
      {rgb(31, 63, 31), rgb(0, 0, 0), 3, rgb(28, 58, 28)},  // e 19: 31 * 237 / 256 = 28.7, 63 * 237 / 256 = 58.3
      {rgb(10, 20, 5), rgb(20, 40, 25), 20, rgb(15, 30, 15)},  // 3860, 7720 and 3865 over 256
      {rgb(31, 63, 31), rgb(0, 0, 0), 5, rgb(27, 55, 27)},  // e 32: 31 * 224 / 256 = 27.1, 63 * 224 / 256 = 55.1
  };
  // Case k sits at pixel k of both screens.
  scene.OldScreen.Clear();
  scene.NewScreen.Clear();
  for (size_t k = 0; k < std::size(cases); ++k) {
    scene.OldScreen.Bits()[k] = cases[k].oldPixel;
    scene.NewScreen.Bits()[k] = cases[k].newPixel;
  }
  const int64_t start = Presents();
  scene.CrossFade();
  ASSERT_EQ(frames.size(), 41u);
  EXPECT_EQ(Presents() - start, 41);
  for (size_t k = 0; k < std::size(cases); ++k) {
    EXPECT_EQ(frames[static_cast<size_t>(cases[k].i)].Board[k], cases[k].expected) << k;
  }
}

TEST_F(TransitionFixture, FlashScreenIsTwoFlashesOfTenFramesThenOneClose) {
  ShowLit(oldPicture);
  const Image lit = Snapshot(*draw.Board);
  const int64_t start = Presents();
  scene.FlashScreen();
  std::vector<int> levels, expected;
  for (const Frame& f : frames) levels.push_back(f.Brightness);
  for (int flash = 0; flash < 2; ++flash) {
    for (int i = 0; i < 10; ++i) expected.push_back(200 - 10 * i);
  }
  EXPECT_EQ(levels, expected);
  EXPECT_EQ(scene.Draws, 21);
  EXPECT_EQ(Presents() - start, 21);
  EXPECT_EQ(draw.Board->Brightness, 100);
  EXPECT_TRUE(SamePicture(platform->RecordingDisplay().LastBoard(), lit));
}

TEST_F(TransitionFixture, AKeyPressedDuringAFadeIsDropped) {
  HeadlessInputDevices& keys = platform->ScriptedInput();
  onWait = [&](int64_t n) {
    if (n == 5) keys.SetKey(vk::Return, true);
    if (n == 7) keys.SetKey(vk::Return, false);
  };
  // Without a fade the same press is seen by the next snapshot.
  for (int k = 0; k < 10; ++k) draw.WaitFrame();
  input.Update();
  EXPECT_NE(input.Pressed & InputDecision, 0u);
  frames.clear();
  ShowLit(oldPicture);
  draw.Board->Brightness = 0;
  scene.FadeIn(3);
  input.Update();
  EXPECT_EQ(input.Pressed & InputDecision, 0u);
}

TEST_F(TransitionFixture, TypeSixteenZoomsOnTheHeroOnlyInTheField) {
  test::TGameStateFixture game;
  // The hero on tile (5, 3) of an unscrolled map stands at screen (5 * 16 + 8, 3 * 16 + 16); one
  // far off the map's edge zooms at the screen's edge (the sums run in 64 bits).
  struct Case {
    uint8_t scene;
    int32_t heroX, heroY;
    Point focus;
  } cases[] = {{kSceneField, 5, 3, {88, 64}},
               {kSceneMenu, 5, 3, {160, 120}},
               {kSceneField, 100000000, -100000000, {1600000008, -1599999984}}};
  ShowLit(oldPicture);
  const Image oldLit = Snapshot(*draw.Board);
  for (const Case& c : cases) {
    GameParty->X = c.heroX;
    GameParty->Y = c.heroY;
    if (c.scene == kSceneField) {
      ASSERT_EQ(GameParty->ScreenX(), c.focus.X);
      ASSERT_EQ(GameParty->ScreenY(), c.focus.Y);
    }
    GameSystem->SceneRequest = c.scene;
    for (bool in : {false, true}) {
      SCOPED_TRACE(::testing::Message() << "scene " << int{c.scene} << (in ? " in" : " out"));
      if (in) {
        RunInLit(16);
      } else {
        RunOut(16);
      }
      const Image o = Snapshot(scene.OldScreen), n = Snapshot(scene.NewScreen);
      Image model = oldLit;
      for (int i = 0; i < 41; ++i) {
        ModelFrame(model, in, 16, i, o, n, c.focus);
        ASSERT_TRUE(SamePicture(frames[static_cast<size_t>(i)].Board, model)) << "frame " << i;
      }
    }
  }
}

// The 4800 block numbers of types 1 and 2 after their shuffles, from the logged draws.
std::vector<int> ShuffledOrder(int type, const std::vector<RandomGenerator::Draw>& draws) {
  std::vector<int> order(4800);
  for (int k = 0; k < 4800; ++k) order[static_cast<size_t>(k)] = k;
  size_t next = 0;
  if (type == 1) {
    for (int p = 0; p < 4800; ++p) std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(draws[next++].Result)]);
  } else {
    for (int p = 800; p < 4000; ++p) {
      std::swap(order[static_cast<size_t>(p)], order[static_cast<size_t>(p - 800 + draws[next++].Result)]);
    }
  }
  return order;
}

TEST_F(TransitionFixture, RandomBlocksDrawTheirShuffleFirstThen120NewBlocksAFrame) {
  for (int type : {1, 2}) {
    SCOPED_TRACE(type);
    test::RandomHook random(99);
    // Type 1 draws Random(4800) for each of its 4800 entries, type 2 Random(1600) for entries 800
    // to 3999; the script spreads the first results so that the order is far from the start.
    std::vector<int32_t> script;
    for (int k = 0; k < 200; ++k) script.push_back(type == 1 ? (k * 1237 + 11) % 4800 : (k * 397 + 5) % 1600);
    random.Script(script);
    RunOut(static_cast<uint8_t>(type));
    const std::vector<RandomGenerator::Draw>& draws = random.Draws();
    ASSERT_EQ(draws.size(), type == 1 ? 4800u : 3200u);
    for (size_t k = 0; k < draws.size(); ++k) {
      ASSERT_EQ(draws[k].N, type == 1 ? 4800 : 1600) << k;
      if (k < script.size()) {
        ASSERT_EQ(draws[k].Result, script[k]) << k;
      }
    }
    const std::vector<int> order = ShuffledOrder(type, draws);
    ASSERT_EQ(frames.size(), 41u);
    const Image n = Snapshot(scene.NewScreen);
    Image model = Snapshot(scene.OldScreen);  // the lit old picture the transition began on
    Image before = model;
    for (int i = 0; i < 41; ++i) {
      if (i < 40) {
        for (int k = i * 120; k < i * 120 + 120; ++k) {
          const int d = order[static_cast<size_t>(k)];
          Paint(model, n, d % 80 * 4, d / 80 * 4, 4, 4, d % 80 * 4, d / 80 * 4);
        }
      }
      const Image& shown = frames[static_cast<size_t>(i)].Board;
      ASSERT_TRUE(SamePicture(shown, model)) << "frame " << i;
      // The old picture has no black pixel: a block turned black in this frame is a new one.
      int fresh = 0;
      for (int d = 0; d < 4800; ++d) {
        const size_t p = static_cast<size_t>((d / 80 * 4) * W + d % 80 * 4);
        if (shown[p] == 0 && before[p] != 0) ++fresh;
      }
      EXPECT_EQ(fresh, i < 40 ? 120 : 0) << "frame " << i;
      before = shown;
    }
    // Black everywhere after frame 39: every block came once.
    EXPECT_TRUE(SamePicture(frames[39].Board, Image(W * H, 0)));
  }
}

// The mosaic of source with block size n and base b, pixel by pixel.
Image Mosaic(const Image& src, int n, int base) {
  const auto clamp = [](int v, int hi) { return v < 0 ? 0 : v > hi ? hi : v; };
  Image out(W * H);
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      out[y * W + x] = src[clamp((base + y) / n * n - n / 2, 239) * W + clamp((base + x) / n * n - n / 2, 319)];
    }
  }
  return out;
}

TEST_F(TransitionFixture, MosaicDrawsOnceAComposedFrame) {
  for (bool in : {false, true}) {
    SCOPED_TRACE(in ? "in" : "out");
    test::RandomHook random(5);
    // Results n - 1, 0, n div 2, ... for the block sizes 1 to 41 out and 41 to 1 in.
    std::vector<int32_t> script;
    for (int i = 0; i < 41; ++i) {
      const int n = in ? 41 - i : i + 1;
      script.push_back(i % 3 == 0 ? n - 1 : i % 3 == 1 ? 0 : n / 2);
    }
    random.Script(script);
    if (in) {
      RunInLit(17);
    } else {
      RunOut(17);
    }
    std::vector<int32_t> expected;
    for (int i = 0; i < 41; ++i) expected.push_back(in ? 41 - i : i + 1);
    EXPECT_EQ(random.Ranges(), expected);
    const Image src = Snapshot(in ? scene.NewScreen : scene.OldScreen);
    for (int i = 0; i < 41; ++i) {
      const int n = expected[static_cast<size_t>(i)];
      ASSERT_TRUE(SamePicture(frames[static_cast<size_t>(i)].Board, Mosaic(src, n, script[static_cast<size_t>(i)] + n / 2)))
          << "frame " << i;
    }
  }
  // Under a stall the lagging frames compose nothing and draw nothing.
  test::RandomHook random(5);
  onWait = [this](int64_t n) {
    if (n == 10) platform->VirtualClock().Stall(250);
  };
  RunOut(17);
  int presented = 0;
  for (size_t k = 0; k < frames.size(); ++k) {
    if (frames[k].Presents > (k == 0 ? 1 : frames[k - 1].Presents)) ++presented;
  }
  EXPECT_EQ(random.Draws().size(), static_cast<size_t>(presented));
  EXPECT_LT(presented, 41);
}
}  // namespace
}  // namespace golvin
