/*
 * Checks a board's drawing calls by comparing the raw 16-bit pixels they leave with an expected
 * picture: one worked out here pixel by pixel, a hand-written table, or a golden image. In the
 * comparisons with a reference, a sheet gets its pixels and palette, a board gets known contents,
 * the reference is computed, and then the draw runs. That order matters, because blended and
 * transparent results depend on what the board held before. Sheets carry state between draws:
 * Transparent, Opacity and the colour settings stay until changed, and a draw also writes the
 * board's Brightness into the sheet.
 */
#include "media/nimbra_board.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/random.h"
#include "tests/support/golden_image.h"
#include "tests/support/sheet_fixtures.h"

namespace golvin {
namespace {

using test::FillStripedBackdrop;
using test::FillTestBoard;
using test::MakeTestBoard;
using test::MakeTestSheet;
using test::MatchesGolden;

// Red takes the top five bits, green the middle six and blue the low five, so Pack(31, 0, 15) is
// 0xF80F. Nothing is masked: r and b must be 0 to 31 and g 0 to 63, or a channel runs into its
// neighbour.
uint16_t Pack(int r, int g, int b) { return static_cast<uint16_t>(r << 11 | g << 5 | b); }

// Per channel (source * (o + 1) + board * (256 - o)) >> 8, written out channel by channel.
uint16_t BlendReference(uint16_t source, uint16_t board, int opacity) {
  // The weights add up to 257, not 256. Two equal channels therefore keep their value (31 * 257 >>
  // 8 = 31), opacity 0 gives exactly the board and 255 exactly the source, since the other side
  // then adds less than 256 before the shift.
  const int a = opacity + 1, b = 256 - opacity;
  const int r = ((source >> 11) * a + (board >> 11) * b) >> 8;
  const int g = (((source >> 5) & 63) * a + ((board >> 5) & 63) * b) >> 8;
  const int bl = ((source & 31) * a + (board & 31) * b) >> 8;
  return Pack(r, g, bl);
}

// What Draw must give, found pixel by pixel: every sheet pixel of the source area that exists
// lands at its own offset from (x, y) when that point is on the board.
std::vector<uint16_t> DrawReference(const TNimbraBoard& before, int32_t x, int32_t y, const TNimbraSheet& sheet,
                                    const Rect& src) {
  // Works on a copy, so the board passed in still has its old pixels when the real Draw runs.
  std::vector<uint16_t> out(before.Bits(), before.Bits() + before.Width() * before.Height());
  for (int32_t sy = src.Top; sy < src.Bottom; ++sy) {
    for (int32_t sx = src.Left; sx < src.Right; ++sx) {
      // Skipped pixels do not shift the others: the position below still counts from src.Left and
      // src.Top, even when these lie outside the sheet.
      if (sx < 0 || sy < 0 || sx >= sheet.Width || sy >= sheet.Height) continue;
      const int32_t bx = x + sx - src.Left, by = y + sy - src.Top;
      if (bx < 0 || by < 0 || bx >= before.Width() || by >= before.Height()) continue;
      const uint8_t p = sheet.ScanLine(sy)[sx];
      // Transparency goes by the index, not the colour: another index whose palette colour is
      // black is still drawn.
      if (sheet.Transparent && p == 0) continue;
      uint16_t& d = out[static_cast<size_t>(by) * before.Width() + bx];
      // The colours are read as they stand before Draw. A brightness that Draw has yet to push
      // into the sheet would be missing here, so this reference suits boards whose brightness the
      // sheet already has. A negative opacity counts as 0 and leaves the pixel as it was.
      d = sheet.Opacity >= 255 ? sheet.Palette565[p] : BlendReference(sheet.Palette565[p], d, std::max(sheet.Opacity, 0));
    }
  }
  return out;
}

// Returns a copy that later draws do not change. It reads Width * Height pixels in one run, so it
// relies on the rows lying one after another without gaps.
std::vector<uint16_t> Pixels(const TNimbraBoard& board) {
  return {board.Bits(), board.Bits() + board.Width() * board.Height()};
}

TEST(NimbraBoard, SizeClearAndStride) {
  TNimbraBoard board;
  EXPECT_EQ(board.Brightness, 100);
  board.SetSize(5, 1);
  EXPECT_EQ(board.Stride(), 0) << "fewer than two rows";
  board.SetSize(5, 3);
  // Stride counts bytes: five pixels of two bytes. The ScanLine difference below is also 10, but
  // in pixels: two rows of five.
  EXPECT_EQ(board.Stride(), 10);
  EXPECT_EQ(board.ScanLine(2) - board.ScanLine(0), 10);
  FillTestBoard(board);
  board.SetSize(5, 3);
  EXPECT_EQ(Pixels(board), std::vector<uint16_t>(15, 0)) << "SetSize always clears";

  FillTestBoard(board);
  const uint16_t kept = board.ScanLine(1)[2];
  // Unlike SetSize, changing one dimension keeps the picture by coordinates. Pixel (2, 1) moves
  // from offset 7 to offset 9 when rows grow from 5 to 7 pixels, and the area gained reads 0.
  board.SetWidth(7);
  board.SetHeight(4);
  EXPECT_EQ(board.Width(), 7);
  EXPECT_EQ(board.Height(), 4);
  EXPECT_EQ(board.ScanLine(1)[2], kept);
  EXPECT_EQ(board.ScanLine(3)[6], 0);
  board.Clear();
  EXPECT_EQ(Pixels(board), std::vector<uint16_t>(28, 0));
}

TEST(NimbraBoard, DrawIsClippedAtEveryEdge) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 6, 5, false);
  const Rect whole = sheet.BoundsRect();
  // The sheet is 6 by 5 and the board 13 by 11. At x = -5 just the sheet's last column is left, on
  // board column 0; a clip that missed the left edge would write the other five at the end of the
  // previous row.
  struct Case {
    const char* name;
    int32_t x, y;
    Rect src;
    bool transparent;
  } cases[] = {
      {"inside", 3, 2, whole, false},
      {"left", -4, 3, whole, false},
      {"top", 4, -3, whole, false},
      {"right", 9, 4, whole, false},
      {"bottom", 2, 9, whole, false},
      {"top left", -2, -2, whole, true},
      {"top right", 10, -1, whole, true},
      {"bottom left", -3, 8, whole, true},
      {"bottom right", 9, 9, whole, true},
      {"far left never wraps into the row above", -5, 4, whole, false},
      {"wholly outside", -6, 20, whole, false},
      {"source area left of and above the sheet", 2, 2, {-3, -2, 4, 3}, false},
      {"source area beyond the sheet", 1, 1, {3, 2, 11, 9}, true},
      {"source area inside", 0, 0, {1, 1, 4, 3}, false},
      {"reversed source area", 2, 2, {4, 1, 1, 3}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNimbraBoard board = MakeTestBoard(13, 11);
    sheet.Transparent = c.transparent;
    // Must come before Draw, since the reference starts from the board's untouched pixels.
    const std::vector<uint16_t> expected = DrawReference(board, c.x, c.y, sheet, c.src);
    board.Draw(c.x, c.y, sheet, c.src);
    EXPECT_EQ(Pixels(board), expected);
  }
}

TEST(NimbraBoard, Opacity) {
  TNimbraSheet sheet;
  sheet.SetSize(1, 1);
  sheet.Pixels = {1};
  sheet.SetPaletteEntry(1, 255, 0, 120);  // (31, 0, 15)
  sheet.UpdatePalette();
  const uint16_t boardColour = Pack(0, 63, 31);
  // Next to the ends the shift still costs a step: at 254 red is 31 * 255 >> 8 = 30, and at 1 the
  // board's green is 63 * 255 >> 8 = 62. Only the true ends of the range give exact colours.
  struct Case {
    int32_t opacity;
    uint16_t expected;
  } cases[] = {
      {255, Pack(31, 0, 15)},
      {400, Pack(31, 0, 15)},
      {0, boardColour},
      {-30, boardColour},                 // a transparency above 100 draws nothing
      {128, Pack(15, 31, 23)},            // 3999 >> 8, 8064 >> 8, 5903 >> 8
      {254, Pack(30, 0, 15)},
      {1, Pack(0, 62, 30)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.opacity);
    // A new board for each case, because a blend mixes with whatever the previous case left.
    TNimbraBoard board;
    board.SetSize(1, 1);
    board.Bits()[0] = boardColour;
    sheet.Opacity = c.opacity;
    board.Draw(0, 0, sheet, sheet.BoundsRect());
    EXPECT_EQ(board.Bits()[0], c.expected);
  }
}

// Every opacity over colours that reach every channel's extremes, in a row longer than the
// painter's chunks and not a multiple of its vectors, and in rows shorter than one vector step
// (mixed pixel by pixel, like a rain drop's): the blend must equal the formula channel by
// channel, and index 0 must stay untouched when the sheet is transparent.
TEST(NimbraBoard, BlendMatchesTheFormulaForEveryOpacity) {
  for (const int width : {301, 15, 6}) {
    TNimbraSheet sheet;
    sheet.SetSize(width, 1);
    // Index 0 appears at pixel 0 and at every seventh pixel from 3 on, so even the 6-pixel row has
    // transparent pixels both at its start and between drawn ones.
    for (int i = 0; i < width; ++i) sheet.Pixels[i] = static_cast<uint8_t>(i % 7 == 3 ? 0 : i % 256);
    for (int i = 0; i < 256; ++i) {
      // The products wrap at 256. As the factors are odd, the 256 entries run through every 8-bit
      // value of a channel once, apart from the change at entry 1, which puts red and green at
      // their maximum.
      sheet.SetPaletteEntry(i, uint8_t(i == 1 ? 255 : i * 77), uint8_t(i == 1 ? 255 : i * 45), uint8_t(i * 199));
    }
    sheet.UpdatePalette();
    RandomGenerator random;
    // A fixed seed makes a failure repeatable. The generator runs on through the loops below, so
    // each opacity meets new board colours.
    random.SetSeed(7);
    for (bool transparent : {false, true}) {
      sheet.Transparent = transparent;
      for (int opacity = 0; opacity <= 255; ++opacity) {
        TNimbraBoard board;
        board.SetSize(width, 1);
        // Pixel 0 is white under palette entry 0, which is black: the widest gap a channel can
        // have between sheet and board.
        for (int i = 0; i < width; ++i) board.Bits()[i] = static_cast<uint16_t>(i == 0 ? 0xFFFF : random.Random(65536));
        std::vector<uint16_t> expected(width);
        for (int i = 0; i < width; ++i) {
          const uint16_t colour = sheet.Palette565[sheet.Pixels[i]];
          if (transparent && sheet.Pixels[i] == 0) {
            expected[i] = board.Bits()[i];
          } else {
            expected[i] = opacity == 255 ? colour : BlendReference(colour, board.Bits()[i], opacity);
          }
        }
        sheet.Opacity = opacity;
        board.Draw(0, 0, sheet, sheet.BoundsRect());
        // ASSERT rather than EXPECT: one wrong blend would otherwise print whole rows for up to
        // 512 draws at each width.
        ASSERT_EQ(Pixels(board), expected)
            << "width " << width << ", opacity " << opacity << (transparent ? ", transparent" : "");
      }
    }
  }
}

// Large draws copy colours kept from earlier draws. Pixels and palette are written directly between
// draws here, as game code does, and each draw must still match the pixel-by-pixel reference.
TEST(NimbraBoard, RepeatedLargeDrawsFollowChangesMadeBetweenThem) {
  // 101 is three steps of 32 pixels plus 5, so every full row also has a remainder to draw.
  constexpr int32_t kW = 101, kH = 40;
  struct Case {
    bool transparent;
    int32_t opacity;
  };
  // The four modes are plain copy, copy that skips index 0, blend, and blend that skips index 0.
  for (const Case& mode : {Case{false, 255}, Case{true, 255}, Case{false, 100}, Case{true, 200}}) {
    SCOPED_TRACE(testing::Message() << "transparent " << mode.transparent << ", opacity " << mode.opacity);
    RandomGenerator random;
    random.SetSeed(99);
    TNimbraSheet sheet;
    sheet.SetSize(kW, kH);
    // About a quarter of the pixels become index 0, so the transparent modes meet many short gaps
    // between drawn pixels.
    for (uint8_t& p : sheet.Pixels) p = static_cast<uint8_t>(random.Random(4) == 0 ? 0 : random.Random(256));
    for (int i = 0; i < 256; ++i) {
      sheet.SetPaletteEntry(i, uint8_t(random.Random(256)), uint8_t(random.Random(256)), uint8_t(random.Random(256)));
    }
    sheet.UpdatePalette();
    sheet.Transparent = mode.transparent;
    sheet.Opacity = mode.opacity;
    TNimbraBoard board;
    board.SetSize(120, 50);
    for (int32_t i = 0; i < 120 * 50; ++i) board.Bits()[i] = static_cast<uint16_t>(random.Random(65536));
    // The board is not reset between steps, so the reference is taken anew from its current pixels
    // each time. The ASSERT leaves just this lambda; later steps still run after a failure.
    auto drawAndCheck = [&](int32_t x, int32_t y, const Rect& src, const char* step) {
      const std::vector<uint16_t> expected = DrawReference(board, x, y, sheet, src);
      board.Draw(x, y, sheet, src);
      ASSERT_EQ(Pixels(board), expected) << step;
    };
    drawAndCheck(3, 4, sheet.BoundsRect(), "first draw");
    // In the blended modes the board has changed since the first draw, so the same call must give
    // a new picture. Colours kept from earlier may be reused, mixed results may not.
    drawAndCheck(3, 4, sheet.BoundsRect(), "same draw again");
    // Row starts, a row's last pixel (in the part after whole 32-pixel steps) and a middle one.
    sheet.Pixels[0] = 7;
    // Row 5's last pixel becomes index 0, so in the transparent modes it also turns from drawn to
    // skipped, or stays skipped if it was 0 before.
    sheet.Pixels[static_cast<size_t>(5) * kW + kW - 1] = 0;
    // Adding 1 always gives a different index, because the cast turns 255 + 1 into 0.
    sheet.Pixels[static_cast<size_t>(20) * kW + 40] = static_cast<uint8_t>(sheet.Pixels[20 * kW + 40] + 1);
    drawAndCheck(3, 4, sheet.BoundsRect(), "pixels written");
    // Source column 5 would land at -10 and row 2 at -3, so the first visible sheet pixel is (15,
    // 5). Rows now start in the middle of the sheet's rows.
    drawAndCheck(-10, -3, Rect{5, 2, 90, 38}, "part of the sheet, cut at the board's edge");
    // Changes the colours while Pixels stays the same. The reference reads Palette565 before Draw
    // runs, so the new tone has to be there as soon as SetTone returns.
    sheet.ColorA.SetTone(150, 80, 100, 60, true);
    drawAndCheck(3, 4, sheet.BoundsRect(), "tone changed");
    drawAndCheck(3, 4, sheet.BoundsRect(), "tone kept");
    // 0x0821 flips the lowest bit of red, green and blue. Such a small direct write must show in
    // the next draw, and Draw must not replace it with a recomputed colour, which the second call
    // below checks.
    sheet.Palette565[sheet.Pixels[kW + 1]] ^= 0x0821;
    drawAndCheck(3, 4, sheet.BoundsRect(), "colour written directly");
    drawAndCheck(3, 4, sheet.BoundsRect(), "and kept");
    // Rows shrink to 100 pixels, so from row 1 on every row begins at another offset in Pixels,
    // and anything kept for the old size no longer fits.
    sheet.SetSize(kW - 1, kH);
    for (uint8_t& p : sheet.Pixels) p = static_cast<uint8_t>(random.Random(256));
    drawAndCheck(0, 0, sheet.BoundsRect(), "resized");
    drawAndCheck(0, 0, sheet.BoundsRect(), "resized, again");
  }
}

TEST(NimbraBoard, TransparentIndexZeroNeverChangesTheBoard) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 8, 6, true);
  for (int32_t opacity : {255, 128}) {
    for (bool stretched : {false, true}) {
      SCOPED_TRACE(testing::Message() << "opacity " << opacity << (stretched ? ", stretched" : ""));
      sheet.Opacity = opacity;
      TNimbraBoard board = MakeTestBoard(20, 20);
      const std::vector<uint16_t> before = Pixels(board);
      // The second rectangle is 8 by 6, exactly the sheet's size; the first is 17 by 13 and forces
      // real scaling.
      const Rect dest = stretched ? Rect{1, 2, 18, 15} : Rect{1, 2, 9, 8};
      board.StretchDraw(dest, sheet, sheet.BoundsRect());
      const int32_t dw = dest.Width(), dh = dest.Height();
      int changed = 0;
      for (int32_t y = dest.Top; y < dest.Bottom; ++y) {
        for (int32_t x = dest.Left; x < dest.Right; ++x) {
          // 8 and 6 are the sheet's size. Stretched to 17 columns, offset 16 shows column 16 * 8 /
          // 17 = 7; at equal size the formula gives the offset itself.
          const int32_t sx = (x - dest.Left) * 8 / dw, sy = (y - dest.Top) * 6 / dh;
          const size_t at = static_cast<size_t>(y) * 20 + x;
          if (sheet.ScanLine(sy)[sx] == 0) {
            EXPECT_EQ(board.Bits()[at], before[at]) << x << "," << y;
          } else {
            changed += board.Bits()[at] != before[at];
          }
        }
      }
      // Without this, a StretchDraw that drew nothing would pass, as the check above looks only at
      // pixels that must stay.
      EXPECT_GT(changed, 0);
    }
  }
}

