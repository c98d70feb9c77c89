// Waits of the map and system command group.
#include <algorithm>
#include <cstdint>

#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"

namespace golvin {

void TVyrgBaseScripter::CmdWaitForAllMovement(TVyrgScriptData&, const TVyrEventScriptLine&) {
  WaitingForMovement = true;
}

void TVyrgBaseScripter::CmdWait(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  if (line.ParamCount() >= 2 && line.GetParam(1) != 0) {
    WaitingForDecision = true;
    ScriptWorld().TakeInputSnapshot();
    return;
  }
  // Tenths of a second; at least one frame.
  const int64_t frames = static_cast<int64_t>(line.GetParam(0)) * 6;
  WaitCounter = static_cast<int32_t>(std::clamp<int64_t>(frames, 1, INT32_MAX));
}

}  // namespace golvin
