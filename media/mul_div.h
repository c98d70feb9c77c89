#pragma once
// a * b / c in 64 bits, rounded to the nearest integer with ties to even; -1 when c is 0, like the
// system routine the players' fades were written against.
#include <cstdint>

namespace golvin {

inline int32_t MulDiv(int64_t a, int64_t b, int64_t c) {
  if (c == 0) return -1;
  int64_t p = a * b;
  if (c < 0) {
    p = -p;
    c = -c;
  }
  int64_t q = p / c;
  int64_t r = p % c;
  if (r < 0) r = -r;
  if (2 * r > c || (2 * r == c && (q & 1) != 0)) q += p < 0 ? -1 : 1;
  return static_cast<int32_t>(q);
}

}  // namespace golvin