TEST(NimbraBoard, BrightnessIsPushedIntoTheSheet) {
  TNimbraSheet sheet;
  sheet.SetSize(1, 1);
  sheet.Pixels = {1};
  sheet.SetPaletteEntry(1, 200, 100, 40);
  sheet.UpdatePalette();
  TNimbraBoard board;
  board.SetSize(1, 1);
  // Above 100 a channel moves towards 255: at 150, 200 becomes 227, 100 becomes 177 and 40 becomes
  // 147, which pack to (28, 44, 18). Since 0 and 200 come first, the later cases also show that
  // each brightness starts from the palette entry and not from the last result.
  struct Case {
    int32_t brightness;
    uint16_t expected;
  } cases[] = {{0, 0}, {200, Pack(31, 63, 31)}, {150, Pack(28, 44, 18)}, {100, Pack(25, 25, 5)}};
  for (const Case& c : cases) {
    board.Brightness = c.brightness;
    board.Draw(0, 0, sheet, sheet.BoundsRect());
    // The draw changes the sheet itself: it keeps this brightness afterwards.
    EXPECT_EQ(sheet.Brightness, c.brightness);
    EXPECT_EQ(board.Bits()[0], c.expected) << c.brightness;
  }
  board.Brightness = 0;
  // The pixel holds the colour for brightness 100 at this point, so 0 proves that something was
  // drawn. The 2 by 2 source differs in size from the destination, which keeps the call off the
  // equal-size route through Draw.
  board.StretchDraw({0, 0, 1, 1}, sheet, {0, 0, 2, 2});
  EXPECT_EQ(board.Bits()[0], 0) << "a stretch pushes it too";
}

