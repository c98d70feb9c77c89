/*
 * Checks TNimbraSheet, a picture of 8-bit palette indexes with its own palette, by setting a few
 * pixels or colours, calling an operation and comparing with values worked out by hand. Colours go
 * from Palette through tone, flash and brightness into Palette565, and settings made without a
 * refresh show there after UpdatePalette. Pixel operations work on Pixels, stored row by row, and
 * cut areas to the sheet. Loading fills both pixels and palette; for files and XYZ data a flag
 * decides whether a failure throws or leaves a blank sheet.
 */
#include "media/nimbra_sheet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "data/string_table.h"
#include "media/xyz_image.h"
#include "platform/exceptions.h"
#include "tests/support/sheet_fixtures.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

// Holds the raw channels of one 16-bit colour: red and blue run from 0 to 31, green from 0 to 63.
// Comparing channels instead of the packed number makes a failure readable.
struct C565 {
  int R, G, B;
  bool operator==(const C565&) const = default;
};

// Red is the top five bits, so its shift leaves nothing to mask; 52005 splits into 25, 25 and 5.
C565 Split(uint16_t c) { return {c >> 11, (c >> 5) & 63, c & 31}; }

std::ostream& operator<<(std::ostream& os, const C565& c) {
  return os << "(" << c.R << ", " << c.G << ", " << c.B << ")";
}

// --- palette pipeline ---

struct PipelineCase {
  const char* name;
  PaletteEntry colour;
  std::function<void(TNimbraSheet&)> setUp;
  C565 expected;
};

// (200, 100, 40) is (25, 25, 5) in 5-6-5, grey (3*25 + 3*25 + 5) / 10 = 15.
const PaletteEntry kWarm{200, 100, 40, 0};
// (120, 60, 200) is (15, 15, 25), grey 11.
const PaletteEntry kCool{120, 60, 200, 0};

