/*
 * Draws the five equipment slots of an actor, label on the left and item name on the right, into
 * whichever window is passed; Refresh uses it for its own box.
 */
#include "scenes/vyr_equip_sub_window2.h"

#include "data/vyr_item.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_player.h"
#include "scenes/vyr_equip_window.h"

namespace golvin {

void DrawEquipmentLines(TVyrWindow& window, const TVyrgPlayerItem& actor) {
  const TVyrVocabulary& words = *DbVocabulary;
  // An actor with two weapons gets the first slot's label on the second row too.
  const std::string* labels[5] = {&words.Slot0, actor.TwoWeapons ? &words.Slot0 : &words.Slot1, &words.Slot2,
                                  &words.Slot3, &words.Slot4};
  for (int32_t k = 0; k < 5; ++k) {
    window.DrawText(8, 8 + 16 * k, *labels[k], 1, true);
    const TVyrItemItem* item = DbItems->FindByID(actor.GetEquipment(k));
    // An id that finds no item leaves the name blank beside its label.
    if (item) window.DrawText(68, 8 + 16 * k, item->Name, 0, true);
  }
}

void TVyrEquipSubWindow2::Refresh() {
  TVyrWindow::Refresh();
  const TVyrgPlayerItem* actor = Owner ? Owner->Actor() : nullptr;
  if (actor) DrawEquipmentLines(*this, *actor);
}

}  // namespace golvin
