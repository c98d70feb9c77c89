#pragma once
// Doubles of the game state that feed integers: values read from a save may be NaN, infinite or
// far beyond 32 bits, and then convert to the field's default or to the nearest int32 instead of
// overflowing.
#include <algorithm>
#include <cmath>
#include <cstdint>

namespace golvin {

// Rounded to the nearest integer, ties to even.
inline int32_t RoundOr(double v, int32_t fallback) {
  if (!std::isfinite(v)) return fallback;
  return static_cast<int32_t>(std::clamp(std::nearbyint(v), -2147483648.0, 2147483647.0));
}

// Truncated toward zero.
inline int32_t TruncOr(double v, int32_t fallback) {
  if (!std::isfinite(v)) return fallback;
  return static_cast<int32_t>(std::clamp(std::trunc(v), -2147483648.0, 2147483647.0));
}

// An int32 sum that stops at the ends of the range.
inline int32_t AddSat(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace golvin
