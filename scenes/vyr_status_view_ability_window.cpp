/*
 * Writes the four parameters of the owner's current actor, one label and number per line.
 */
#include "scenes/vyr_status_view_ability_window.h"

#include "data/vyr_vocabulary.h"
#include "game/vyrg_player.h"
#include "scenes/vyr_status_view_window.h"
#include "scenes/window_text.h"

namespace golvin {

void TVyrStatusViewAbilityWindow::Refresh() {
  // Comes first because it wipes the contents sheet; earlier texts would be lost. Without an owner
  // or actor the box stays empty.
  TVyrWindow::Refresh();
  const TVyrgPlayerItem* actor = Owner ? Owner->Actor() : nullptr;
  if (!actor) return;
  const TVyrVocabulary& words = *DbVocabulary;
  const std::string* labels[4] = {&words.AttackWord, &words.DefenseWord, &words.SpiritWord, &words.AgilityWord};
  const int32_t values[4] = {actor->GetAttack(), actor->GetDefense(), actor->GetSpirit(), actor->GetAgility()};
  for (int32_t k = 0; k < 4; ++k) {
    DrawText(8, 8 + 16 * k, *labels[k], 1, true);
    DrawText(74, 8 + 16 * k, Formatted("%4d", values[k]), 0, true);
  }
}

}  // namespace golvin
