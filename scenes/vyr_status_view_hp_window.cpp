/*
 * Writes HP, SP and experience of the owner's current actor; the base refresh wipes the old texts
 * first.
 */
#include "scenes/vyr_status_view_hp_window.h"

#include "data/vyr_vocabulary.h"
#include "game/vyrg_player.h"
#include "scenes/vyr_status_view_window.h"
#include "scenes/window_text.h"

namespace golvin {

void TVyrStatusViewHpWindow::Refresh() {
  TVyrWindow::Refresh();
  const TVyrgPlayerItem* actor = Owner ? Owner->Actor() : nullptr;
  if (!actor) return;
  const TVyrVocabulary& words = *DbVocabulary;
  DrawText(8, 8, words.Hp, 1, true);
  DrawText(8, 24, words.Sp, 1, true);
  DrawText(8, 40, words.Experience, 1, true);
  DrawText(74, 8, Formatted("%4d", actor->HP), actor->GetHPColor(), true);
  DrawText(74, 24, Formatted("%4d", actor->SP), actor->GetSPColor(), true);
  // The maximum follows the current value directly: four characters of 6 pixels from 74 end at 98.
  DrawText(98, 8, Formatted("/%7d", actor->GetMaxHP()), 0, true);
  DrawText(98, 24, Formatted("/%7d", actor->GetMaxSP()), 0, true);
  DrawText(56, 40, ExpText(*actor), 0, true);
}

}  // namespace golvin
