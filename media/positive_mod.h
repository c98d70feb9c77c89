#pragma once
// The remainder taken up into 0 .. modulus - 1: counters and colour numbers from a game may run
// negative, and what they pick must stay inside its table or picture.
#include <cstdint>

namespace golvin {

inline int32_t PositiveMod(int32_t value, int32_t modulus) {
  const int32_t m = value % modulus;
  return m < 0 ? m + modulus : m;
}

}  // namespace golvin
