/*
 * Lets the player try on and change one actor's equipment. While the slot window is active its
 * cursor picks a slot; a decision there hands control to the candidate list in this window, and
 * decision or cancel hands it back. A candidate is previewed by writing it straight into the
 * actor, so the five worn items are saved at the handover and must be put back before a real
 * change or a cancel. Setup has to run first, as it names the actor and opens the child windows.
 * The menu takes the hidden window as the sign that the screen is done.
 */
#include "scenes/vyr_equip_window.h"

#include "data/vyr_item.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"
#include "scenes/menu_fades.h"
#include "scenes/party_members.h"
#include "scenes/window_text.h"

namespace golvin {

TVyrEquipWindow::TVyrEquipWindow() {
  ParameterWindow.Owner = this;
  SlotWindow.Owner = this;
}

TVyrgPlayerItem* TVyrEquipWindow::Actor() const { return GamePlayers ? GamePlayers->FindByID(ActorId) : nullptr; }

void TVyrEquipWindow::Setup(int32_t actorId) {
  ActorId = actorId;
  Columns = 2;
  CurrentSlot = 0;
  LastPreviewIndex = -1;
  HelpWindow.Open(0, 0, 320, 32, false);
  ParameterWindow.Open(0, 32, 124, 96, false);
  ParameterWindow.Refresh();
  SlotWindow.Open(124, 32, 196, 96, false);
  SlotWindow.Refresh();
  // Activated before the final Refresh, because UpdateHelp describes the worn item while the slot
  // window is active and a candidate otherwise.
  SlotWindow.SetActive(true);
  Open(0, 128, 320, 112, false);
  Refresh();
}

void TVyrEquipWindow::Refresh() {
  TopRow = 0;
  Index = 0;
  const TVyrgPlayerItem* actor = Actor();
  // A missing actor or one with locked equipment gets an empty list, so no index passes
  // UpdateHelp's bounds test.
  ItemCount = !actor || actor->LockEquipment ? 0 : actor->CountEquippableItems(CurrentSlot);
  TVyrWindow::Refresh();
  UpdateHelp();
}

void TVyrEquipWindow::DrawItem(int32_t x, int32_t y, int32_t index) {
  const TVyrgPlayerItem* actor = Actor();
  const TVyrItemItem* item = actor ? DbItems->FindByID(actor->GetEquippableItem(CurrentSlot, index)) : nullptr;
  if (!item || item->ID <= 0) return;  // the empty entry shows blank
  DrawText(x, y, item->Name, 0, false);
  DrawText(x + 120, y, Formatted("\x81\x46%2d", GamePartyInfo->GetItemCount(item->ID)), 0, false);
}

void TVyrEquipWindow::UpdateHelp() {
  const TVyrgPlayerItem* actor = Actor();
  const TVyrItemItem* item = nullptr;
  if (actor && SlotWindow.Active) {
    item = DbItems->FindByID(actor->GetEquipment(CurrentSlot));
  } else if (actor && Index < ItemCount) {
    item = DbItems->FindByID(actor->GetEquippableItem(CurrentSlot, Index));
  }
  HelpWindow.SetText(item ? item->Description : std::string());
}

void TVyrEquipWindow::PutSavedEquipmentBack() {
  TVyrgPlayerItem* actor = Actor();
  if (!actor) return;
  for (int32_t slot = 0; slot < TVyrgPlayerItem::kEquipSlots; ++slot) actor->SetEquipmentDirect(slot, SavedEquipment[slot]);
}

void TVyrEquipWindow::ChangeMember(int32_t step) {
  MenuFadeOut();
  // The id changes before the refreshes, since Actor() looks the member up by it on each call.
  ActorId = NextMemberId(ActorId, step);
  ParameterWindow.Refresh();
  SlotWindow.Refresh();
  Refresh();
  MenuFadeIn();
}

void TVyrEquipWindow::Update() {
  TVyrWindow::Update();
  UpdateHelp();
  SlotWindow.Update();
  TVyrgPlayerItem* actor = Actor();
  if (!actor) return;
  const uint32_t pressed = GameInput ? GameInput->Pressed : 0;
  if (Active && Index != LastPreviewIndex) {
    // The box shows the actor as if wearing the candidate: the saved five put back without the
    // inventory, then the candidate in the current slot.
    LastPreviewIndex = Index;
    PutSavedEquipmentBack();
    actor->SetEquipmentDirect(CurrentSlot, actor->GetEquippableItem(CurrentSlot, Index));
    ParameterWindow.Preview();
  }
  if (SlotWindow.Active) {
    // The candidate list follows the slot cursor: a new slot rebuilds it with the cursor back at
    // 0.
    if (SlotWindow.Index != CurrentSlot) {
      CurrentSlot = SlotWindow.Index;
      Refresh();
    }
    if (pressed & InputDecision) {
      const TVyrItemItem* item = DbItems->FindByID(actor->GetEquipment(CurrentSlot));
      if (actor->LockEquipment || (item && item->Cursed) || actor->IsEquipmentLocked()) {
        GameSystem->PlaySound(GameSystem->GetBuzzerSound());
      } else {
        GameSystem->PlaySound(GameSystem->GetDecisionSound());
        // Must be filled before this window becomes active, because the preview writes these five
        // back into the actor each time the cursor moves.
        for (int32_t slot = 0; slot < TVyrgPlayerItem::kEquipSlots; ++slot) SavedEquipment[slot] = actor->GetEquipment(slot);
        SlotWindow.SetActive(false);
        SetActive(true);
        // No list index equals -1, so the next Update previews the first candidate even though
        // Index is still 0.
        LastPreviewIndex = -1;
      }
    } else if (pressed & InputCancel) {
      GameSystem->PlaySound(GameSystem->GetCancelSound());
      Hide();
    } else if ((pressed & (InputRight | InputLeft)) && GamePartyInfo->MemberCount >= 2) {
      GameSystem->PlaySound(GameSystem->GetCursorSound());
      ChangeMember(pressed & InputRight ? 1 : -1);
    }
  } else if (Active) {
    if (pressed & InputDecision) {
      GameSystem->PlaySound(GameSystem->GetDecisionSound());
      // Read before Refresh, which sets Index back to 0 and would lose the choice.
      const int32_t candidate = actor->GetEquippableItem(CurrentSlot, Index);
      SetActive(false);
      SetCursorVisible(false);
      SlotWindow.SetActive(true);
      // Undoes the preview first, so that Equip starts from the items really worn and not from the
      // candidate already written into the slot.
      PutSavedEquipmentBack();
      actor->Equip(CurrentSlot, candidate);
      Refresh();
      ParameterWindow.Refresh();
      SlotWindow.Refresh();
    } else if (pressed & InputCancel) {
      GameSystem->PlaySound(GameSystem->GetCancelSound());
      SetActive(false);
      SetCursorVisible(false);
      SlotWindow.SetActive(true);
      PutSavedEquipmentBack();
      Refresh();
      ParameterWindow.Preview();
    }
  }
}

void TVyrEquipWindow::Draw() {
  TVyrWindow::Draw();
  HelpWindow.Draw();
  ParameterWindow.Draw();
  SlotWindow.Draw();
}

void TVyrEquipWindow::Hide() {
  HelpWindow.Hide();
  ParameterWindow.Hide();
  SlotWindow.Hide();
  TVyrWindow::Hide();
}

}  // namespace golvin