// Brightness and tone work both ways from 100: below it a channel shrinks towards 0, above it the
// channel moves towards its maximum. At 150 the warm colour goes half way: 25 + 6 / 2 = 28, 25 +
// 38 / 2 = 44 and 5 + 26 / 2 = 18. Fractions are cut, so 12.5 becomes 12.
TEST(NimbraSheetPalette, PipelineSteps) {
  // Saturation moves a channel towards or away from grey, with grey doubled for green: at 50,
  // green is 30 - 5 / 2 = 27.5, cut to 27. The excess above 100 counts twice: at 120 the cool
  // colour's blue is 11 + 14 * 1.4 = 30.6, so 30, and its green is 22 - 7 * 1.4 = 12.2, so 12.
  const PipelineCase cases[] = {
      {"neutral", kWarm, [](TNimbraSheet&) {}, {25, 25, 5}},
      {"brightness 200 is white", kWarm, [](TNimbraSheet& s) { s.Brightness = 200; }, {31, 63, 31}},
      {"brightness 0 is black", kWarm, [](TNimbraSheet& s) { s.Brightness = 0; }, {0, 0, 0}},
      {"brightness 150", kWarm, [](TNimbraSheet& s) { s.Brightness = 150; }, {28, 44, 18}},
      {"brightness 50", kWarm, [](TNimbraSheet& s) { s.Brightness = 50; }, {12, 12, 2}},
      {"brightness above 200 stays white", kWarm, [](TNimbraSheet& s) { s.Brightness = 300; }, {31, 63, 31}},
      {"brightness below 0 stays black", kWarm, [](TNimbraSheet& s) { s.Brightness = -40; }, {0, 0, 0}},
      {"tones 150 and 150 reach the full channel", kWarm,
       [](TNimbraSheet& s) {
         // The two controls add their distances from 100, so 50 and 50 make a tone of 200, where
         // the channel reaches its maximum of 31.
         s.ColorA.SetTone(150, 100, 100, 100, false);
         s.ColorB.SetTone(150, 100, 100, 100, false);
       },
       {31, 25, 5}},
      {"tones 50 and 50 remove the channel", kWarm,
       [](TNimbraSheet& s) {
         s.ColorA.SetTone(100, 50, 100, 100, false);
         s.ColorB.SetTone(100, 50, 100, 100, false);
       },
       {25, 0, 5}},
      {"tones above the clamp", kWarm,
       [](TNimbraSheet& s) {
         s.ColorA.SetTone(200, 0, 100, 100, false);
         s.ColorB.SetTone(200, 0, 100, 100, false);
       },
       {31, 0, 5}},
      {"tone 150 on one control", kWarm, [](TNimbraSheet& s) { s.ColorA.SetTone(150, 150, 150, 100, false); },
       {28, 44, 18}},
      {"tone 50 on one control", kWarm, [](TNimbraSheet& s) { s.ColorB.SetTone(50, 50, 50, 100, false); },
       {12, 12, 2}},
      {"saturation 0 is grey", kWarm, [](TNimbraSheet& s) { s.ColorA.SetTone(100, 100, 100, 0, false); },
       {15, 30, 15}},
      {"saturation 50", kWarm, [](TNimbraSheet& s) { s.ColorA.SetTone(100, 100, 100, 50, false); }, {20, 27, 10}},
      {"saturations 75 and 75 combine to 50", kWarm,
       [](TNimbraSheet& s) {
         // Distances from 100 add here too: 25 and 25 below make 50. Multiplying the two would
         // give 56.
         s.ColorA.SetTone(100, 100, 100, 75, false);
         s.ColorB.SetTone(100, 100, 100, 75, false);
       },
       {20, 27, 10}},
      {"saturation 120", kCool, [](TNimbraSheet& s) { s.ColorA.SetTone(100, 100, 100, 120, false); },
       {16, 12, 30}},
      {"saturation 150 clamps each channel", kWarm,
       [](TNimbraSheet& s) { s.ColorA.SetTone(100, 100, 100, 150, false); }, {31, 20, 0}},
      {"flash 32 is the flash colour, green doubled", kWarm,
       [](TNimbraSheet& s) { s.ColorA.SetFlash(10, 20, 5, 32, false); }, {10, 40, 5}},
      {"full white flash gives green 62", kCool, [](TNimbraSheet& s) { s.ColorB.SetFlash(31, 31, 31, 32, false); },
       {31, 62, 31}},
      {"flash strength 0 leaves the colour", kWarm, [](TNimbraSheet& s) { s.ColorA.SetFlash(31, 31, 31, 0, false); },
       {25, 25, 5}},
      {"flash above 32 acts as 32", kWarm, [](TNimbraSheet& s) { s.ColorA.SetFlash(31, 0, 0, 40, false); },
       {31, 0, 0}},
      {"flash colour beyond 5 bits cannot spill into green", kWarm,
       [](TNimbraSheet& s) { s.ColorA.SetFlash(255, 0, 0, 32, false); }, {31, 0, 0}},
      {"flash A before flash B", PaletteEntry{0, 0, 0, 0},
       [](TNimbraSheet& s) {
         // Flash A gives red 31 * 16 / 32 = 15, then flash B halves that to 7 and adds blue 15.
         // The other order would give red 15 and blue 7.
         s.ColorA.SetFlash(31, 0, 0, 16, false);
         s.ColorB.SetFlash(0, 0, 31, 16, false);
       },
       {7, 0, 15}},
      {"tone, then flash, then brightness", kWarm,
       [](TNimbraSheet& s) {
         // Tone gives (12, 12, 2). The half flash mixes in (31, 62, 31) and gives (21, 37, 16),
         // and brightness 50 halves that to (10, 18, 8). With brightness before the flash, red
         // would be 18.
         s.ColorA.SetToneAndFlash(50, 50, 50, 100, 31, 31, 31, 16, false);
         s.Brightness = 50;
       },
       {10, 18, 8}},
  };
  for (const PipelineCase& c : cases) {
    SCOPED_TRACE(c.name);
    TNimbraSheet sheet;
    sheet.Palette[7] = c.colour;
    c.setUp(sheet);
    // The setters above were told not to refresh and Brightness is assigned directly, so the
    // settings reach Palette565 through this call.
    sheet.UpdatePalette();
    EXPECT_EQ(Split(sheet.Palette565[7]), c.expected);
  }
}

TEST(NimbraSheetPalette, NeutralSettingsShiftEveryEntry) {
  TNimbraSheet sheet;
  for (int i = 0; i < 256; ++i) sheet.SetPaletteEntry(i, uint8_t(i), uint8_t(255 - i), uint8_t(i * 7));
  sheet.UpdatePalette();
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& p = sheet.Palette[i];
    ASSERT_EQ(sheet.Palette565[i], (p.Red >> 3) << 11 | (p.Green >> 2) << 5 | p.Blue >> 3) << "entry " << i;
  }
}

