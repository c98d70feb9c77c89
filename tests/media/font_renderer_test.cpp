#include <gtest/gtest.h>

#include "media/font_renderer.h"

namespace golvin {
namespace {

TEST(FontRenderer, Cp932ToJis) {
  struct Case {
    uint8_t lead, trail;
    uint16_t jis;
  } cases[] = {
      {0x81, 0x40, 0x2121},  // ideographic space
      {0x82, 0xA0, 0x2422},  // hiragana a
      {0x88, 0x9F, 0x3021},  // first level-1 kanji
      {0x9F, 0xFC, 0x5E7E},  // last cell before the jump of the lead bytes
      {0xE0, 0x40, 0x5F21},  // first cell after it
      {0xEA, 0xA4, 0x7426},  // last kanji
      {0x87, 0x40, 0x2D21},  // a circled number: row 13
      {0x81, 0x7F, 0},       // 0x7F is never a trail byte
      {0x81, 0x30, 0},
      {0xF0, 0x40, 0},       // user area: no JIS code
      {0xA1, 0x40, 0},       // not a lead byte
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FontRenderer::Cp932ToJis(c.lead, c.trail), c.jis) << std::hex << int{c.lead} << int{c.trail};
  }
}

bool Blank(const GlyphMask& mask) {
  for (uint8_t bit : mask) {
    if (bit) return false;
  }
  return true;
}

TEST(FontRenderer, MissingFontFilesGiveBlankGlyphs) {
  FontRenderer fonts("/nonexistent/a.pcf.gz", "", "/nonexistent/b.pcf.gz", "/nonexistent/c.pcf.gz");
  EXPECT_TRUE(Blank(fonts.Glyph(0, 'A', 0, false)));
  EXPECT_TRUE(Blank(fonts.Glyph(1, 0x88, 0x9F, true)));
}

TEST(FontRenderer, SystemFontsDrawOneBitGlyphsInTheCell) {
  FontRenderer& fonts = FontRenderer::Shared();
  const GlyphMask& a = fonts.Glyph(0, 'A', 0, false);
  const GlyphMask& kanji = fonts.Glyph(0, 0x88, 0x9F, true);
  // Many kanji look alike in both faces at this size; hiragana "a" does not.
  const GlyphMask& gothicA = fonts.Glyph(0, 0x82, 0xA0, true);
  const GlyphMask& minchoA = fonts.Glyph(1, 0x82, 0xA0, true);
  EXPECT_FALSE(Blank(a));
  EXPECT_FALSE(Blank(kanji));
  EXPECT_NE(gothicA, minchoA);
  // A half-width glyph stays in the left six columns.
  for (int y = 0; y < 12; ++y) {
    for (int x = 6; x < 12; ++x) EXPECT_EQ(a[y * 12 + x], 0) << x << "," << y;
  }
  for (uint8_t bit : kanji) EXPECT_LE(bit, 1);
  EXPECT_TRUE(Blank(fonts.Glyph(0, ' ', 0, false)));
  EXPECT_TRUE(Blank(fonts.Glyph(0, 0x07, 0, false)));  // control bytes draw nothing
}

// Game texts show byte 0x5C as the yen sign but byte 0x7E as a tilde, not the overline of the
// half-width JIS set.
TEST(FontRenderer, TildeAndYenSign) {
  FontRenderer& fonts = FontRenderer::Shared();
  const GlyphMask& tilde = fonts.Glyph(0, 0x7E, 0, false);
  const GlyphMask& yen = fonts.Glyph(0, 0x5C, 0, false);
  int tildeRows = 0, tildeInkTop = 0;
  for (int y = 0; y < 12; ++y) {
    int ink = 0;
    for (int x = 0; x < 12; ++x) ink += tilde[y * 12 + x];
    tildeRows += ink > 0;
    if (y < 2) tildeInkTop += ink;
  }
  EXPECT_EQ(tildeInkTop, 0) << "an overline";
  EXPECT_GE(tildeRows, 2) << "a tilde waves over more than one row";
  // The yen sign stands upright: each row is the same mirrored about its middle column.
  int yenInk = 0;
  for (int y = 0; y < 12; ++y) {
    for (int x = 0; x < 5; ++x) {
      EXPECT_EQ(yen[y * 12 + x], yen[y * 12 + 4 - x]) << x << "," << y;
      yenInk += yen[y * 12 + x];
    }
  }
  EXPECT_GT(yenInk, 0);
}

}  // namespace
}  // namespace golvin
