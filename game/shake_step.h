#pragma once
// One frame of a shake, the same for the whole screen and for one battler: the offset moves toward
// a sine target of amplitude power x 2 + 1 by at most power x speed div 4 + 1 pixels. framesLeft is
// the shake's frame counter as the caller counts it.
#include <algorithm>
#include <cstdint>

#include "game/saturate.h"
#include "media/nimbra_sheet.h"

namespace golvin {

inline int32_t ShakeStep(int32_t x, int32_t framesLeft, int32_t power, int32_t speed) {
  // The sine index is taken modulo 256 factor by factor, so any speed gives a table entry.
  auto mod256 = [](int64_t v) { return ((v % 256) + 256) % 256; };
  const int64_t index = mod256(int64_t{framesLeft % 256} * mod256(int64_t{speed} + 2) * 4);
  const double amplitude = static_cast<double>(int64_t{power} * 2 + 1);
  const int64_t target = TruncOr(SinTable[static_cast<size_t>(index)] * amplitude, 0);
  const int64_t step = int64_t{power} * speed / 4 + 1;
  const int64_t moved = std::clamp(target, std::min(int64_t{x} - step, int64_t{x} + step),
                                   std::max(int64_t{x} - step, int64_t{x} + step));
  return static_cast<int32_t>(std::clamp<int64_t>(moved, INT32_MIN, INT32_MAX));
}

}  // namespace golvin
