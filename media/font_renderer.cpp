/*
 * Turns CP932 characters into 12 x 12 ink masks. Glyph picks a face, has Cp932ToJis turn a
 * double-byte character into its JIS code, and lets Render draw it through FreeType; when that
 * fails, the fallback face is tried by Unicode code point. The mask then stays in cache_, so later
 * calls for the same key skip FreeType. A font that did not open is a null face, which Render
 * answers with false, so its characters come out blank unless another face has them.
 */
#include "media/font_renderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <string_view>

#include "platform/cp932.h"

namespace golvin {
namespace {

constexpr const char* kFontFolder = "/usr/share/fonts/X11/misc/";

// Indexes into Faces::face. The constructor's paths array must keep this order, and the value is
// also part of Glyph's cache key.
enum Face { kGothic, kMincho, kHalfWidth, kFallback, kLatin, kFaceCount };

// The first Unicode code point of a UTF-8 string; 0 when there is none.
uint32_t FirstCodePoint(std::string_view s) {
  if (s.empty()) return 0;
  const auto b = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  if (b(0) < 0x80) return b(0);
  if ((b(0) & 0xE0) == 0xC0 && s.size() >= 2) return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
  if ((b(0) & 0xF0) == 0xE0 && s.size() >= 3) {
    // E3 81 82 gives 0x3000 | 0x40 | 0x02 = 0x3042. Longer sequences give 0, which Render refuses.
    return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
  }
  return 0;
}

}  // namespace

struct FontRenderer::Faces {
  FT_Library library = nullptr;
  FT_Face face[kFaceCount] = {};
};

FontRenderer& FontRenderer::Shared() {
  static FontRenderer shared(std::string(kFontFolder) + "shnmk12.pcf.gz",
                             std::string(kFontFolder) + "shnmk12min.pcf.gz",
                             std::string(kFontFolder) + "shnm6x12r.pcf.gz",
                             std::string(kFontFolder) + "b12.pcf.gz",
                             std::string(kFontFolder) + "shnm6x12a.pcf.gz");
  return shared;
}

FontRenderer::FontRenderer(const std::string& gothicPath, const std::string& minchoPath,
                           const std::string& halfWidthPath, const std::string& fallbackPath,
                           const std::string& latinPath)
    : faces_(std::make_unique<Faces>()) {
  if (FT_Init_FreeType(&faces_->library) != 0) {
    faces_->library = nullptr;
    return;
  }
  const std::string* paths[kFaceCount] = {&gothicPath, &minchoPath, &halfWidthPath, &fallbackPath, &latinPath};
  for (int i = 0; i < kFaceCount; ++i) {
    FT_Face face = nullptr;
    if (paths[i]->empty() || FT_New_Face(faces_->library, paths[i]->c_str(), 0, &face) != 0) continue;
    // Bitmap fonts: take the first strike; JIS-encoded fonts keep their codes in their only
    // charmap, which FreeType does not select by itself.
    if (face->num_fixed_sizes > 0) FT_Select_Size(face, 0);
    // The fallback is asked by Unicode code point and the Latin face by ASCII code, so both keep
    // the charmap FreeType chose.
    if (i != kFallback && i != kLatin && face->charmap == nullptr && face->num_charmaps > 0) {
      FT_Set_Charmap(face, face->charmaps[0]);
    }
    faces_->face[i] = face;
  }
}

FontRenderer::~FontRenderer() {
  // Faces go before the library: FT_Done_FreeType frees the faces still open, and their handles
  // would then dangle.
  for (FT_Face face : faces_->face) {
    if (face) FT_Done_Face(face);
  }
  if (faces_->library) FT_Done_FreeType(faces_->library);
}

uint16_t FontRenderer::Cp932ToJis(uint8_t lead, uint8_t trail) {
  if (!IsCp932LeadByte(lead) || trail < 0x40 || trail == 0x7F || trail > 0xFC) return 0;
  int row = lead >= 0xE0 ? lead - 0xC1 : lead - 0x81;  // 0xE0 continues after 0x9F
  // Each lead byte covers two JIS rows; trail bytes from 0x9F up belong to the second. 0x88 0x9F:
  // 7 * 2 + 0x21 = 0x2F, then row 0x30 and column 0x9F - 0x7E = 0x21, so 0x3021.
  row = row * 2 + 0x21;
  int column;
  if (trail >= 0x9F) {
    ++row;
    column = trail - 0x7E;
  } else {
    // Trail bytes skip 0x7F, so the offset grows by one after it: 0x7E gives column 0x5F and 0x80
    // gives 0x60.
    column = trail - (trail >= 0x80 ? 0x20 : 0x1F);
  }
  if (row > 0x7E) return 0;  // the user and vendor areas beyond JIS X 0208
  return static_cast<uint16_t>(row << 8 | column);
}

bool FontRenderer::Render(int face, uint32_t code, GlyphMask& mask) {
  FT_Face f = faces_->face[face];
  if (!f || code == 0) return false;
  const FT_UInt index = FT_Get_Char_Index(f, code);
  if (index == 0) return false;
  if (FT_Load_Glyph(f, index, FT_LOAD_RENDER | FT_LOAD_TARGET_MONO) != 0) return false;
  const FT_GlyphSlot slot = f->glyph;
  const FT_Bitmap& bitmap = slot->bitmap;
  // The cell's top is the font's ascent above the base line.
  const int ascent = static_cast<int>(f->size->metrics.ascender >> 6);
  // bitmap_top counts upwards from the base line, while mask rows count downwards: ascent 10 and
  // bitmap_top 9 start the glyph in row 1. Ink outside the cell is dropped.
  const int top = ascent - slot->bitmap_top;
  const int left = slot->bitmap_left;
  for (unsigned row = 0; row < bitmap.rows; ++row) {
    const int y = top + static_cast<int>(row);
    if (y < 0 || y >= 12) continue;
    const unsigned char* line = bitmap.buffer + static_cast<ptrdiff_t>(row) * bitmap.pitch;
    for (unsigned col = 0; col < bitmap.width; ++col) {
      const int x = left + static_cast<int>(col);
      if (x < 0 || x >= 12) continue;
      const bool ink = bitmap.pixel_mode == FT_PIXEL_MODE_MONO ? (line[col >> 3] >> (7 - (col & 7))) & 1
                                                               : line[col] >= 128;
      if (ink) mask[static_cast<size_t>(y) * 12 + x] = 1;
    }
  }
  return true;
}

const GlyphMask& FontRenderer::Glyph(int32_t fontKind, uint8_t first, uint8_t second,
                                     bool doubleByte) {
  const int face = doubleByte ? (fontKind != 0 ? kMincho : kGothic) : kHalfWidth;
  // The face keeps gothic and mincho glyphs apart. A single byte ignores second, so a stray value
  // there cannot make a duplicate entry.
  const uint32_t key = static_cast<uint32_t>(face) << 16 | static_cast<uint32_t>(first) << 8 |
                       (doubleByte ? second : 0);
  auto found = cache_.find(key);
  if (found != cache_.end()) return found->second;
  GlyphMask mask{};
  if (doubleByte) {
    if (!Render(face, Cp932ToJis(first, second), mask)) {
      const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
      mask = {};
      Render(kFallback, FirstCodePoint(Cp932ToUtf8(std::string_view(bytes, 2))), mask);
    }
  } else if (first == 0x7E) {
    // The code page's 0x7E is a tilde; the JIS set has an overline there.
    if (!Render(kLatin, first, mask)) Render(face, first, mask);
  } else if ((first >= 0x21 && first <= 0x7D) || (first >= 0xA1 && first <= 0xDF)) {
    // JIS X 0201 codes are the single bytes themselves (0x5C is the yen sign).
    Render(face, first, mask);
  }
  // Blank masks are cached too. The returned reference outlives later insertions, because
  // unordered_map does not move its elements when it grows.
  return cache_.emplace(key, mask).first->second;
}

}  // namespace golvin
