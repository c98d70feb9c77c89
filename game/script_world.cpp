#include "game/script_world.h"

namespace golvin {
namespace {

TScriptWorld& IdleWorld() {
  static TScriptWorld idle;
  return idle;
}

TScriptWorld* installed = nullptr;

}  // namespace

TScriptWorld& ScriptWorld() { return installed ? *installed : IdleWorld(); }

TScriptWorld* SetScriptWorld(TScriptWorld* world) {
  TScriptWorld* old = installed;
  installed = world;
  return old;
}

}  // namespace golvin
