/*
 * Holds the installed world, at first the game's own. SetScriptWorld answers nullptr for that one,
 * so passing its result back restores what was there.
 */
#include "game/script_world.h"

#include "game/game_script_world.h"

namespace golvin {
namespace {

TGameScriptWorld gameWorld;

}  // namespace

namespace script_world_detail {
TScriptWorld* current = &gameWorld;
}

TScriptWorld* SetScriptWorld(TScriptWorld* world) {
  TScriptWorld* old = script_world_detail::current == &gameWorld ? nullptr : script_world_detail::current;
  script_world_detail::current = world ? world : &gameWorld;
  return old;
}

}  // namespace golvin
