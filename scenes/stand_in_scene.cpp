/*
 * Each update writes the constructor's scene number into the shared request.
 */
#include "scenes/stand_in_scene.h"

#include "game/vyrg_system.h"

namespace golvin {

void TStandInScene::Update() { GameSystem->SceneRequest = handBack_; }

}  // namespace golvin
