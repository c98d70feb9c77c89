#pragma once
// The inner loops of every sheet draw onto a board: palette lookup, index-0 skip and opacity
// blending. The mode is chosen once per call; rows run without further branches.
#include <array>
#include <cstdint>

#include "media/nimbra_sheet.h"

namespace golvin {

class RowPainter {
 public:
  explicit RowPainter(const TNimbraSheet& sheet)
      : palette_(sheet.Palette565.data()), transparent_(sheet.Transparent) {
    // A negative opacity (from a transparency above 100) draws nothing, like opacity 0.
    const int32_t opacity = sheet.Opacity;
    nothing_ = opacity <= 0;
    blend_ = opacity < 255;
    if (blend_ && !nothing_) {
      boardWeight_ = static_cast<uint64_t>(256 - opacity);
      const uint64_t a = static_cast<uint64_t>(opacity + 1);
      for (int i = 0; i < 256; ++i) weighted_[i] = Spread(palette_[i]) * a;
    }
  }

  // Opacity 0 or below leaves the board as it is.
  bool Nothing() const { return nothing_; }

  // n pixels from consecutive sheet indexes.
  void Row(uint16_t* dst, const uint8_t* src, int32_t n) const {
    if (!blend_) {
      if (transparent_) {
        for (int32_t i = 0; i < n; ++i) {
          if (src[i] != 0) dst[i] = palette_[src[i]];
        }
      } else {
        for (int32_t i = 0; i < n; ++i) dst[i] = palette_[src[i]];
      }
    } else if (transparent_) {
      for (int32_t i = 0; i < n; ++i) {
        if (src[i] != 0) dst[i] = Blend(dst[i], src[i]);
      }
    } else {
      for (int32_t i = 0; i < n; ++i) dst[i] = Blend(dst[i], src[i]);
    }
  }

  // n pixels whose sheet columns come from a table into one sheet row.
  void RowIndexed(uint16_t* dst, const uint8_t* srcRow, const int32_t* cols, int32_t n) const {
    if (!blend_) {
      if (transparent_) {
        for (int32_t i = 0; i < n; ++i) {
          const uint8_t p = srcRow[cols[i]];
          if (p != 0) dst[i] = palette_[p];
        }
      } else {
        for (int32_t i = 0; i < n; ++i) dst[i] = palette_[srcRow[cols[i]]];
      }
    } else if (transparent_) {
      for (int32_t i = 0; i < n; ++i) {
        const uint8_t p = srcRow[cols[i]];
        if (p != 0) dst[i] = Blend(dst[i], p);
      }
    } else {
      for (int32_t i = 0; i < n; ++i) dst[i] = Blend(dst[i], srcRow[cols[i]]);
    }
  }

  // One pixel, for draws that walk the sheet freely.
  void Put(uint16_t* dst, uint8_t p) const {
    if (transparent_ && p == 0) return;
    *dst = blend_ ? Blend(*dst, p) : palette_[p];
  }

 private:
  // 5-6-5 channels spread 21 bits apart, so that weighted sums of up to 14 bits never carry into
  // the next channel and one multiplication weighs all three.
  static uint64_t Spread(uint16_t c) {
    const uint64_t x = c;
    return ((x & 0xF800) << 31) | ((x & 0x07E0) << 16) | (x & 0x001F);
  }

  // Per channel (source * (Opacity + 1) + board * (256 - Opacity)) >> 8.
  uint16_t Blend(uint16_t board, uint8_t p) const {
    const uint64_t w = (Spread(board) * boardWeight_ + weighted_[p]) >> 8;
    return static_cast<uint16_t>(((w >> 31) & 0xF800) | ((w >> 16) & 0x07E0) | (w & 0x001F));
  }

  const uint16_t* palette_;
  bool transparent_;
  bool nothing_ = false;
  bool blend_ = false;
  uint64_t boardWeight_ = 0;
  std::array<uint64_t, 256> weighted_{};
};

}  // namespace golvin
