#pragma once
// A sheet's pixels already looked up in its RGB565 palette, so that large draws become row copies.
// Sheets are written through their public pixels from anywhere, so nothing tells the cache about a
// change: every row it hands out is first compared with the sheet's own bytes (a compare runs far
// faster than the lookup it saves) and looked up again where they differ. A palette is cached only
// once it has been seen unchanged on two draws, so fades that change it every frame cost nothing.
#include <array>
#include <cstdint>
#include <vector>

namespace golvin {

class SheetColourCache {
 public:
  // Called once per draw; false when the cache is not to be used for this draw.
  bool Prepare(const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
               const std::array<uint16_t, 256>& palette);
  // The colours of n pixels of row y from column x, after Prepare returned true.
  const uint16_t* Row(const uint8_t* pixels, int32_t x, int32_t y, int32_t n);
  // The same colours copied to dst, checked and copied in one pass.
  void CopyRow(uint16_t* dst, const uint8_t* pixels, int32_t x, int32_t y, int32_t n);

 private:
  int32_t width_ = 0;
  int32_t height_ = 0;
  bool built_ = false;
  std::array<uint16_t, 256> palette_{};
  // The indexes colours_ was looked up from: colours_[i] == palette_[indexes_[i]] always.
  std::vector<uint8_t> indexes_;
  std::vector<uint16_t> colours_;
};

}  // namespace golvin