// The last argument asks for a refresh. A setter whose values equal the stored ones does nothing
// even when asked, so a change made without a refresh stays unseen until UpdatePalette or a later
// real change.
TEST(NimbraSheetPalette, SettersRefreshOnlyWhenAskedAndChanged) {
  TNimbraSheet sheet;
  sheet.SetPaletteEntry(1, 200, 100, 40);
  sheet.UpdatePalette();
  const uint16_t neutral = sheet.Palette565[1];

  sheet.ColorA.SetTone(50, 50, 50, 100, false);
  EXPECT_EQ(sheet.Palette565[1], neutral) << "no refresh without Update";
  sheet.ColorA.SetTone(50, 50, 50, 100, true);
  EXPECT_EQ(sheet.Palette565[1], neutral) << "unchanged values do nothing, not even a refresh";
  sheet.ColorA.SetTone(50, 50, 49, 100, true);
  EXPECT_EQ(Split(sheet.Palette565[1]), (C565{12, 12, 2}));

  sheet.ColorA.Reset(true);
  EXPECT_EQ(sheet.Palette565[1], neutral);
  EXPECT_EQ(sheet.ColorA.ToneR, 100);
  EXPECT_EQ(sheet.ColorA.Saturation, 100);
  EXPECT_EQ(sheet.ColorA.FlashStrength, 0);
}

// --- hue ---

TEST(NimbraSheetHue, RotateHue) {
  // Degrees are taken round the circle, so -840 is the same turn as -120 and 240. The 9 in the
  // fourth byte of a turned entry comes out as 0.
  struct Case {
    int32_t degrees;
    PaletteEntry in, out;
  } cases[] = {
      {120, {255, 0, 0, 9}, {0, 255, 0, 0}},
      {240, {255, 0, 0, 9}, {0, 0, 255, 0}},
      {-120, {255, 0, 0, 9}, {0, 0, 255, 0}},   // a turn below zero comes round
      {-840, {255, 0, 0, 9}, {0, 0, 255, 0}},
      {360, {0, 255, 0, 0}, {0, 255, 0, 0}},
      // Hue 30.1 + 60 rounds to 90: sector 1 with f 0.5, m = nearest(127.5) = 128 (ties to even).
      {60, {255, 128, 0, 0}, {127, 255, 0, 0}},
      {77, {90, 90, 90, 0}, {90, 90, 90, 0}},   // grey has no hue
      {45, {0, 0, 0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degrees);
    TNimbraSheet sheet;
    // Pure red would turn into another colour if entry 0 took part, and the 5 shows that its
    // fourth byte is left alone too.
    sheet.Palette[0] = {255, 0, 0, 5};
    sheet.Palette[1] = c.in;
    sheet.RotateHue(c.degrees);
    EXPECT_EQ(sheet.Palette[1], c.out);
    EXPECT_EQ(sheet.Palette[0], (PaletteEntry{255, 0, 0, 5})) << "entry 0 never changes";
    EXPECT_EQ(Split(sheet.Palette565[1]), (C565{c.out.Red >> 3, c.out.Green >> 2, c.out.Blue >> 3}));
  }
}

TEST(NimbraSheetHue, ZeroOnlyRefreshes) {
  TNimbraSheet sheet;
  sheet.Palette[3] = {255, 128, 0, 7};
  // A zero turn leaves the entry as it is, down to the 7 in its fourth byte, but Palette565 is
  // still brought up to date.
  sheet.RotateHue(0);
  EXPECT_EQ(sheet.Palette[3], (PaletteEntry{255, 128, 0, 7}));
  EXPECT_EQ(Split(sheet.Palette565[3]), (C565{31, 32, 0}));
}

// --- pixels ---

IndexedBitmap Picture(int32_t w, int32_t h) {
  // Pixels start at 1, so in a small picture a 0 in a result means a pixel that was not copied.
  // Beyond 255 pixels the numbers wrap. No two palette entries are alike, so a mixed-up index
  // shows.
  IndexedBitmap b;
  b.Width = w;
  b.Height = h;
  b.Pixels.resize(static_cast<size_t>(w) * h);
  for (int32_t i = 0; i < w * h; ++i) b.Pixels[i] = static_cast<uint8_t>(i + 1);
  for (int i = 0; i < 256; ++i) b.Palette[i] = {uint8_t(i), uint8_t(i / 2), uint8_t(255 - i), 0};
  return b;
}

TEST(NimbraSheetLoad, FromBitmap) {
  const IndexedBitmap picture = Picture(5, 4);  // pixel (x, y) = 1 + 5y + x
  struct Case {
    const char* name;
    bool autoSize;
    int32_t w, h;
    Point origin;
    std::vector<uint8_t> expected;  // the sheet's pixels afterwards
  } cases[] = {
      {"auto size takes the picture", true, 2, 2, {0, 0},
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
      {"a smaller sheet takes its part", false, 2, 2, {2, 1}, {8, 9, 13, 14}},
      {"a larger sheet keeps zeros", false, 3, 3, {3, 2}, {14, 15, 0, 19, 20, 0, 0, 0, 0}},
      {"an origin beyond the picture copies nothing", false, 2, 1, {9, 9}, {0, 0}},
      {"an origin before the picture reads only what exists", false, 3, 2, {-1, -1}, {0, 0, 0, 0, 1, 2}},
  };
  // The origin is the picture point that lands at the sheet's top left: with (2, 1) the first
  // pixel is 1 + 5 * 1 + 2 = 8. Sheet pixels that fall outside the picture, on whichever side,
  // stay 0.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNimbraSheet sheet;
    sheet.AutoSize = c.autoSize;
    sheet.SetSize(c.w, c.h);
    sheet.LoadFromBitmap(picture, c.origin);
    EXPECT_EQ(sheet.Pixels, c.expected);
    EXPECT_EQ(sheet.Palette[200], (PaletteEntry{200, 100, 55, 0}));
    EXPECT_EQ(Split(sheet.Palette565[200]), (C565{25, 25, 6})) << "the palette is refreshed";
  }
}

TEST(NimbraSheetLoad, RefusesPicturesThatAreNotEightBit) {
  IndexedBitmap picture = Picture(2, 2);
  picture.Bits = 24;
  picture.Pixels.resize(12);
  TNimbraSheet sheet;
  try {
    sheet.LoadFromBitmap(picture);
    FAIL() << "no error";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.Message(), Text(TextId::InvalidImageFormat));
  }
  // A bitmap whose pixels fall short of its size is refused, never read past its end.
  IndexedBitmap shortPicture = Picture(4, 4);
  shortPicture.Pixels.resize(5);
  // With AutoSize the sheet would take the full 4x4, which is 16 pixels, while the bitmap holds 5.
  sheet.AutoSize = true;
  EXPECT_THROW(sheet.LoadFromBitmap(shortPicture), EInvalidGraphic);
}

