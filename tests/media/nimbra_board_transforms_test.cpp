/*
 * Tests the zoomed, rotated and waving draws of a 16-bit board by drawing the same sheet twice and
 * comparing the pixels. The second picture comes from a plain draw or stretch with a worked-out
 * position, from slow reference routines that send each pixel through one clipping and blending
 * helper, or from a stored golden image. The two boards of a comparison must start with equal
 * contents, because transparent and blended pixels let the old ones through. A last test has no
 * expected picture: it feeds in extreme numbers and only checks which colours can appear.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <vector>

#include "media/nimbra_board.h"
#include "tests/support/golden_image.h"
#include "tests/support/sheet_fixtures.h"

namespace golvin {
namespace {

using test::FillStripedBackdrop;
using test::MakeTestBoard;
using test::MakeTestSheet;
using test::MatchesGolden;

// Copies the pixels out, so a snapshot taken before a draw can be compared with the board
// afterwards. It reads Width * Height values in one run, which relies on the rows lying in memory
// without gaps.
std::vector<uint16_t> Pixels(const TNimbraBoard& board) {
  return {board.Bits(), board.Bits() + board.Width() * board.Height()};
}

// --- brute-force references, straight from the formulas, one pixel at a time ---

void Plot(TNimbraBoard& board, int64_t x, int64_t y, const TNimbraSheet& sheet, int64_t sx, int64_t sy) {
  // Coordinates stay 64-bit until these two tests have passed; only then is it certain that the
  // casts to int32_t below lose nothing.
  if (x < 0 || y < 0 || x >= board.Width() || y >= board.Height()) return;
  if (sx < 0 || sy < 0 || sx >= sheet.Width || sy >= sheet.Height) return;
  const uint8_t p = sheet.ScanLine(static_cast<int32_t>(sy))[sx];
  // Index 0 is a hole only on a transparent sheet; on others it is drawn with its palette colour.
  if (sheet.Transparent && p == 0) return;
  uint16_t& d = board.ScanLine(static_cast<int32_t>(y))[x];
  const uint16_t s = sheet.Palette565[p];
  if (sheet.Opacity >= 255) {
    d = s;
    return;
  }
  // The weights add up to 257, not 256, so the shift by 8 does not darken equal colours: at
  // opacity 100 they are 101 and 156, and 31 over 31 gives 31 * 257 >> 8 = 31. The sum also never
  // outgrows its 5 or 6 bits.
  const int a = sheet.Opacity + 1, b = 256 - sheet.Opacity;
  const int r = ((s >> 11) * a + (d >> 11) * b) >> 8;
  const int g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * b) >> 8;
  const int bl = ((s & 31) * a + (d & 31) * b) >> 8;
  d = static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

// Drops the fraction towards zero, so -2.5 becomes -2 and not -3. The value must fit in 64 bits,
// which the callers' cases have to respect.
int64_t T(double x) { return static_cast<int64_t>(std::trunc(x)); }

// Turns the source's corners onto the board, takes their bounding box, and walks it while mapping
// each pixel back into the source in 16.16 fixed point. The places where fractions are dropped are
// part of the expected result, so regrouping the arithmetic can change pixels.
void RotatedReference(TNimbraBoard& board, int32_t cx, int32_t cy, const TNimbraSheet& sheet, const Rect& src,
                      int32_t halfW, int32_t halfH, uint8_t angle, double zoom) {
  if (zoom <= 0) return;
  const double s = SinTable[angle], c = CosTable[angle];
  const double w = src.Width(), h = src.Height();
  // The top left corner lies at (-halfW, -halfH) from the centre, turned and scaled. The other
  // corners are built from this already truncated one, so its rounding carries over to them.
  const int64_t x0 = T(cx - zoom * (halfW * c - halfH * s)), y0 = T(cy - zoom * (halfW * s + halfH * c));
  const int64_t x1 = T(x0 + zoom * w * c), y1 = T(y0 + zoom * w * s);
  const int64_t xb = T(x0 - zoom * h * s), yb = T(y0 + zoom * h * c);
  const int64_t x2 = T(xb + zoom * w * c), y2 = T(yb + zoom * w * s);
  // Left and top are included, right and bottom are not, and clipping here keeps the loops on the
  // board even at zoom 3e5.
  const int64_t left = std::max<int64_t>(0, std::min({x0, x1, xb, x2}));
  const int64_t right = std::min<int64_t>(board.Width(), std::max({x0, x1, xb, x2}));
  const int64_t top = std::max<int64_t>(0, std::min({y0, y1, yb, y2}));
  const int64_t bottom = std::min<int64_t>(board.Height(), std::max({y0, y1, yb, y2}));
  // The steps are truncated once and then added for each pixel, so their error grows along a row.
  // At zoom 3e5 both become 0, since 65536 / 3e5 is about 0.2, and a whole row repeats one source
  // pixel.
  const int64_t du = T(c * 65536 / zoom), dv = T(-s * 65536 / zoom);
  for (int64_t y = top; y < bottom; ++y) {
    const double dx = static_cast<double>(left) - cx, dy = static_cast<double>(y) - cy;
    // The inverse turn, computed anew for each row from the clipped left edge, so errors do not
    // pass from row to row. The board's centre point maps to halfW, halfH within the source area.
    int64_t u = T(((dx * c + dy * s) / zoom + halfW + src.Left) * 65536);
    int64_t v = T(((-s * dx + dy * c) / zoom + halfH + src.Top) * 65536);
    for (int64_t x = left; x < right; ++x) {
      // The shift rounds down, so half a pixel before the sheet (-32768) gives -1 and is rejected,
      // where a division would give 0 and draw an extra edge.
      const int64_t sx = u >> 16, sy = v >> 16;
      if (sx >= src.Left && sx < src.Right && sy >= src.Top && sy < src.Bottom) Plot(board, x, y, sheet, sx, sy);
      u += du;
      v += dv;
    }
  }
}

// The scaled clip of one span against 0..limit, its partner scaled along.
void ScaledClip(int64_t& pos, int64_t& len, int64_t& partnerPos, int64_t& partnerLen, int64_t limit) {
  // Works in place and reports an invisible span through len <= 0, leaving the partner unscaled.
  // For the waver case with source rows -4 to 14, limit 10 and partner 3 with length 18: the first
  // cut leaves 14 rows and moves the partner to 7 with length 14, the second leaves 10 of each.
  bool scaled = false;
  if (pos < 0) {
    const int64_t cut = pos + len;
    if (cut <= 0) {
      len = cut;
      return;
    }
    // The new partner length must come first, as the next line scales the offset with it, and pos
    // must still hold its negative value there.
    partnerLen = partnerLen * cut / len;
    partnerPos = partnerPos - pos * partnerLen / cut;
    pos = 0;
    len = cut;
    scaled = true;
  }
  if (pos + len > limit) {
    if (limit <= pos) {
      len = 0;
      return;
    }
    partnerLen = partnerLen * (limit - pos) / len;
    len = limit - pos;
    scaled = true;
  }
  // A cut span that is still visible keeps at least one partner row: 1 * 1 / 3 rounds to 0 and is
  // raised to 1.
  if (scaled && partnerLen == 0) partnerLen = 1;
}

// Draws row by row, each shifted sideways by a sine. Rows and columns are scaled by the rectangle
// that the half sizes span, while the drawn extent comes from the source size times zoom, so the
// two can differ.
void WaverReference(TNimbraBoard& board, int32_t cx, int32_t cy, const TNimbraSheet& sheet, const Rect& src,
                    int32_t halfW, int32_t halfH, int32_t amplitude, int32_t period, uint8_t phase, double zoom) {
  const int64_t sw = src.Width(), sh = src.Height();
  const int64_t w = T(halfW * zoom), h = T(halfH * zoom);
  const int64_t left = cx - w, right = cx + w, top = cy - h, bottom = cy + h;
  const int64_t dw = T(zoom * sw);
  int64_t dh = T(zoom * sh);
  int64_t srcTop = src.Top, srcH = sh, dstTop = top;
  // The source is clipped to the sheet first, then the destination to the board, each scaling the
  // other. The second clip is skipped for an empty source, because its minimum of one row could
  // bring a height of 0 back to life.
  ScaledClip(srcTop, srcH, dstTop, dh, sheet.Height);
  if (srcH > 0) ScaledClip(dstTop, dh, srcTop, srcH, board.Height());
  // Besides ending empty draws, this keeps the divisors below, dh, period and both rectangle
  // sizes, above zero.
  if (srcH <= 0 || dh <= 0 || left >= right || top >= bottom || period <= 0) return;
  for (int64_t q = 0; q < dh; ++q) {
    // Measured from the unclipped top, so cutting the picture does not change its scale.
    int64_t row = std::min(srcTop + srcH - 1, src.Top + sh * (dstTop + q - top) / (bottom - top));
    row = std::max(row, srcTop);  // a rounded row above the cut stays on it
    // One full wave, 256 table steps, spans period source rows: with period 32 and zoom 1, row 8
    // is 64 steps on, a quarter wave. Counting starts at the first row left after clipping, so a
    // cut at the top moves the wave.
    const uint8_t a = static_cast<uint8_t>((phase + srcH * q * 256 / dh / period) % 256);
    const int64_t shift = T(zoom * amplitude * SinTable[a]);
    for (int64_t i = std::max<int64_t>(0, -(left + shift)); i < std::min<int64_t>(dw, board.Width() - left - shift);
         ++i) {
      // The clamp matters when the drawn width exceeds the rectangle: 7 columns at zoom 2 with
      // halfW 3 draw 14 pixels over a width of 12, and pixel 12 would read column 7, one too far.
      const int64_t col = src.Left + std::min(sw - 1, sw * i / (right - left));
      Plot(board, left + shift + i, dstTop + q, sheet, col, row);
    }
  }
}

// --- zoom ---

TEST(NimbraBoardZoomed, ZoomOneIsDrawAtTheRoundedCorner) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 9, 7, true);
  // The three centres put the left edge at -7, 0 and 13, so the 9 wide sheet is cut on the left,
  // whole, and cut on the right of the 20 wide board.
  for (int32_t cx : {-3, 4, 17}) {
    TNimbraBoard a = MakeTestBoard(20, 16), b = MakeTestBoard(20, 16);
    a.DrawZoomed(cx, 6, sheet, sheet.BoundsRect(), 4, 3, 1.0);
    b.Draw(cx - 4, 3, sheet, sheet.BoundsRect());
    EXPECT_EQ(Pixels(a), Pixels(b)) << cx;
  }
}

TEST(NimbraBoardZoomed, OtherZoomsStretchIntoTheRoundedRectangle) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 8, 6, true);
  // Each edge is rounded on its own, halves to the even number, so the size is not simply the
  // scaled one: 8 columns at 0.625 would be 5 wide, but the edges 8 and 12 leave 4.
  struct Case {
    int32_t cx, cy, halfW, halfH;
    double zoom;
    Rect dest;
  } cases[] = {
      {10, 8, 4, 3, 2.0, {2, 2, 18, 14}},
      {10, 8, 4, 3, 1.25, {5, 4, 15, 12}},    // 10 -+ 5, 8 -+ 3.75
      {10, 8, 4, 3, 0.625, {8, 6, 12, 10}},   // 2.5 and 1.875: 7.5 rounds to 8, 12.5 to 12
      {0, 0, 4, 3, 3.0, {-12, -9, 12, 9}},
      {10, 8, 4, 3, 0.0, {10, 8, 10, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zoom);
    TNimbraBoard a = MakeTestBoard(20, 16), b = MakeTestBoard(20, 16);
    a.DrawZoomed(c.cx, c.cy, sheet, sheet.BoundsRect(), c.halfW, c.halfH, c.zoom);
    b.StretchDraw(c.dest, sheet, sheet.BoundsRect());
    EXPECT_EQ(Pixels(a), Pixels(b));
  }
}

// --- rotation ---

TEST(NimbraBoardRotated, AngleZeroZoomOneIsDraw) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 9, 7, true);
  TNimbraBoard a = MakeTestBoard(20, 16), b = MakeTestBoard(20, 16);
  a.DrawRotated(8, 7, sheet, sheet.BoundsRect(), 4, 3, 0, 1.0);
  b.Draw(4, 4, sheet, sheet.BoundsRect());
  EXPECT_EQ(Pixels(a), Pixels(b));
}

TEST(NimbraBoardRotated, QuarterTurnIsClockwise) {
  // Source column x, row y holds 1 + x + 4y; its blue channel tells the value on the board.
  TNimbraSheet sheet;
  sheet.SetSize(4, 2);
  // Blue 8 * v shrinks to v in the 5-bit channel, so a board pixel's low bits give back the source
  // value 1 to 8. The arrays of nine below need the board to hold no other blue than these and 0.
  for (int i = 0; i < 8; ++i) {
    sheet.Pixels[i] = static_cast<uint8_t>(i + 1);
    sheet.SetPaletteEntry(i + 1, 0, 0, static_cast<uint8_t>(8 * (i + 1)));
  }
  sheet.UpdatePalette();
  TNimbraBoard board;
  board.SetSize(20, 20);
  board.DrawRotated(10, 10, sheet, sheet.BoundsRect(), 2, 1, 64, 2.0);
  // Where each source pixel landed (sums of board coordinates, to take centres).
  double sumX[9] = {}, sumY[9] = {}, count[9] = {};
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) {
      const int v = board.ScanLine(y)[x] & 31;
      sumX[v] += x;
      sumY[v] += y;
      ++count[v];
    }
  }
  // A value that landed nowhere would divide 0 by 0, and so the counts are asserted before these
  // means are used.
  auto cx = [&](int v) { return sumX[v] / count[v]; };
  auto cy = [&](int v) { return sumY[v] / count[v]; };
  for (int v : {2, 3, 4, 6, 7, 8}) ASSERT_GT(count[v], 0) << v;
  // Clockwise: the source's rightward runs down the board, its downward runs to the left.
  EXPECT_GT(cy(4), cy(2));
  EXPECT_DOUBLE_EQ(cx(4), cx(2));
  EXPECT_LT(cx(6), cx(2));
  EXPECT_DOUBLE_EQ(cy(6), cy(2));
  EXPECT_GT(cy(8), cy(6));
}

TEST(NimbraBoardRotated, NoZoomDrawsNothing) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 9, 7, false);
  // The reference's steps divide by zoom, so 0 and negative values need their own early exit; here
  // the board must stay as it was.
  for (double zoom : {0.0, -1.0, -0.5}) {
    TNimbraBoard board = MakeTestBoard(20, 16);
    const std::vector<uint16_t> before = Pixels(board);
    board.DrawRotated(8, 7, sheet, sheet.BoundsRect(), 4, 3, 30, zoom);
    EXPECT_EQ(Pixels(board), before) << zoom;
  }
}

TEST(NimbraBoardRotated, MatchesTheFormulas) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 13, 9, true);
  struct Case {
    int32_t cx, cy;
    Rect src;
    int32_t halfW, halfH;
    uint8_t angle;
    double zoom;
    int32_t opacity;
  } cases[] = {
      {15, 12, {0, 0, 13, 9}, 6, 4, 0, 1.0, 255},
      {15, 12, {0, 0, 13, 9}, 6, 4, 64, 1.0, 255},
      {15, 12, {0, 0, 13, 9}, 6, 4, 128, 1.0, 255},
      {15, 12, {0, 0, 13, 9}, 6, 4, 192, 1.0, 255},
      {15, 12, {0, 0, 13, 9}, 6, 4, 21, 1.7, 255},
      {15, 12, {0, 0, 13, 9}, 6, 4, 233, 0.4, 100},
      {15, 12, {2, 1, 10, 8}, 4, 3, 100, 2.3, 255},
      {0, 0, {0, 0, 13, 9}, 6, 4, 40, 2.0, 255},         // cut at the left and top
      {30, 24, {0, 0, 13, 9}, 6, 4, 170, 2.0, 255},      // cut at the right and bottom
      {15, 12, {0, 0, 13, 9}, 6, 4, 10, 5.0, 200},       // cut on every side
      {15, 12, {-4, -3, 17, 12}, 10, 7, 50, 1.0, 255},   // source area beyond the sheet
      {15, 12, {0, 0, 13, 9}, 6, 4, 77, 1e-7, 255},      // next to nothing
      {15, 12, {0, 0, 13, 9}, 6, 4, 77, 3e5, 255},       // everything
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "angle " << int(c.angle) << " zoom " << c.zoom << " at " << c.cx << "," << c.cy);
    // Opacity stays on the shared sheet between cases, so it is set every time. Values below 255
    // take the blending branch in Plot.
    sheet.Opacity = c.opacity;
    TNimbraBoard board = MakeTestBoard(30, 24), expected = MakeTestBoard(30, 24);
    RotatedReference(expected, c.cx, c.cy, sheet, c.src, c.halfW, c.halfH, c.angle, c.zoom);
    board.DrawRotated(c.cx, c.cy, sheet, c.src, c.halfW, c.halfH, c.angle, c.zoom);
    EXPECT_EQ(Pixels(board), Pixels(expected));
  }
}

TEST(NimbraBoardRotated, BrightnessIsPushed) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 5, 5, false);
  TNimbraBoard board = MakeTestBoard(10, 10);
  // Drawing hands the board's brightness to the sheet passed in, so the sheet itself is changed by
  // the call. At 0 the pixel in the middle of the drawn area must come out black.
  board.Brightness = 0;
  board.DrawRotated(5, 5, sheet, sheet.BoundsRect(), 2, 2, 0, 1.0);
  EXPECT_EQ(sheet.Brightness, 0);
  EXPECT_EQ(board.ScanLine(5)[5], 0);
}

// --- wave ---

TEST(NimbraBoardWaver, AmplitudeZeroAtZoomOneIsDraw) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 10, 8, true);
  for (int32_t cx : {-2, 6, 19}) {
    TNimbraBoard a = MakeTestBoard(20, 16), b = MakeTestBoard(20, 16);
    // Twice the half sizes equals the sheet's 10 by 8, so the scale is exactly one to one; with
    // amplitude 0 the period and phase must have no effect.
    a.DrawWaver(cx, 7, sheet, sheet.BoundsRect(), 5, 4, 0, 32, 40, 1.0);
    b.Draw(cx - 5, 3, sheet, sheet.BoundsRect());
    EXPECT_EQ(Pixels(a), Pixels(b)) << cx;
  }
}

TEST(NimbraBoardWaver, DrawsNothingWithoutPeriodOrSize) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 10, 8, false);
  // Each case spoils one input: the period, the zoom or one half size. A zero half size empties
  // the rectangle although the source still has a width and height.
  struct Case {
    int32_t halfW, halfH, period;
    double zoom;
  } cases[] = {{5, 4, 0, 1.0}, {5, 4, -3, 1.0}, {5, 4, 32, 0.0}, {5, 4, 32, -1.0}, {0, 4, 32, 1.0}, {5, 0, 32, 1.0}};
  for (const Case& c : cases) {
    TNimbraBoard board = MakeTestBoard(20, 16);
    const std::vector<uint16_t> before = Pixels(board);
    board.DrawWaver(10, 8, sheet, sheet.BoundsRect(), c.halfW, c.halfH, 3, c.period, 0, c.zoom);
    EXPECT_EQ(Pixels(board), before) << c.halfW << " " << c.halfH << " " << c.period << " " << c.zoom;
  }
}

TEST(NimbraBoardWaver, MatchesTheFormulas) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 12, 10, true);
  struct Case {
    int32_t cx, cy;
    Rect src;
    int32_t halfW, halfH, amplitude, period;
    uint8_t phase;
    double zoom;
    int32_t opacity;
  } cases[] = {
      {15, 12, {0, 0, 12, 10}, 6, 5, 3, 32, 0, 1.0, 255},
      {15, 12, {0, 0, 12, 10}, 6, 5, 4, 5, 90, 1.5, 255},
      {15, 12, {0, 0, 12, 10}, 6, 5, 2, 7, 200, 0.7, 128},
      {15, 12, {2, 3, 9, 10}, 3, 3, 5, 3, 17, 2.0, 255},
      {1, 1, {0, 0, 12, 10}, 6, 5, 6, 4, 0, 2.0, 255},       // cut at the left and top
      {29, 23, {0, 0, 12, 10}, 6, 5, 6, 4, 64, 2.0, 255},    // cut at the right and bottom
      {15, 12, {0, 0, 12, 10}, 6, 5, 3, 9, 33, 4.0, 255},    // cut on every side
      {15, 12, {-3, -4, 16, 14}, 9, 9, 2, 6, 5, 1.0, 255},   // source area beyond the sheet
      {15, 12, {0, 0, 12, 10}, 6, 5, 40000, 2, 0, 1.0, 255}, // rows thrown far off the board
      {15, 12, {0, 0, 12, 10}, 9, 2, 1, 32, 0, 1.0, 255},    // half sizes that do not match
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "zoom " << c.zoom << " at " << c.cx << "," << c.cy << " amplitude "
                                    << c.amplitude);
    sheet.Opacity = c.opacity;
    TNimbraBoard board = MakeTestBoard(30, 24), expected = MakeTestBoard(30, 24);
    WaverReference(expected, c.cx, c.cy, sheet, c.src, c.halfW, c.halfH, c.amplitude, c.period, c.phase, c.zoom);
    board.DrawWaver(c.cx, c.cy, sheet, c.src, c.halfW, c.halfH, c.amplitude, c.period, c.phase, c.zoom);
    EXPECT_EQ(Pixels(board), Pixels(expected));
  }
}

// --- golden images: each also checked against the reference where there is one ---

// Centres on every edge and corner of a 64x48 board, and one in the middle.
const int32_t kSpots[][2] = {{0, 0}, {32, -2}, {65, 3}, {-3, 24}, {64, 24}, {2, 49}, {32, 47}, {62, 46}, {32, 24}};

// Draws the transparent test sheet around spot i at (cx, cy).
using SpotDraw = std::function<void(TNimbraBoard& board, TNimbraSheet& sheet, int i, int32_t cx, int32_t cy)>;

// The sheet drawn at every spot over the backdrop must match the golden image and, when a
// reference is given, the reference's drawing of the same spots pixel for pixel.
void ExpectSpotsMatchGolden(const char* golden, const SpotDraw& draw, const SpotDraw& reference = nullptr) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 16, 12, true);
  TNimbraBoard board, expected;
  board.SetSize(64, 48);
  expected.SetSize(64, 48);
  FillStripedBackdrop(board);
  FillStripedBackdrop(expected);
  // All spots are drawn onto the same board, so later pictures cover earlier ones and the order of
  // kSpots is part of the golden image.
  for (int i = 0; i < static_cast<int>(std::size(kSpots)); ++i) {
    if (reference) reference(expected, sheet, i, kSpots[i][0], kSpots[i][1]);
    draw(board, sheet, i, kSpots[i][0], kSpots[i][1]);
  }
  if (reference) {
    // A mismatch with the reference leaves the function here, so the golden image is only
    // consulted once the formulas agree.
    ASSERT_EQ(Pixels(board), Pixels(expected));
  }
  EXPECT_TRUE(MatchesGolden(board, golden));
}

TEST(NimbraBoardTransformsGolden, Rotated) {
  // The nine spots give angles 0 to 232, which fit in a byte without wrapping.
  auto angle = [](int i) { return static_cast<uint8_t>(i * 29); };
  auto zoom = [](int i) { return 0.75 + 0.25 * (i % 4); };
  ExpectSpotsMatchGolden(
      "media/board_rotated",
      [&](TNimbraBoard& board, TNimbraSheet& sheet, int i, int32_t cx, int32_t cy) {
        board.DrawRotated(cx, cy, sheet, sheet.BoundsRect(), 8, 6, angle(i), zoom(i));
      },
      [&](TNimbraBoard& board, TNimbraSheet& sheet, int i, int32_t cx, int32_t cy) {
        RotatedReference(board, cx, cy, sheet, sheet.BoundsRect(), 8, 6, angle(i), zoom(i));
      });
}

TEST(NimbraBoardTransformsGolden, Zoomed) {
  ExpectSpotsMatchGolden("media/board_zoomed", [](TNimbraBoard& board, TNimbraSheet& sheet, int i, int32_t cx,
                                                  int32_t cy) {
    // Zooms run 0.5, 0.875, 1.25, 1.625, 2.0 and start over. No reference is passed, so the golden
    // image alone decides.
    board.DrawZoomed(cx, cy, sheet, sheet.BoundsRect(), 8, 6, 0.5 + 0.375 * (i % 5));
  });
}

TEST(NimbraBoardTransformsGolden, Waver) {
  auto zoom = [](int i) { return 0.75 + 0.25 * (i % 4); };
  // The cast wraps on purpose of the byte phase: spot 7 gives 280 - 256 = 24 and spot 8 gives 64.
  auto phase = [](int i) { return static_cast<uint8_t>(i * 40); };
  ExpectSpotsMatchGolden(
      "media/board_waver",
      [&](TNimbraBoard& board, TNimbraSheet& sheet, int i, int32_t cx, int32_t cy) {
        board.DrawWaver(cx, cy, sheet, sheet.BoundsRect(), 8, 6, 2 + i % 3, 8, phase(i), zoom(i));
      },
      [&](TNimbraBoard& board, TNimbraSheet& sheet, int i, int32_t cx, int32_t cy) {
        WaverReference(board, cx, cy, sheet, sheet.BoundsRect(), 8, 6, 2 + i % 3, 8, phase(i), zoom(i));
      });
}

// Positions, sizes and zooms from game data can be anything: every draw stays on the board and
// on the sheet (the sanitizer run checks the reads and the arithmetic; every build checks that
// each pixel is the backdrop or the colour of an index the sheet holds, which a read from outside
// the sheet would rarely give).
TEST(NimbraBoardTransforms, ExtremeValuesStayInside) {
  TNimbraSheet sheet;
  MakeTestSheet(sheet, 8, 6, true);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
  // The second rectangle is 4294967295 wide, more than an int32_t holds, and the last is a single
  // column far to the right of the sheet.
  const Rect rects[] = {sheet.BoundsRect(), {kMin, kMin, kMax, kMax}, {-5, -5, kMax, 3}, {kMax - 1, 0, kMax, 6}};
  const int32_t values[] = {kMin, -100000, 0, 5, 100000, kMax};
  // NaN is not <= 0, so a test written that way lets it through. The references are not used here,
  // as their casts to 64 bits cannot hold such results.
  const double zooms[] = {-1e300, 1e-300, 0.5, 3.0, 1e9, 1e300, std::numeric_limits<double>::quiet_NaN(),
                          std::numeric_limits<double>::infinity()};
  TNimbraBoard board;
  board.SetSize(16, 12);
  FillStripedBackdrop(board);
  // Taken before any draw, then extended with the sheet's colours after its palette is updated.
  // The check depends on draws copying colours whole, since a blended pixel would be a colour
  // missing from the list.
  std::vector<uint16_t> allowed = Pixels(board);
  sheet.UpdatePalette();
  for (uint8_t index : sheet.Pixels)
    if (index != 0) allowed.push_back(sheet.Palette565[index]);
  for (const Rect& r : rects) {
    for (int32_t v : values) {
      for (double zoom : zooms) {
        // The extreme value takes a different role in each call: centre, half size, amplitude,
        // period or destination edge. The board is not reset between rounds, so a stray colour
        // survives to the final check unless a later draw covers it.
        board.DrawZoomed(v, 6, sheet, r, v, 3, zoom);
        board.DrawRotated(8, v, sheet, r, 4, v, 77, zoom);
        board.DrawWaver(v, 6, sheet, r, 4, 3, v, 3, 10, zoom);
        board.DrawWaver(8, 6, sheet, r, v, v, 2, v, 10, zoom);
        board.StretchDraw({v, 0, 16, v}, sheet, r);
        board.StretchDraw({0, v, kMax, 12}, sheet, r);
      }
    }
  }
  // Pixels relies on the board's own size, so that is confirmed before the contents are read.
  ASSERT_EQ(board.Width(), 16);
  ASSERT_EQ(board.Height(), 12);
  for (uint16_t pixel : Pixels(board))
    EXPECT_NE(std::find(allowed.begin(), allowed.end(), pixel), allowed.end()) << pixel;
}

}  // namespace
}  // namespace golvin