TEST(NimbraBoard, FillRect) {
  // Brightness is applied to the 8-bit channels before packing: at 50, 200 becomes 100, which
  // packs to 12. At 260, black would reach 255 * 160 / 100 = 408, so the channel has to be limited
  // to 255 first.
  struct Case {
    int32_t brightness;
    Color colour;
    uint16_t expected;
  } cases[] = {
      {100, {200, 100, 40}, Pack(25, 25, 5)},
      {50, {200, 100, 40}, Pack(12, 12, 2)},      // (100, 50, 20)
      {150, {200, 100, 40}, Pack(28, 44, 18)},    // (227, 177, 147)
      {200, {0, 0, 0}, Pack(31, 63, 31)},
      {0, {255, 255, 255}, 0},
      {260, {0, 0, 0}, Pack(31, 63, 31)},         // no channel spills into the next
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.brightness);
    TNimbraBoard board;
    board.SetSize(4, 3);
    board.Brightness = c.brightness;
    // On this 4 by 3 board the rectangle is cut to columns 0 and 1 and rows 1 and 2; the loop
    // below also checks that the rest stays 0.
    board.FillRect({-2, 1, 2, 7}, c.colour);
    for (int32_t y = 0; y < 3; ++y) {
      for (int32_t x = 0; x < 4; ++x) {
        EXPECT_EQ(board.ScanLine(y)[x], (x < 2 && y >= 1) ? c.expected : 0) << x << "," << y;
      }
    }
  }
}

