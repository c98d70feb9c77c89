/*
 * Keeps a copy of a sheet's palette indexes beside the colours looked up from them, and uses the
 * copy to find pixels that changed since. Prepare decides once per draw whether the cache applies;
 * only after it returns true do the buffers have the size that Row and CopyRow index into. Those
 * two compare just the requested span and refresh it where it differs, so changes elsewhere wait
 * until their pixels are asked for.
 */
#include "media/sheet_colour_cache.h"

#include <cstring>

#include "media/board_pixels.h"

namespace golvin {

namespace {

using U8x32 = uint8_t __attribute__((vector_size(32)));
using U64x4 = uint64_t __attribute__((vector_size(32)));

// Equality only, 32 bytes a step without an early exit: rows are short and nearly always equal.
__attribute__((target_clones("avx2", "default"))) bool SameBytes(const uint8_t* a, const uint8_t* b,
                                                                  int32_t n) {
  int32_t i = 0;
  U8x32 diff = {};
  for (; i + 32 <= n; i += 32) {
    U8x32 x, y;
    std::memcpy(&x, a + i, 32);
    std::memcpy(&y, b + i, 32);
    diff |= x ^ y;
  }
  const U64x4 words = reinterpret_cast<U64x4>(diff);
  uint64_t rest = words[0] | words[1] | words[2] | words[3];
  // The bytes left over after the 32-byte steps: with n = 70, two steps cover 64 and this loop the
  // last 6.
  for (; i < n; ++i) rest |= a[i] ^ b[i];
  return rest == 0;
}

// The same, copying the cached colours to dst on the way (used or overwritten by the caller).
__attribute__((target_clones("avx2", "default"))) bool SameBytesCopying(const uint8_t* a, const uint8_t* b,
                                                                         int32_t n, uint16_t* dst,
                                                                         const uint16_t* colours) {
  int32_t i = 0;
  U8x32 diff = {};
  for (; i + 32 <= n; i += 32) {
    U8x32 x, y, c0, c1;
    std::memcpy(&x, a + i, 32);
    std::memcpy(&y, b + i, 32);
    std::memcpy(&c0, colours + i, 32);
    // 32 indexes stand for 32 two-byte colours, hence two 32-byte loads, the second 16 elements
    // further on.
    std::memcpy(&c1, colours + i + 16, 32);
    diff |= x ^ y;
    std::memcpy(dst + i, &c0, 32);
    std::memcpy(dst + i + 16, &c1, 32);
  }
  const U64x4 words = reinterpret_cast<U64x4>(diff);
  uint64_t rest = words[0] | words[1] | words[2] | words[3];
  for (; i < n; ++i) {
    rest |= a[i] ^ b[i];
    dst[i] = colours[i];
  }
  return rest == 0;
}

}  // namespace


bool SheetColourCache::Prepare(const std::vector<uint8_t>& pixels, int32_t width, int32_t height,
                               const std::array<uint16_t, 256>& palette) {
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  // The size test keeps the offsets computed from width and height inside the pixels.
  const bool same = width == width_ && height == height_ && palette == palette_ && pixels.size() == count;
  if (same && built_) return true;
  // Second draw in a row with the same size and palette: the whole sheet is looked up now.
  if (same) {
    indexes_.assign(pixels.begin(), pixels.end());
    colours_.resize(count);
    for (int32_t y = 0; y < height; ++y) {
      const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width);
      RowPainter::Lookup(colours_.data() + at, indexes_.data() + at, palette_.data(), width);
    }
    built_ = true;
    return true;
  }
  width_ = width;
  height_ = height;
  palette_ = palette;
  built_ = false;
  // clear keeps the vectors' capacity, so a later build of the same size need not allocate again.
  indexes_.clear();
  colours_.clear();
  return false;
}

const uint16_t* SheetColourCache::Row(const uint8_t* pixels, int32_t x, int32_t y, int32_t n) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  const uint8_t* src = pixels + at;
  uint8_t* indexes = indexes_.data() + at;
  uint16_t* colours = colours_.data() + at;
  if (!SameBytes(indexes, src, n)) {
    // Indexes and colours must change together, or the next compare would accept stale colours.
    std::memcpy(indexes, src, static_cast<size_t>(n));
    RowPainter::Lookup(colours, indexes, palette_.data(), n);
  }
  return colours;
}

void SheetColourCache::CopyRow(uint16_t* dst, const uint8_t* pixels, int32_t x, int32_t y, int32_t n) {
  const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
  if (SameBytesCopying(indexes_.data() + at, pixels + at, n, dst, colours_.data() + at)) return;
  // dst holds outdated colours here; Row finds the difference again, refreshes the span, and the
  // copy overwrites them.
  std::memcpy(dst, Row(pixels, x, y, n), static_cast<size_t>(n) * 2);
}

}  // namespace golvin
