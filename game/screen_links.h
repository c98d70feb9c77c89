#pragma once
// The live map's side of the screen effects and the pictures.
#include "game/vyrg_screen.h"

namespace golvin {

// The hero, the vehicles and the live events by their reference codes: what a map animation plays
// on while no other targets are installed.
TAnimationTargets& WalkerAnimationTargets();
// Tells the weather and the pictures of every scroll of the live map's view (once; again is
// harmless). Called at each reset of the game state, when the live map exists.
void HookOverlaysToMap();

}  // namespace golvin
