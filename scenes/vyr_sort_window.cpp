/*
 * Builds a new party order by moving member ids one at a time from Remaining to NewOrder.
 * FormerPositions records the row each pick came from, so the picks form a stack that cancel
 * unwinds, with PickedCount as its height and next free slot. The party itself is rewritten only
 * when the confirm box is accepted. Done is set both then and when the player cancels with nothing
 * picked.
 */
#include "scenes/vyr_sort_window.h"

#include <algorithm>

#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_rule_links.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"

namespace golvin {

namespace {

std::string ActorName(int32_t actorId) {
  const TVyrgPlayerItem* actor = actorId > 0 && GamePlayers ? GamePlayers->FindByID(actorId) : nullptr;
  return actor ? actor->GetName() : std::string();
}

}  // namespace

void TVyrSortWindow::Setup() {
  Done = false;
  NewOrderWindow.Open(164, 48, 88, 80, false);
  Open(68, 48, 88, 80, false);
  ResetPicks();
}

void TVyrSortWindow::ResetPicks() {
  // Capped at 4, the size of the three arrays; id 0 marks an empty row.
  const int32_t members = std::min(GamePartyInfo->MemberCount, 4);
  PickedCount = 0;
  for (int32_t i = 0; i < 4; ++i) {
    Remaining[i] = i < members ? GamePartyInfo->GetMemberId(i) : 0;
    NewOrder[i] = 0;
    FormerPositions[i] = 0;
  }
  // Set before SetIndex, which limits the cursor to the last item.
  ItemCount = members;
  SetIndex(0);
  SetActive(true);
}

// DrawItem is not overridden here, so a refresh just wipes both lists; DrawNames writes the
// current names again at the end of Update.
void TVyrSortWindow::RefreshLists() {
  Refresh();
  NewOrderWindow.Refresh();
}

void TVyrSortWindow::Update() {
  TVyrWindow::Update();
  const uint32_t pressed = GameInput ? GameInput->Pressed : 0;
  // The box is tested before the list, so the press that makes the last pick and opens the box is
  // not also taken as its answer.
  if (ConfirmWindow.Active) {
    ConfirmWindow.Update();
    if ((pressed & InputDecision) && ConfirmWindow.Index == 0) {
      GameSystem->PlaySound(GameSystem->GetDecisionSound());
      // Counts down so that a removal does not shift the positions still to be visited; the
      // members are then added in the picked order.
      for (int32_t i = GamePartyInfo->MemberCount - 1; i >= 0; --i) GamePartyInfo->RemoveMember(GamePartyInfo->GetMemberId(i));
      for (int32_t i = 0; i < PickedCount; ++i) GamePartyInfo->AddMember(NewOrder[i]);
      if (RuleLinks().RefreshHeroGraphic) RuleLinks().RefreshHeroGraphic();
      Done = true;
    } else if (pressed & (InputDecision | InputCancel)) {
      GameSystem->PlaySound(GameSystem->GetCancelSound());
      RefreshLists();
      ConfirmWindow.Hide();
      ResetPicks();
    }
  } else if (Active) {
    if (pressed & InputDecision) {
      const int32_t at = Index;
      if (at < 0 || at >= ItemCount || Remaining[at] == 0) {
        GameSystem->PlaySound(GameSystem->GetBuzzerSound());
      } else {
        GameSystem->PlaySound(GameSystem->GetDecisionSound());
        RefreshLists();
        // Picking row 2 and then row 0 of A, B, C gives NewOrder C, A and FormerPositions 2, 0;
        // one cancel puts A back into row 0.
        NewOrder[PickedCount] = Remaining[at];
        FormerPositions[PickedCount] = at;
        ++PickedCount;
        Remaining[at] = 0;
        if (PickedCount == ItemCount) {
          SetActive(false);
          SetCursorVisible(false);
          ConfirmWindow.Open(120, 144, 80, 48, false);
          ConfirmWindow.DrawText(8, 8, "\x8c\x88\x92\xe8", 0, true);                   // confirm
          ConfirmWindow.DrawText(8, 24, "\x82\xe2\x82\xe8\x82\xc8\x82\xa8\x82\xb5", 0, true);  // start again
          ConfirmWindow.SetActive(true);
        }
      }
    } else if (pressed & InputCancel) {
      if (PickedCount == 0) {
        Done = true;  // nothing picked: the screen is left without a sound, the party as it was
      } else {
        GameSystem->PlaySound(GameSystem->GetCancelSound());
        RefreshLists();
        // Lowered first, because PickedCount points one past the last pick.
        --PickedCount;
        Remaining[FormerPositions[PickedCount]] = NewOrder[PickedCount];
        NewOrder[PickedCount] = 0;
      }
    }
  }
  // While the confirm box asks, the last pick's name stays shown in the new order.
  if (Active || ConfirmWindow.Active) DrawNames();
}

void TVyrSortWindow::DrawNames() {
  for (int32_t i = 0; i < 4; ++i) {
    // A picked row stays blank instead of closing up, so a row number remains valid for undo.
    if (Remaining[i] != 0) DrawText(8, 8 + 16 * i, ActorName(Remaining[i]), 0, true);
  }
  for (int32_t j = 0; j < PickedCount; ++j) NewOrderWindow.DrawText(8, 8 + 16 * j, ActorName(NewOrder[j]), 0, true);
}

void TVyrSortWindow::Draw() {
  NewOrderWindow.Draw();
  TVyrWindow::Draw();
  ConfirmWindow.Draw();
}

void TVyrSortWindow::Hide() {
  NewOrderWindow.Hide();
  ConfirmWindow.Hide();
  TVyrWindow::Hide();
}

}  // namespace golvin
