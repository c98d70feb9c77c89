// Switch commands of the party and state command group.
#include <algorithm>
#include <cstdint>

#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_system.h"

namespace golvin {

namespace {

void OperateSwitch(int32_t id, int32_t operation) {
  TScriptWorld& world = ScriptWorld();
  switch (operation) {
    case 0: world.SetSwitch(id, true); break;
    case 1: world.SetSwitch(id, false); break;
    case 2: world.SetSwitch(id, !world.SwitchOn(id)); break;
    default: break;
  }
}

}  // namespace

void TVyrgBaseScripter::CmdControlSwitches(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  const int32_t operation = line.GetParam(3);
  switch (line.GetParam(0)) {
    case 0:
      OperateSwitch(line.GetParam(1), operation);
      break;
    case 1: {
      // Ids outside 1..MaxSwitchId hold nothing: a range reaching past them is cut there rather
      // than walked id by id.
      const int32_t first = std::max(line.GetParam(1), 1);
      const int32_t last = std::min(line.GetParam(2), MaxSwitchId());
      for (int32_t id = first; id <= last; ++id) OperateSwitch(id, operation);
      break;
    }
    case 2:
      OperateSwitch(ScriptWorld().Variable(line.GetParam(1)), operation);
      break;
    default:
      break;
  }
  ScriptWorld().RefreshEventPages();
}

}  // namespace golvin
