#pragma once
// Parameter readings the command handlers share: a value from a constant or a variable, a
// position from constants or variables, and frame counts given in tenths of a second.
#include <algorithm>
#include <cstdint>

#include "data/vyr_event_script.h"
#include "game/script_world.h"

namespace golvin {

// Parameter pa 0: the constant pb; 1: the variable whose ID is pb; any other: 0.
inline int32_t OperandValue(const TVyrEventScriptLine& line, int32_t pa, int32_t pb) {
  switch (line.GetParam(pa)) {
    case 0: return line.GetParam(pb);
    case 1: return ScriptWorld().Variable(line.GetParam(pb));
    default: return 0;
  }
}

// One coordinate of a position chosen by the selector parameter: 0 the constant at index, any
// other value the variable it names.
inline int32_t PositionValue(const TVyrEventScriptLine& line, int32_t selector, int32_t index) {
  return line.GetParam(selector) == 0 ? line.GetParam(index) : ScriptWorld().Variable(line.GetParam(index));
}

inline int32_t ClampToInt32(int64_t v) { return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

// Tenths of a second as frames.
inline int32_t TenthsToFrames(int32_t tenths) { return ClampToInt32(int64_t{tenths} * 6); }

// A wait option's counter: at least one frame.
inline int32_t WaitFrames(int64_t frames) { return ClampToInt32(std::max<int64_t>(1, frames)); }

}  // namespace golvin