TEST(NimbraBoard, DrawBoard) {
  TNimbraBoard source = MakeTestBoard(4, 3);
  struct Case {
    const char* name;
    int32_t x, y;
    Rect src;
  } cases[] = {
      {"inside", 1, 1, {0, 0, 3, 2}},
      {"cut left and top", -2, -1, {0, 0, 4, 3}},
      {"cut right and bottom", 4, 3, {0, 0, 4, 3}},
      {"source beyond its board", 0, 0, {-1, -1, 9, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNimbraBoard board;
    board.SetSize(6, 5);
    std::vector<uint16_t> expected(30, 0);
    for (int32_t sy = c.src.Top; sy < c.src.Bottom; ++sy) {
      for (int32_t sx = c.src.Left; sx < c.src.Right; ++sx) {
        const int32_t bx = c.x + sx - c.src.Left, by = c.y + sy - c.src.Top;
        // A cut does not move the picture. With the source area starting at (-1, -1) and drawn at
        // (0, 0), source pixel (0, 0) lands on (1, 1), and board row 0 and column 0 stay empty.
        if (sx < 0 || sy < 0 || sx >= 4 || sy >= 3 || bx < 0 || by < 0 || bx >= 6 || by >= 5) continue;
        expected[by * 6 + bx] = source.ScanLine(sy)[sx];
      }
    }
    board.Brightness = 0;  // raw pixels: no brightness
    board.DrawBoard(c.x, c.y, source, c.src);
    EXPECT_EQ(Pixels(board), expected);
  }

  // Onto itself, down and to the right: every pixel moves, none is read after being overwritten.
  TNimbraBoard self = MakeTestBoard(4, 3);
  // Holds the original picture, because self is overwritten below and could not serve as its own
  // reference.
  TNimbraBoard copy;
  copy.SetSize(4, 3);
  copy.DrawBoard(0, 0, self, {0, 0, 4, 3});
  // Source and target overlap: (1, 1) receives (0, 0) but is itself the source for (2, 2). A plain
  // copy from the top left would carry the new value on.
  self.DrawBoard(1, 1, self, {0, 0, 3, 2});
  for (int32_t y = 1; y < 3; ++y) {
    for (int32_t x = 1; x < 4; ++x) EXPECT_EQ(self.ScanLine(y)[x], copy.ScanLine(y - 1)[x - 1]);
  }
}

// StretchDraw's expected picture for a source area that lies on the sheet: every destination
// pixel on the board shows the source pixel that the unclipped rectangles map it to.
std::vector<uint16_t> StretchReference(const TNimbraBoard& before, const Rect& d, const TNimbraSheet& sheet,
                                       const Rect& s) {
  // An empty destination returns this copy unchanged: the loops do not run, so the divisions by
  // its width and height are not reached.
  std::vector<uint16_t> out = Pixels(before);
  for (int32_t y = std::max(d.Top, 0); y < std::min(d.Bottom, before.Height()); ++y) {
    for (int32_t x = std::max(d.Left, 0); x < std::min(d.Right, before.Width()); ++x) {
      // Offsets count from the unclipped d.Left. For a destination from -5 to 10 and a 7-wide
      // source, board column 0 shows 5 * 7 / 15 = 2. The loop starts at d.Left or later, so the
      // offset is not negative and the division rounds down.
      const int32_t sx = s.Left + (x - d.Left) * s.Width() / d.Width();
      const int32_t sy = s.Top + (y - d.Top) * s.Height() / d.Height();
      const uint8_t p = sheet.ScanLine(sy)[sx];
      // Opacity is left out, so this matches StretchDraw only for a fully opaque sheet.
      if (!sheet.Transparent || p != 0) out[static_cast<size_t>(y) * before.Width() + x] = sheet.Palette565[p];
    }
  }
  return out;
}

TEST(NimbraBoard, StretchDrawOnTheSheet) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 7, 5, false);
  // In the shrunk case 7 columns go into 3 and 5 rows into 2: columns 0, 2 and 4 and rows 0 and 2
  // show, and the others are skipped, not averaged.
  struct Case {
    const char* name;
    Rect dest, src;
  } cases[] = {
      {"twice the size", {2, 1, 16, 11}, {0, 0, 7, 5}},
      {"shrunk", {3, 3, 6, 5}, {0, 0, 7, 5}},
      {"part of the sheet", {0, 0, 12, 9}, {2, 1, 6, 4}},
      {"cut at the left and top", {-5, -4, 10, 8}, {0, 0, 7, 5}},
      {"cut at the right and bottom", {10, 8, 30, 25}, {0, 0, 7, 5}},
      {"cut on every side", {-9, -7, 25, 22}, {1, 1, 6, 5}},
      {"wider and flatter", {1, 4, 17, 6}, {0, 0, 7, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNimbraBoard board = MakeTestBoard(16, 12);
    const std::vector<uint16_t> expected = StretchReference(board, c.dest, sheet, c.src);
    board.StretchDraw(c.dest, sheet, c.src);
    EXPECT_EQ(Pixels(board), expected);
  }
}

// Columns of a one-row stretch, by board column; -1 where the board keeps its pixel.
std::vector<int> StretchedColumns(int32_t sheetWidth, const Rect& dest, const Rect& src, int32_t boardWidth) {
  TNimbraSheet sheet;
  sheet.SetSize(sheetWidth, 1);
  for (int32_t x = 0; x < sheetWidth; ++x) {
    // Indices start at 1, so no column can vanish through transparency of index 0.
    sheet.Pixels[x] = static_cast<uint8_t>(x + 1);
    // Eight times the column survives the cut from eight bits to five: column 3 is stored as 24
    // and read back as 3. This works for sheets up to 32 columns wide.
    sheet.SetPaletteEntry(x + 1, 0, 0, static_cast<uint8_t>(8 * x));  // blue = column
  }
  sheet.UpdatePalette();
  TNimbraBoard board;
  board.SetSize(boardWidth, 1);
  // Pure red marks untouched pixels. The sheet's colours have no red, so a drawn column cannot be
  // mistaken for one.
  board.FillRect(board.Width() > 0 ? Rect{0, 0, boardWidth, 1} : Rect{}, {255, 0, 0});
  board.StretchDraw(dest, sheet, src);
  std::vector<int> columns;
  for (int32_t x = 0; x < boardWidth; ++x) {
    const uint16_t p = board.Bits()[x];
    columns.push_back(p == Pack(31, 0, 0) ? -1 : p & 31);
  }
  return columns;
}

// The scaled clip: a cut on one side scales the partner span; row and column tables come from
// the unclipped rectangles.
TEST(NimbraBoard, StretchDrawScaledClip) {
  // Rounding down the cut lengths can lose an edge column. In the second case board column 6 would
  // map to 5 * 6 / 8 = 3, a column the sheet has, but the destination is just 5 wide and ends
  // before it.
  struct Case {
    const char* name;
    int32_t sheetWidth;
    Rect dest, src;
    int32_t boardWidth;
    std::vector<int> expected;
  } cases[] = {
      // Source -2..4 on a 4-wide sheet: cut to 0..4, so the 12-wide destination becomes 4..12.
      {"source left of the sheet", 4, {0, 0, 12, 1}, {-2, 0, 4, 1}, 12, {-1, -1, -1, -1, 0, 0, 1, 1, 2, 2, 3, 3}},
      // Source 0..6 on a 4-wide sheet: destination 8 * 4 / 6 = 5 wide.
      {"source right of the sheet", 4, {1, 0, 9, 1}, {0, 0, 6, 1}, 10, {-1, 0, 0, 1, 2, 3, -1, -1, -1, -1}},
      // Destination -8..1 on the board: 1 wide, source 4 * 1 / 9 = 0 wide, made 1; the table
      // still maps column 0 to source 3 by the unclipped rectangles.
      {"partner length 0 becomes 1", 4, {-8, 0, 1, 1}, {0, 0, 4, 1}, 3, {3, -1, -1}},
      // Source -1..4 into 0..7: cut to 1..6; the table gives -1 for column 1, kept on the sheet.
      {"a cut edge never reads before the sheet", 4, {0, 0, 7, 1}, {-1, 0, 4, 1}, 8, {-1, 0, 0, 1, 1, 2, -1, -1}},
      {"destination beyond the right edge", 4, {2, 0, 10, 1}, {0, 0, 4, 1}, 5, {-1, -1, 0, 0, 1}},
      {"wholly left of the board", 4, {-9, 0, -1, 1}, {0, 0, 4, 1}, 4, {-1, -1, -1, -1}},
      {"source wholly left of the sheet", 4, {0, 0, 8, 1}, {-5, 0, -1, 1}, 8, std::vector<int>(8, -1)},
      {"empty destination", 4, {3, 0, 3, 1}, {0, 0, 4, 1}, 4, std::vector<int>(4, -1)},
      {"reversed destination", 4, {3, 0, 1, 1}, {0, 0, 4, 1}, 4, std::vector<int>(4, -1)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StretchedColumns(c.sheetWidth, c.dest, c.src, c.boardWidth), c.expected);
  }
}

TEST(NimbraBoard, StretchDrawOfEqualSizeIsDraw) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 6, 5, true);
  // Both rectangles below are 8 by 6 and reach beyond the 6 by 5 sheet. One to one, sheet pixel
  // (x, y) lands on (x - 1, y + 5), so columns 1 to 5 and rows 0 to 2 are visible.
  TNimbraBoard a = MakeTestBoard(10, 8), b = MakeTestBoard(10, 8);
  // Beyond the sheet: Draw's one-to-one clip, not the scaled one.
  a.StretchDraw({-2, 4, 6, 10}, sheet, {-1, -1, 7, 5});
  b.Draw(-2, 4, sheet, {-1, -1, 7, 5});
  EXPECT_EQ(Pixels(a), Pixels(b));
}