TEST(NimbraSheetLoad, FilesAndFailures) {
  const auto dir = test::FreshTempDir("nimbra_sheet_load");
  const auto good = dir / "good.xyz";
  {
    const std::vector<uint8_t> bytes = WriteXyzImage(Picture(3, 2));
    FILE* f = std::fopen(good.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
  }
  const auto garbage = dir / "garbage.png";
  {
    FILE* f = std::fopen(garbage.c_str(), "wb");
    std::fputs("\x89PNG nonsense", f);
    std::fclose(f);
  }

  TNimbraSheet sheet;
  sheet.AutoSize = true;
  sheet.LoadFromFile(good.string(), true);
  EXPECT_EQ(sheet.Width, 3);
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>{1, 2, 3, 4, 5, 6}));

  const std::string failing[] = {(dir / "missing.png").string(), garbage.string()};
  for (const std::string& name : failing) {
    SCOPED_TRACE(name);
    // The good picture is loaded again before each failure, so leftovers of it would be seen. With
    // the flag false a failure keeps the 3x2 size and blanks pixels and palette; with true it
    // throws.
    sheet.LoadFromFile(good.string(), true);
    sheet.LoadFromFile(name, false);
    EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>(6, 0))) << "no pixels of the old picture";
    EXPECT_EQ(sheet.Palette[5], PaletteEntry{}) << "black palette";
    EXPECT_EQ(sheet.Palette565[5], 0);
    EXPECT_THROW(sheet.LoadFromFile(name, true), Exception);
  }

  sheet.LoadFromFile(good.string(), true);
  sheet.LoadFromFileAt("", {}, true);
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>(6, 0))) << "an empty name clears";

  TNimbraSheet origin;
  origin.SetSize(2, 1);
  origin.LoadFromFileAt(good.string(), {1, 1}, true);
  EXPECT_EQ(origin.Pixels, (std::vector<uint8_t>{5, 6}));
}

