/*
 * Shows one list window over two sources: the party inventory when ActorId is 0 or less, otherwise
 * that actor's battle items. Setup sets the source, the place on screen and the counts, and has to
 * run before the rest. Drawing and selection reach the items through ItemAt and CountAt, which
 * choose the source on each call. While the window is ready, Update passes the description of the
 * item under the cursor to the help strip.
 */
#include "scenes/vyr_item_window.h"

#include <cstdio>

#include "data/vyr_battle.h"
#include "data/vyr_item.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"

namespace golvin {

namespace {

TVyrgPlayerItem* ListActor(int32_t actorId) {
  return actorId > 0 && GamePlayers ? GamePlayers->FindByID(actorId) : nullptr;
}

}  // namespace

void TVyrItemWindow::Setup(int32_t actorId) {
  ActorId = actorId;
  Columns = 2;
  HelpWindow.Open(0, 0, 320, 32, false);
  if (GameSystem->SceneRequest == kSceneMenu) {
    Open(0, 32, 320, 208, false);
    ListCount = ItemCount = GamePartyInfo->ItemCount;
  } else {
    const int32_t y = DbBattle->Layout == 2 ? 64 : 160;
    if (DbBattle->SmallWindows) {
      // The small window keeps the bottom edge of the large one: 160 + 12 + 68 and 160 + 80 both
      // give 240.
      Open(0, y + 12, 320, 68, false);
    } else {
      Open(0, y, 320, 80, false);
    }
    const TVyrgPlayerItem* actor = ListActor(ActorId);
    // An unknown actor gives an empty list, not the party's inventory.
    ListCount = ItemCount = actor ? actor->BattleItemCount : 0;
  }
  SetActive(true);
  Refresh();
  UpdateHelp();
}

int32_t TVyrItemWindow::ItemAt(int32_t index) const {
  if (ActorId <= 0) return GamePartyInfo->GetItemId(index);
  const TVyrgPlayerItem* actor = ListActor(ActorId);
  return actor ? actor->GetBattleItem(index) : 0;
}

int32_t TVyrItemWindow::CountAt(int32_t index) const {
  if (ActorId <= 0) return GamePartyInfo->GetItemCountAt(index);
  const TVyrgPlayerItem* actor = ListActor(ActorId);
  return actor ? actor->GetBattleItemCount(index) : 0;
}

void TVyrItemWindow::DrawItem(int32_t x, int32_t y, int32_t index) {
  if (index >= ListCount) return;
  const int32_t id = ItemAt(index);
  const TVyrItemItem* item = DbItems->FindByID(id);
  if (!item) return;
  bool usable;
  // The inventory asks whether the party can use the item now, the battle list whether this actor
  // can; a refused item stays listed in colour 3.
  if (ActorId <= 0) {
    usable = GamePartyInfo->CanUseItemNow(id);
  } else {
    const TVyrgPlayerItem* actor = ListActor(ActorId);
    usable = actor && actor->CanUseItem(id);
  }
  const int32_t colour = usable ? 0 : 3;
  char count[16];
  std::snprintf(count, sizeof count, "\x81\x46%2d", CountAt(index));  // full-width colon
  DrawText(x, y, item->Name, colour, false);
  DrawText(x + 120, y, count, colour, false);
}

int32_t TVyrItemWindow::GetSelectedItem() const {
  // An index outside the list gives 0, which IsSelectionValid rejects as it accepts ids from 1.
  return Index >= 0 && Index < ListCount ? ItemAt(Index) : 0;
}

bool TVyrItemWindow::IsSelectionValid(int32_t itemId) const { return itemId >= 1 && Index < ListCount; }

void TVyrItemWindow::UpdateHelp() {
  const TVyrItemItem* item = Index < ItemCount ? DbItems->FindByID(GetSelectedItem()) : nullptr;
  HelpWindow.SetText(item ? item->Description : std::string());
}

void TVyrItemWindow::Update() {
  TVyrWindow::Update();
  if (IsReady()) UpdateHelp();
}

void TVyrItemWindow::Draw() {
  TVyrWindow::Draw();
  HelpWindow.Draw();
}

void TVyrItemWindow::Hide() {
  HelpWindow.Hide();
  TVyrWindow::Hide();
}

}  // namespace golvin