// --- golden images ---

// The transparent test sheet drawn five times side by side over the backdrop, set up for each
// place i by setUp; the strip must match the golden image.
void ExpectFiveDrawsMatchGolden(const char* golden, const std::function<void(TNimbraSheet&, int)>& setUp) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 16, 16, true);
  TNimbraBoard board;
  board.SetSize(88, 20);
  FillStripedBackdrop(board);
  // One sheet serves all five places, so setUp has to set whatever differs; anything it leaves
  // alone carries over from the place before.
  for (int i = 0; i < 5; ++i) {
    setUp(sheet, i);
    // A step of 17 leaves one backdrop column between the 16-pixel sheets; the last covers columns
    // 70 to 85 of 88.
    board.Draw(2 + i * 17, 2, sheet, sheet.BoundsRect());
  }
  EXPECT_TRUE(MatchesGolden(board, golden));
}

TEST(NimbraBoardGolden, Tone) {
  const int32_t tones[][4] = {{100, 100, 100, 100}, {150, 100, 50, 100}, {50, 50, 160, 100}, {100, 100, 100, 0},
                              {100, 100, 100, 200}};
  ExpectFiveDrawsMatchGolden("media/board_tone", [&](TNimbraSheet& sheet, int i) {
    sheet.ColorA.SetTone(tones[i][0], tones[i][1], tones[i][2], tones[i][3], true);
  });
}

