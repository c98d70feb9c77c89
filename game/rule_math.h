#pragma once
// Integer helpers of the game rules: sums and products of data values are formed in 64 bits and
// brought back into 32 bits by a clamp, so a large value from a game file never wraps.
#include <algorithm>
#include <cstdint>

namespace golvin {

inline int32_t ClampToInt(int64_t v, int64_t lo, int64_t hi) {
  return static_cast<int32_t>(std::clamp(v, lo, hi));
}

inline int32_t SaturateInt(int64_t v) { return ClampToInt(v, INT32_MIN, INT32_MAX); }

// a x b div c, truncating toward zero, in 64 bits, clamped to 32 bits.
inline int32_t MulDivInt(int64_t a, int64_t b, int64_t c) { return SaturateInt(a * b / c); }

}  // namespace golvin
