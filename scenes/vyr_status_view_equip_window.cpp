/*
 * Wipes the equipment box, then lets the shared DrawEquipmentLines fill it for the owner's current
 * actor.
 */
#include "scenes/vyr_status_view_equip_window.h"

#include "scenes/vyr_equip_sub_window2.h"
#include "scenes/vyr_status_view_window.h"

namespace golvin {

void TVyrStatusViewEquipWindow::Refresh() {
  TVyrWindow::Refresh();
  const TVyrgPlayerItem* actor = Owner ? Owner->Actor() : nullptr;
  if (actor) DrawEquipmentLines(*this, *actor);
}

}  // namespace golvin
