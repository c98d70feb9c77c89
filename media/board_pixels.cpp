#include "media/board_pixels.h"

namespace golvin {

namespace {

// Sixteen pixels a step: two SSE registers each by default, one AVX2 register where the
// processor has it (chosen once when the program loads).
using U16x16 = uint16_t __attribute__((vector_size(32)));
using I16x16 = int16_t __attribute__((vector_size(32)));
using I8x16 = int8_t __attribute__((vector_size(16)));

}  // namespace

__attribute__((target_clones("avx2", "default"))) void MergePixels(uint16_t* dst, const uint16_t* colours,
                                                                    const uint8_t* src, int32_t n) {
  int32_t i = 0;
  for (; i + 16 <= n; i += 16) {
    I8x16 p;
    U16x16 c, d;
    std::memcpy(&p, src + i, 16);
    std::memcpy(&c, colours + i, 32);
    std::memcpy(&d, dst + i, 32);
    // All ones in the lanes whose index is 0 (the comparison gives -1, widened with its sign).
    const U16x16 keep = reinterpret_cast<U16x16>(__builtin_convertvector(p == 0, I16x16));
    const U16x16 out = (c & ~keep) | (d & keep);
    std::memcpy(dst + i, &out, 32);
  }
  for (; i < n; ++i) {
    if (src[i] != 0) dst[i] = colours[i];
  }
}

// Every sum fits 16 bits, as in MixPixel.
__attribute__((target_clones("avx2", "default"))) void MixPixels(uint16_t* out, const uint16_t* src,
                                                                  const uint16_t* board, uint16_t a,
                                                                  uint16_t b, int32_t n) {
  int32_t i = 0;
  for (; i + 16 <= n; i += 16) {
    U16x16 s, d;
    std::memcpy(&s, src + i, 32);
    std::memcpy(&d, board + i, 32);
    const U16x16 r = ((s >> 11) * a + (d >> 11) * b) >> 8;
    const U16x16 g = (((s >> 5) & 63) * a + ((d >> 5) & 63) * b) >> 8;
    const U16x16 bl = ((s & 31) * a + (d & 31) * b) >> 8;
    const U16x16 mixed = r << 11 | g << 5 | bl;
    std::memcpy(out + i, &mixed, 32);
  }
  for (; i < n; ++i) out[i] = MixPixel(src[i], board[i], a, b);
}

}  // namespace golvin
