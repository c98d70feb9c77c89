#pragma once
// The inner loops of every sheet draw onto a board: palette lookup, index-0 skip and opacity
// blending. The mode is chosen once per row; the loops run without a branch per pixel.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

#include "media/nimbra_sheet.h"

namespace golvin {

static_assert(std::endian::native == std::endian::little, "board words assume little-endian pixels");

// The board takes the colours where the index is not 0.
void MergePixels(uint16_t* dst, const uint16_t* colours, const uint8_t* src, int32_t n);

// out = per channel (source * a + board * b) >> 8 with a + b = 257; out may be source or board.
void MixPixels(uint16_t* out, const uint16_t* src, const uint16_t* board, uint16_t a, uint16_t b, int32_t n);

// One pixel of MixPixels; every sum fits 16 bits (63 * 257 at most).
inline uint16_t MixPixel(uint32_t s, uint32_t d, uint32_t a, uint32_t b) {
  const uint32_t r = ((s >> 11) * a + (d >> 11) * b) >> 8;
  const uint32_t g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * b) >> 8;
  const uint32_t bl = ((s & 31) * a + (d & 31) * b) >> 8;
  return static_cast<uint16_t>(r << 11 | g << 5 | bl);
}

class RowPainter {
 public:
  explicit RowPainter(const TNimbraSheet& sheet) : RowPainter(sheet, sheet.Transparent) {}
  // transparent false for pixels known to hold no index 0: the same picture without the mask.
  RowPainter(const TNimbraSheet& sheet, bool transparent)
      : palette_(sheet.Palette565.data()), transparent_(transparent) {
    // A negative opacity (from a transparency above 100) draws nothing, like opacity 0.
    const int32_t opacity = sheet.Opacity;
    nothing_ = opacity <= 0;
    blend_ = opacity < 255;
    sourceWeight_ = static_cast<uint16_t>(std::clamp(opacity + 1, 0, 256));
    boardWeight_ = static_cast<uint16_t>(std::clamp(256 - opacity, 0, 256));
  }

  // Opacity 0 or below leaves the board as it is.
  bool Nothing() const { return nothing_; }
  // Whether a painted row depends on what the board held (index 0 skipped, or blending).
  bool ReadsBoard() const { return blend_ || transparent_; }

  // n pixels from consecutive sheet indexes.
  void Row(uint16_t* dst, const uint8_t* src, int32_t n) const {
    if (!blend_) {
      if (transparent_) {
        LookupMasked(dst, src, n);
      } else {
        Lookup(dst, src, palette_, n);
      }
      return;
    }
    // Without the chunk buffer's frame: a rain drop's rows are many and short.
    if (transparent_ && n < kShortRow) {
      MixShown(dst, src, n);
      return;
    }
    for (int32_t start = 0; start < n; start += kChunk) {
      Chunk(dst + start, src + start, std::min(kChunk, n - start));
    }
  }

  // n pixels whose colours were looked up before (from a sheet's colour cache); src holds their
  // indexes for the index-0 skip.
  void RowColours(uint16_t* dst, const uint16_t* colours, const uint8_t* src, int32_t n) const {
    if (!blend_) {
      if (transparent_) {
        Merge(dst, colours, src, n);
      } else {
        std::memcpy(dst, colours, static_cast<size_t>(n) * 2);
      }
      return;
    }
    if (!transparent_) {
      Mix(dst, colours, dst, n);
      return;
    }
    uint16_t mixed[kChunk];
    for (int32_t start = 0; start < n; start += kChunk) {
      const int32_t count = std::min(kChunk, n - start);
      Mix(mixed, colours + start, dst + start, count);
      Merge(dst + start, mixed, src + start, count);
    }
  }