TEST(NimbraSheetLoad, FromXyzData) {
  const std::vector<uint8_t> bytes = WriteXyzImage(Picture(2, 2));
  TNimbraSheet sheet;
  sheet.AutoSize = true;
  sheet.LoadFromXyzData(bytes.data(), bytes.size(), true);
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>{1, 2, 3, 4}));
  EXPECT_EQ(sheet.Palette[9], (PaletteEntry{9, 4, 246, 0}));

  // Six bytes are too few for the picture, so the result is the same as for a damaged file.
  sheet.LoadFromXyzData(bytes.data(), 6, false);
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>(4, 0)));
  EXPECT_THROW(sheet.LoadFromXyzData(bytes.data(), 6, true), Exception);
}

// SetSize keeps everything when the size is unchanged. A new size zeroes the pixels even when
// their number stays 6, but leaves the palette; a negative width gives an empty sheet. Clear keeps
// the size and blanks pixels and palette, while FreeImage drops the size as well.
TEST(NimbraSheet, SizeClearAndFree) {
  TNimbraSheet sheet;
  sheet.SetSize(3, 2);
  ASSERT_EQ(sheet.Pixels.size(), 6u);
  sheet.Pixels[4] = 9;
  sheet.Palette[2] = {1, 2, 3, 4};
  sheet.SetSize(3, 2);
  EXPECT_EQ(sheet.Pixels[4], 9) << "the same size keeps the pixels";
  sheet.SetSize(2, 3);
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>(6, 0)));
  EXPECT_EQ(sheet.Palette[2], (PaletteEntry{1, 2, 3, 4})) << "a new size keeps the palette";
  sheet.SetSize(-5, 4);
  EXPECT_EQ(sheet.Width, 0);
  EXPECT_TRUE(sheet.Pixels.empty());

  sheet.SetSize(2, 2);
  sheet.Pixels = {1, 2, 3, 4};
  sheet.UpdatePalette();
  sheet.Clear();
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>(4, 0)));
  EXPECT_EQ(sheet.Palette[2], PaletteEntry{});
  EXPECT_EQ(sheet.BoundsRect(), (Rect{0, 0, 2, 2}));
  sheet.FreeImage();
  EXPECT_EQ(sheet.Width, 0);
  EXPECT_EQ(sheet.Height, 0);
  EXPECT_TRUE(sheet.Pixels.empty());
}

TEST(NimbraSheet, MirrorHorizontal) {
  TNimbraSheet sheet;
  sheet.SetSize(3, 2);
  sheet.Pixels = {1, 2, 3, 4, 5, 6};
  sheet.MirrorHorizontal();
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>{3, 2, 1, 6, 5, 4}));
}

// Right and bottom edges are exclusive. SameArea compares after both areas are cut to the sheet:
// (-2, 0, 2, 1) becomes (0, 0, 2, 1) and so has the size of its partner. Index 0 counts as empty,
// so an area with both kinds, such as 0, 0, 5, is neither empty nor opaque.
TEST(NimbraSheet, AreaTests) {
  TNimbraSheet sheet;
  sheet.SetSize(4, 3);
  sheet.Pixels = {1, 2, 1, 2,
                  3, 4, 3, 4,
                  0, 0, 5, 0};
  struct Case {
    Rect a, b;
    bool same;
  } same[] = {
      {{0, 0, 2, 2}, {2, 0, 4, 2}, true},
      {{0, 0, 2, 2}, {1, 0, 3, 2}, false},
      {{0, 0, 2, 2}, {2, 0, 4, 3}, false},   // other size
      {{1, 1, 1, 3}, {3, 0, 3, 2}, true},    // two empty areas of one size
      {{0, 0, 4, 3}, {0, 0, 4, 3}, true},
      {{-2, 0, 2, 1}, {2, 0, 4, 1}, true},   // cut to the sheet first
  };
  for (const Case& c : same) {
    EXPECT_EQ(sheet.SameArea(c.a, c.b), c.same) << c.a.Left << "," << c.a.Top << " / " << c.b.Left << "," << c.b.Top;
  }
  struct Fill {
    Rect r;
    bool empty, opaque;
  } fills[] = {
      {{0, 0, 4, 2}, false, true},
      {{0, 2, 2, 3}, true, false},
      {{0, 2, 3, 3}, false, false},
      {{2, 2, 2, 3}, true, true},     // an empty area is both
      {{-5, 2, 2, 9}, true, false},   // cut to the sheet
      {{9, 9, 20, 20}, true, true},
  };
  for (const Fill& f : fills) {
    SCOPED_TRACE(testing::Message() << f.r.Left << "," << f.r.Top << "," << f.r.Right << "," << f.r.Bottom);
    EXPECT_EQ(sheet.IsAreaEmpty(f.r), f.empty);
    EXPECT_EQ(sheet.IsAreaOpaque(f.r), f.opaque);
  }
}

