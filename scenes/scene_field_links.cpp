/*
 * Answers the walkers from the program's globals at the moment of the call; without a message
 * window none is shown, and without a field scene a battle request is dropped.
 */
#include "scenes/scene_field_links.h"

#include "game/vyrg_battle_setup.h"
#include "scenes/main_form.h"
#include "scenes/vyr_field_scene.h"
#include "scenes/vyr_message_window.h"

namespace golvin {

bool TSceneFieldLinks::TestPlay() const { return TestPlayMode; }

bool TSceneFieldLinks::MessageWindowShown() const { return MessageWindow && MessageWindow->IsVisible(); }

void TSceneFieldLinks::StartBattle(const TVyrgBattleSetup& setup) {
  if (!FieldScene) return;
  // The field scene is handed this local copy, not the caller's const set-up.
  TVyrgBattleSetup battle = setup;
  FieldScene->StartBattle(battle);
}

}  // namespace golvin