  // Consecutive indexes, eight at a time: all eight are read before the board is written (a store
  // could otherwise alias the sheet's bytes and force a reload per pixel), and the eight colours
  // go out as one 16-byte store, which a later 16-byte load of the same pixels can take over.
  static void Lookup(uint16_t* dst, const uint8_t* src, const uint16_t* palette, int32_t n) {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
      const uint8_t p0 = src[i], p1 = src[i + 1], p2 = src[i + 2], p3 = src[i + 3];
      const uint8_t p4 = src[i + 4], p5 = src[i + 5], p6 = src[i + 6], p7 = src[i + 7];
      const uint16_t out[8] = {palette[p0], palette[p1], palette[p2], palette[p3],
                               palette[p4], palette[p5], palette[p6], palette[p7]};
      std::memcpy(dst + i, out, 16);
    }
    for (; i < n; ++i) dst[i] = palette[src[i]];
  }

  // n pixels whose sheet columns come from a table into one sheet row.
  void RowIndexed(uint16_t* dst, const uint8_t* srcRow, const int32_t* cols, int32_t n) const {
    if (!blend_ && !transparent_) {
      LookupIndexed(dst, srcRow, cols, n);
      return;
    }
    uint8_t indexes[kChunk];
    for (int32_t start = 0; start < n; start += kChunk) {
      const int32_t count = std::min(kChunk, n - start);
      for (int32_t i = 0; i < count; ++i) indexes[i] = srcRow[cols[start + i]];
      if (blend_) {
        Chunk(dst + start, indexes, count);
      } else {
        LookupMasked(dst + start, indexes, count);
      }
    }
  }

 private:
  using U8x16 = uint8_t __attribute__((vector_size(16)));
  using U16x8 = uint16_t __attribute__((vector_size(16)));
  using U64x2 = uint64_t __attribute__((vector_size(16)));

  // Four board pixels as one word, first pixel in the low bits (the board's byte order).
  static uint64_t Quad(uint64_t a, uint64_t b, uint64_t c, uint64_t d) { return a | b << 16 | c << 32 | d << 48; }

  static constexpr int32_t kChunk = 256;
  // MixPixels' vector step; shorter rows go pixel by pixel there anyway.
  static constexpr int32_t kShortRow = 16;

  void LookupIndexed(uint16_t* dst, const uint8_t* srcRow, const int32_t* cols, int32_t n) const {
    int32_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const uint64_t q = Quad(palette_[srcRow[cols[i]]], palette_[srcRow[cols[i + 1]]],
                              palette_[srcRow[cols[i + 2]]], palette_[srcRow[cols[i + 3]]]);
      std::memcpy(dst + i, &q, 8);
    }
    for (; i < n; ++i) dst[i] = palette_[srcRow[cols[i]]];
  }

  // Like Lookup, but where the index is 0 the board keeps its pixel: eight colours and the
  // board's eight pixels are merged as vectors, without a branch per pixel.
  void LookupMasked(uint16_t* dst, const uint8_t* src, int32_t n) const {
    int32_t i = 0;
    for (; i + 8 <= n; i += 8) {
      uint64_t word;
      std::memcpy(&word, src + i, 8);
      if (word == 0) continue;  // wholly transparent runs cost next to nothing
      const uint8_t p0 = src[i], p1 = src[i + 1], p2 = src[i + 2], p3 = src[i + 3];
      const uint8_t p4 = src[i + 4], p5 = src[i + 5], p6 = src[i + 6], p7 = src[i + 7];
      const U64x2 quads = {Quad(palette_[p0], palette_[p1], palette_[p2], palette_[p3]),
                           Quad(palette_[p4], palette_[p5], palette_[p6], palette_[p7])};
      U16x8 board;
      std::memcpy(&board, dst + i, 16);
      const U16x8 out = Select(reinterpret_cast<U16x8>(quads), board, word);
      std::memcpy(dst + i, &out, 16);
    }
    for (; i < n; ++i) {
      if (src[i] != 0) dst[i] = palette_[src[i]];
    }
  }

  // Lane by lane: colour where the index (byte k of the word) is not 0, else the board's pixel.
  static U16x8 Select(U16x8 colours, U16x8 board, uint64_t indexes) {
    const U64x2 word = {indexes, 0};  // in a register: a memory round trip would stall
    const U8x16 bytes = reinterpret_cast<U8x16>(word);
    const U8x16 zero = reinterpret_cast<U8x16>(bytes == 0);
    const U16x8 keep =
        reinterpret_cast<U16x8>(__builtin_shufflevector(zero, zero, 0, 0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7));
    return (colours & ~keep) | (board & keep);
  }

  // Up to kChunk blended pixels: the colours are looked up into a buffer, mixed with the board,
  // and then put where the index is not 0 (with Transparent), each step eight pixels a vector.
  void Chunk(uint16_t* dst, const uint8_t* src, int32_t n) const {
    if (transparent_ && n < kShortRow) {
      MixShown(dst, src, n);
      return;
    }
    uint16_t colours[kChunk];
    Lookup(colours, src, palette_, n);
    Mix(transparent_ ? colours : dst, colours, dst, n);
    if (transparent_) Merge(dst, colours, src, n);
  }

  // Rows shorter than one vector step (rain drops, thin glyph rows) are mostly index 0: mixing
  // only the shown pixels is the same picture at a fraction of the work.
  void MixShown(uint16_t* dst, const uint8_t* src, int32_t n) const {
    for (int32_t i = 0; i < n; ++i) {
      if (src[i] != 0) dst[i] = MixPixel(palette_[src[i]], dst[i], sourceWeight_, boardWeight_);
    }
  }

  static void Merge(uint16_t* dst, const uint16_t* colours, const uint8_t* src, int32_t n) {
    MergePixels(dst, colours, src, n);
  }

  void Mix(uint16_t* out, const uint16_t* src, const uint16_t* board, int32_t n) const {
    MixPixels(out, src, board, sourceWeight_, boardWeight_, n);
  }

  const uint16_t* palette_;
  bool transparent_;
  bool nothing_ = false;
  bool blend_ = false;
  uint16_t sourceWeight_ = 256;
  uint16_t boardWeight_ = 0;
};

}  // namespace golvin