TEST(NimbraBoardGolden, Flash) {
  const int32_t flashes[][4] = {{31, 31, 31, 8}, {31, 31, 31, 16}, {31, 31, 31, 32}, {31, 0, 0, 24}, {0, 10, 31, 12}};
  ExpectFiveDrawsMatchGolden("media/board_flash", [&](TNimbraSheet& sheet, int i) {
    sheet.ColorB.SetFlash(flashes[i][0], flashes[i][1], flashes[i][2], flashes[i][3], true);
  });
}

TEST(NimbraBoardGolden, Opacity) {
  // The first place shows bare backdrop, since opacity 0 changes nothing, and the last shows the
  // sheet's own colours.
  const int32_t opacities[] = {0, 64, 128, 192, 255};
  ExpectFiveDrawsMatchGolden("media/board_opacity", [&](TNimbraSheet& sheet, int i) { sheet.Opacity = opacities[i]; });
}

TEST(NimbraBoardGolden, Stretch) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 16, 16, true);
  TNimbraBoard board;
  board.SetSize(96, 48);
  FillStripedBackdrop(board);
  board.StretchDraw({2, 2, 42, 42}, sheet, sheet.BoundsRect());       // 2.5 times
  board.StretchDraw({46, 4, 56, 11}, sheet, sheet.BoundsRect());      // shrunk
  // Opacity and Transparent apply to later draws too, so both are set again before the last
  // stretch.
  sheet.Opacity = 160;
  board.StretchDraw({60, 2, 94, 30}, sheet, {4, 4, 12, 12});          // part, blended
  sheet.Opacity = 255;
  sheet.Transparent = false;
  // The 54 by 22 destination loses 4 columns and 4 rows at the board's edge, but the scale stays
  // that of the full rectangle: sheet columns 0 to 14 and rows 0 to 12 are seen.
  board.StretchDraw({46, 30, 100, 52}, sheet, sheet.BoundsRect());    // cut at right and bottom
  EXPECT_TRUE(MatchesGolden(board, "media/board_stretch"));
}

TEST(NimbraBoardGolden, ClippingAtEveryEdge) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 16, 16, false);
  TNimbraBoard board;
  board.SetSize(40, 30);
  FillStripedBackdrop(board);
  const int32_t spots[][2] = {{-8, -8}, {12, -9}, {31, -7}, {-10, 7}, {33, 6}, {-6, 21}, {12, 23}, {30, 25}};
  // The order of the spots shows in the image: the sheet is not transparent and some places
  // overlap. The draws at (31, -7) and (33, 6), for instance, share rows 6 to 8, where the later
  // one wins.
  for (const auto& s : spots) board.Draw(s[0], s[1], sheet, sheet.BoundsRect());
  EXPECT_TRUE(MatchesGolden(board, "media/board_clip"));
}

}  // namespace
}  // namespace golvin
