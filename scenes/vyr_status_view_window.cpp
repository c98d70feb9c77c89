/*
 * Shows one party member in a main window and three side boxes, and switches to a neighbouring
 * member on left or right. The boxes hold no actor of their own: they ask this window through
 * Owner, which resolves ActorId. Setup therefore serves both the first opening and each switch,
 * while the main window's own texts are written anew in every Draw.
 */
#include "scenes/vyr_status_view_window.h"

#include "data/vyr_job.h"
#include "data/vyr_vocabulary.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"
#include "scenes/menu_fades.h"
#include "scenes/party_members.h"
#include "scenes/window_text.h"

namespace golvin {

TVyrStatusViewWindow::TVyrStatusViewWindow() {
  // The boxes keep a plain pointer to this object, so it has to stay at its address; a copy's
  // boxes would still point at the old window.
  HpWindow.Owner = this;
  AbilityWindow.Owner = this;
  EquipWindow.Owner = this;
}

TVyrgPlayerItem* TVyrStatusViewWindow::Actor() const { return GamePlayers ? GamePlayers->FindByID(ActorId) : nullptr; }

void TVyrStatusViewWindow::Setup(int32_t actorId) {
  // Stored before the boxes refresh, since they read it through Owner.
  ActorId = actorId;
  HpWindow.Open(124, 0, 196, 64, false);
  HpWindow.Refresh();
  AbilityWindow.Open(124, 64, 196, 80, false);
  AbilityWindow.Refresh();
  EquipWindow.Open(124, 144, 196, 96, false);
  EquipWindow.Refresh();
  // No SetActive follows, so there is no cursor and the base update handles no movement keys.
  Open(0, 0, 124, 208, false);
  Refresh();
}

void TVyrStatusViewWindow::Update() {
  TVyrWindow::Update();
  const uint32_t pressed = GameInput ? GameInput->Pressed : 0;
  const int32_t members = GamePartyInfo->MemberCount;
  if (!(pressed & (InputRight | InputLeft)) || members < 2) return;
  GameSystem->PlaySound(GameSystem->GetCursorSound());
  MenuFadeOut();
  // Runs between the two fades, so the boxes are refilled out of sight. Right wins when both keys
  // are pressed.
  Setup(NextMemberId(ActorId, pressed & InputRight ? 1 : -1));
  MenuFadeIn();
}

void TVyrStatusViewWindow::Draw() {
  const TVyrgPlayerItem* actor = Actor();
  if (IsVisible() && actor) {
    // The main box's texts go into the window before it is put on the board, so they show in
    // the frame that draws them; drawing the same text again changes no pixel.
    DrawText(92, 8, actor->Row == 1 ? "\x8c\xe3\x89\x71" : "\x91\x4f\x89\x71", 0, true);  // back / front row
    DrawText(8, 56, "\x96\xbc\x91\x4f", 1, true);          // name
    DrawText(8, 88, "\x90\x45\x8b\xc6", 1, true);          // class
    DrawText(8, 120, "\x8c\xa8\x8f\x91\x82\xab", 1, true);  // title
    DrawText(8, 152, "\x8f\xf3\x91\xd4", 1, true);         // condition
    DrawText(44, 72, actor->GetName(), 0, true);
    const TVyrJobItem* job = actor->GetClassId() > 0 && DbJobs ? DbJobs->FindByID(actor->GetClassId()) : nullptr;
    if (job) DrawText(44, 104, job->Name, 0, true);
    DrawText(44, 136, actor->GetTitle(), 0, true);
    DrawText(44, 168, actor->GetConditionName(), actor->GetConditionColor(), true);
    DrawText(8, 184, DbVocabulary->Level, 1, true);
    DrawText(74, 184, Formatted("%2d", actor->Level), 0, true);
  }
  TVyrWindow::Draw();
  HpWindow.Draw();
  AbilityWindow.Draw();
  EquipWindow.Draw();
  // Drawn after the window and in screen coordinates, or the window's own picture would cover the
  // face.
  if (IsVisible() && actor) GamePartyInfo->DrawFace(PartyIndexOf(ActorId), X + 8, Y + 8);
}

void TVyrStatusViewWindow::Hide() {
  HpWindow.Hide();
  AbilityWindow.Hide();
  EquipWindow.Hide();
  TVyrWindow::Hide();
}

}  // namespace golvin
