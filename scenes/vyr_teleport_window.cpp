/*
 * Lists teleport destinations by map name, with item n standing for entry n + 1 of the list.
 */
#include "scenes/vyr_teleport_window.h"

#include <algorithm>

#include "data/vyr_map_tree.h"
#include "game/vyrg_teleport.h"

namespace golvin {

void TVyrTeleportWindow::Setup() {
  Columns = 2;
  Open(0, 160, 320, 80, false);
  // Set after Open, which resets it. Four entries give 3 items; an empty list gives 0, not -1.
  ItemCount = std::max(0, GameTeleports->Count() - 1);
  SetActive(true);
  Refresh();
}

void TVyrTeleportWindow::DrawItem(int32_t x, int32_t y, int32_t index) {
  const TVyrgTeleportItem* entry = GameTeleports->GetItem(index + 1);
  const TVyrMapTreeItem* node = entry && LoadedMapTree ? LoadedMapTree->FindByID(entry->MapID) : nullptr;
  if (node) DrawText(x, y, node->Name, 0, false);
}

}  // namespace golvin
