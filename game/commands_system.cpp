// Waits, the transfer and game over of the map and system command group.
#include <algorithm>
#include <cstdint>

#include "game/script_world.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_system.h"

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

void TVyrgBaseScripter::CmdTeleport(TVyrgScriptData&, const TVyrEventScriptLine& line) {
  TScriptWorld& world = ScriptWorld();
  const int32_t map = line.GetParam(0);
  const int32_t direction = line.ParamCount() >= 4 ? line.GetParam(3) : 0;
  world.RequestTeleport(map, line.GetParam(1), line.GetParam(2), direction);
  // A parallel script only records the transfer: the field carries it out at the end of its frame.
  if (dynamic_cast<TVyrgRegularScripter*>(this)) return;
  const bool mapChanged = map != world.HeroMapID();
  world.ProcessTeleport();
  // The events of the old map are gone: this interpreter's frames belong to none of the new one.
  if (mapChanged) {
    for (int32_t i = 0; i < Frames.Count(); ++i) Frames.ItemByIndex(i).EventID = 0;
  }
}

void TVyrgBaseScripter::CmdGameOver(TVyrgScriptData&, const TVyrEventScriptLine&) {
  TScriptWorld& world = ScriptWorld();
  world.PlayGameOverMusic();
  world.FadeOutScene(world.SceneRequest() == kSceneBattle ? kSceneBattle : kSceneField, 3);
  world.SetSceneRequest(kSceneGameOver);
}

}  // namespace golvin