TEST(NimbraSheet, FillRectIsClipped) {
  TNimbraSheet sheet;
  sheet.SetSize(3, 3);
  sheet.FillRect({-4, 1, 2, 99}, 7);
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>{0, 0, 0, 7, 7, 0, 7, 7, 0}));
  sheet.FillRect({2, 2, 1, 3}, 9);  // reversed: nothing
  EXPECT_EQ(sheet.Pixels[8], 0);
}

// When the source area is cut, the target point moves along with it: an area starting at -1 loses
// one column, so source column 0 lands at x 1 and the 8 at x 0 remains. In the same way a target
// of (-1, -1) begins with source pixel (1, 1), which is 3.
TEST(NimbraSheet, DrawCopiesIndexesClipped) {
  TNimbraSheet source;
  source.SetSize(3, 2);
  source.Pixels = {1, 0, 2,
                   0, 3, 4};
  source.Palette[1] = {9, 9, 9, 0};
  struct Case {
    const char* name;
    int32_t x, y;
    Rect sourceRect;
    bool transparent;
    std::vector<uint8_t> expected;  // a 4x3 sheet filled with 8 beforehand
  } cases[] = {
      {"opaque", 1, 1, {0, 0, 3, 2}, false, {8, 8, 8, 8, 8, 1, 0, 2, 8, 0, 3, 4}},
      {"transparent skips index 0", 1, 1, {0, 0, 3, 2}, true, {8, 8, 8, 8, 8, 1, 8, 2, 8, 8, 3, 4}},
      {"cut at the left and top", -1, -1, {0, 0, 3, 2}, false, {3, 4, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8}},
      {"cut at the right and bottom", 2, 2, {0, 0, 3, 2}, false, {8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 1, 0}},
      {"source area beyond the source", 0, 0, {-1, 1, 5, 9}, false, {8, 0, 3, 4, 8, 8, 8, 8, 8, 8, 8, 8}},
      {"empty source area", 0, 0, {2, 0, 2, 2}, false, std::vector<uint8_t>(12, 8)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TNimbraSheet target;
    target.SetSize(4, 3);
    target.FillRect(target.BoundsRect(), 8);
    source.Transparent = c.transparent;
    target.Draw(c.x, c.y, source, c.sourceRect);
    EXPECT_EQ(target.Pixels, c.expected);
    EXPECT_EQ(target.Palette[1], PaletteEntry{}) << "no palette is copied";
  }
}

// A plain left-to-right copy in place would read pixels it had just written and fill the first row
// with 1, so the old values have to be kept until they are read.
TEST(NimbraSheet, DrawOntoItselfReadsTheOldPixels) {
  TNimbraSheet sheet;
  sheet.SetSize(4, 2);
  sheet.Pixels = {1, 2, 3, 4, 5, 6, 7, 8};
  sheet.Draw(1, 0, sheet, {0, 0, 3, 2});
  EXPECT_EQ(sheet.Pixels, (std::vector<uint8_t>{1, 1, 2, 3, 5, 5, 6, 7}));
}

// 256 steps make a full turn, so 64 is a quarter. The comparison is exact, so the tables must hold
// what this very expression gives in double; a rearranged formula could differ in the last bit.
TEST(NimbraSheet, SineTables) {
  for (int i = 0; i < 256; ++i) {
    EXPECT_EQ(FastSin(uint8_t(i)), std::sin(i * std::numbers::pi / 128));
    EXPECT_EQ(FastCos(uint8_t(i)), std::cos(i * std::numbers::pi / 128));
  }
  EXPECT_EQ(FastSin(64), 1.0);
  EXPECT_EQ(FastCos(128), -1.0);
}

}  // namespace
}  // namespace golvin
