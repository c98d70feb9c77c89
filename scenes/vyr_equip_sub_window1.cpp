/*
 * Shows an actor's four parameters and how they would change. Refresh stores the current values as
 * the old ones, draws them and ends in Preview, which reads the actor again and draws the new
 * values beside them. Preview can also run alone, and then compares with the values of the last
 * Refresh.
 */
#include "scenes/vyr_equip_sub_window1.h"

#include "data/vyr_vocabulary.h"
#include "game/vyrg_player.h"
#include "scenes/vyr_equip_window.h"
#include "scenes/window_text.h"

namespace golvin {

int32_t ParameterChangeColor(int32_t newValue, int32_t oldValue) {
  if (newValue < oldValue) return 3;
  return newValue > oldValue ? 2 : 0;
}

void TVyrEquipSubWindow1::Refresh() {
  TVyrWindow::Refresh();
  const TVyrgPlayerItem* actor = Owner ? Owner->Actor() : nullptr;
  if (!actor) return;
  OldAttack = actor->GetAttack();
  OldDefense = actor->GetDefense();
  OldSpirit = actor->GetSpirit();
  OldAgility = actor->GetAgility();
  const TVyrVocabulary& words = *DbVocabulary;
  DrawText(8, 8, actor->GetName(), 0, true);
  const std::string* labels[4] = {&words.AttackWord, &words.DefenseWord, &words.SpiritWord, &words.AgilityWord};
  const int32_t old[4] = {OldAttack, OldDefense, OldSpirit, OldAgility};
  for (int32_t k = 0; k < 4; ++k) {
    const int32_t y = 24 + 16 * k;
    DrawText(8, y, *labels[k], 1, true);
    DrawText(56, y, Formatted("%4d", old[k]), 0, true);
    DrawText(80, y, "\x81\xa8", 1, true);  // the right arrow
  }
  Preview();
}

void TVyrEquipSubWindow1::Preview() {
  const Rect area{98, 24, 116, 88};
  // The strip of new values gets its background back and its text cleared first, so that digits
  // from the previous candidate don't show through.
  FrameSheet.Draw(area.Left, area.Top, BackSheet, area);
  ContentsSheet.FillRect(area, 0);
  const TVyrgPlayerItem* actor = Owner ? Owner->Actor() : nullptr;
  // While the owner is inactive the strip stays blank.
  if (!actor || !Owner->Active) return;
  const int32_t now[4] = {actor->GetAttack(), actor->GetDefense(), actor->GetSpirit(), actor->GetAgility()};
  const int32_t old[4] = {OldAttack, OldDefense, OldSpirit, OldAgility};
  for (int32_t k = 0; k < 4; ++k) {
    DrawText(92, 24 + 16 * k, Formatted("%4d", now[k]), ParameterChangeColor(now[k], old[k]), true);
  }
}

}  // namespace golvin
