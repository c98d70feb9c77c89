#pragma once
// The 12-pixel text font: Japanese bitmap fonts of the system read through FreeType, one bit deep,
// looked up by JIS code. Characters the fonts lack, and fonts that are not installed, give blank
// glyphs.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace golvin {

// A 12 x 12 glyph cell, rows top-down; 1 where the glyph has ink.
using GlyphMask = std::array<uint8_t, 144>;

class FontRenderer {
 public:
  // The fonts of the system, opened on first use.
  static FontRenderer& Shared();
  // Fonts from these files; an empty or missing path leaves that font out. latinPath gives the
  // tilde, which the half-width JIS font draws as an overline.
  FontRenderer(const std::string& gothicPath, const std::string& minchoPath,
               const std::string& halfWidthPath, const std::string& fallbackPath,
               const std::string& latinPath = std::string());
  ~FontRenderer();
  FontRenderer(const FontRenderer&) = delete;
  FontRenderer& operator=(const FontRenderer&) = delete;

  // The glyph of one CP932 character (one byte, or lead and trail byte) as drawn at (0, 0) of a
  // 12 x 12 cell. fontKind 0 is the gothic face, any other the mincho face.
  const GlyphMask& Glyph(int32_t fontKind, uint8_t first, uint8_t second, bool doubleByte);

  // JIS X 0208 code (row and column 0x21-0x7E each) of a CP932 double-byte character; 0 when it
  // has none.
  static uint16_t Cp932ToJis(uint8_t lead, uint8_t trail);

 private:
  struct Faces;
  bool Render(int face, uint32_t code, GlyphMask& mask);
  std::unique_ptr<Faces> faces_;
  std::unordered_map<uint32_t, GlyphMask> cache_;
};

}  // namespace golvin
