/*
 * Turns the questions and orders of TFieldLinks into reads, writes and calls on the game's global
 * objects. The class keeps no state of its own: each call looks at the global again, so objects
 * made by CreateGameState or dropped by FreeGameState are noticed without installing the links
 * anew. While a global is null, a question gets the same neutral answer as in the base class and
 * an order does nothing.
 */
#pragma once
// The walkers' links answered by the running game's own objects, each skipped while absent: the
// system state, the input, the party, the screen effects, the foreground interpreter and the
// common events. The scenes derive from it for the message window, test play and the battle start.
#include "game/field_links.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"

namespace golvin {

// TestPlay, MessageWindowShown and StartBattle are not overridden, so this class answers false to
// the first two and ignores the third until a subclass supplies them.
class TGameFieldLinks : public TFieldLinks {
 public:
  bool SwitchOn(int32_t id) const override { return GameSystem && GameSystem->GetSwitch(id) != 0; }
  void SetSwitch(int32_t id, bool on) override {
    if (GameSystem) GameSystem->SetSwitch(id, on ? 1 : 0);
  }
  int32_t Variable(int32_t id) const override { return GameSystem ? GameSystem->GetVariable(id) : 0; }
  int32_t FrameCounter() const override { return GameSystem ? GameSystem->FrameCount : 0; }
  void PlaySound(const TVyrSound& sound) override {
    if (GameSystem) GameSystem->PlaySound(sound);
  }
  void PlayDecisionSound() override {
    if (GameSystem) GameSystem->PlaySound(GameSystem->GetDecisionSound());
  }
  void PlayMusic(const TVyrMusic& music, bool noFadeIn) override {
    if (!GameSystem) return;
    // The fade-in is dropped on a copy, because the caller's music is const and may be played
    // again with its own fade.
    TVyrMusic played = music;
    if (noFadeIn) played.FadeIn = 0;
    GameSystem->PlayMusic(played, false);
  }
  TVyrMusic CurrentMusic() const override { return GameSystem ? GameSystem->CurrentMusic : TVyrMusic{}; }
  TVyrMusic VehicleMusic(int32_t kind) const override {
    if (!GameSystem) return {};
    if (kind == 1) return GameSystem->GetBoatMusic();
    if (kind == 2) return GameSystem->GetShipMusic();
    // Every kind other than 1 and 2 ends here, so the caller has to rule out 0 (no vehicle)
    // beforehand.
    return GameSystem->GetAirshipMusic();
  }
  TVyrMusic MusicBeforeVehicle() const override {
    return GameSystem ? GameSystem->MusicBeforeVehicle : TVyrMusic{};
  }
  void SetMusicBeforeVehicle(const TVyrMusic& music) override {
    if (GameSystem) GameSystem->MusicBeforeVehicle = music;
  }
  bool MessageKeepsEventsMoving() const override { return GameSystem && GameSystem->MessageKeepsEventsMoving; }
  // Without a system state the menu counts as allowed, unlike the other yes/no questions here,
  // which answer false.
  bool MenuAllowed() const override { return !GameSystem || GameSystem->MenuAllowed; }
  int32_t SceneRequest() const override { return GameSystem ? GameSystem->SceneRequest : -1; }
  void SetSceneRequest(int32_t scene) override {
    if (GameSystem) GameSystem->SceneRequest = static_cast<uint8_t>(scene);
  }
  std::string BattleBackground() const override { return GameSystem ? GameSystem->BattleBackground : std::string(); }
  int32_t BattleTerrain() const override { return GameSystem ? GameSystem->BattleTerrain : 0; }
  void SetBattleBackground(const std::string& name, int32_t terrain) override {
    if (!GameSystem) return;
    GameSystem->BattleBackground = name;
    GameSystem->BattleTerrain = terrain;
  }
  void ClearBattleBackground() override {
    if (!GameSystem) return;
    // Name and terrain are reset together, so a terrain left from an earlier background cannot
    // outlive it.
    GameSystem->BattleBackground.clear();
    GameSystem->BattleTerrain = 0;
  }
  void SetTeleportAllowed(bool allowed) override {
    if (GameSystem) GameSystem->TeleportAllowed = allowed;
  }
  void SetEscapeAllowed(bool allowed) override {
    if (GameSystem) GameSystem->EscapeAllowed = allowed;
  }
  void SetSaveAllowed(bool allowed) override {
    if (GameSystem) GameSystem->SaveAllowed = allowed;
  }
  bool CtrlHeld() const override { return GameInput && (GameInput->Held & InputCtrl) != 0; }
  int32_t InputDirection() const override { return GameInput ? GameInput->Direction : 0; }
  // Decision and cancel test the Pressed bits, while CtrlHeld tests Held, so holding Ctrl keeps
  // answering true.
  bool DecisionPressed() const override { return GameInput && (GameInput->Pressed & InputDecision) != 0; }
  bool CancelPressed() const override { return GameInput && (GameInput->Pressed & InputCancel) != 0; }
  int32_t PartySize() const override { return GamePartyInfo ? GamePartyInfo->MemberCount : 0; }
  void LeaderGraphic(std::string& name, int32_t& index, int32_t& transparency) const override {
    const TVyrgPlayerItem* leader = GamePartyInfo ? GamePartyInfo->GetMember(0) : nullptr;
    // The base version clears all three outputs, so a caller reusing its variables never keeps the
    // graphic of an earlier leader when the party is empty or absent.
    if (!leader) return TFieldLinks::LeaderGraphic(name, index, transparency);
    name = leader->GetWalkGraphicName();
    index = leader->GetWalkGraphicIndex();
    transparency = leader->GetWalkTransparency();
  }
  bool PartyHasItem(int32_t itemId) const override { return GamePartyInfo && GamePartyInfo->HasItem(itemId); }
  bool PartyHasActor(int32_t actorId) const override { return GamePartyInfo && GamePartyInfo->IsMember(actorId); }
  int32_t TimerSeconds(int32_t timer) const override {
    if (!GamePartyInfo) return 0;
    // Timer 2 selects the second timer and any other number the first. TimerFrames in
    // TGameScriptWorld counts from 0 instead, so the two numberings must not be mixed.
    return timer == 2 ? GamePartyInfo->GetTimer2Seconds() : GamePartyInfo->GetTimer1Seconds();
  }
  void CountStep() override {
    if (GamePartyInfo) GamePartyInfo->CountStep();
  }
  void ApplyWalkingStateEffects() override {
    if (!GamePartyInfo) return;
    for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i)
      if (TVyrgPlayerItem* member = GamePartyInfo->GetMember(i)) member->ApplyWalkingStateEffects();
  }
  int32_t ApplyTerrainDamage(int32_t damage) override {
    if (!GamePartyInfo) return 0;
    int32_t damaged = 0;
    for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
      TVyrgPlayerItem* member = GamePartyInfo->GetMember(i);
      if (!member) continue;
      // The sign picks the branch. With damage -5, each member whose HP is above 0 gains 5 and the
      // answer stays 0. With damage 5 and four members, one of them protected, three take 5 and
      // the answer is 3.
      if (damage < 0) {
        if (member->HP > 0) member->GainHP(-damage);  // the fallen stay down
      } else if (!member->BlocksTerrainDamage()) {
        member->TakeDamage(damage, false);  // terrain never kills
        ++damaged;
      }
    }
    return damaged;
  }
  void FlashScreen(int32_t r, int32_t g, int32_t b, int32_t level, int32_t frames) override {
    // The mode is fixed to kFlashOnce, so callers choose the colour, strength and length but
    // cannot start a repeating flash through the links.
    if (GameScreen) GameScreen->Flash(r, g, b, level, frames, TVyrgScreen::kFlashOnce);
  }
  void ApplyScreenColors(TNimbraSheet& sheet) const override {
    if (GameScreen) GameScreen->ApplyScreenColors(sheet);
  }
  bool ForegroundRunning() const override { return GameScripter && GameScripter->IsRunning(); }
  bool CommonEventReady() const override {
    if (!GameCommonEvents) return false;
    // This only asks and starts nothing; the search ends at the first common event that is ready.
    for (int i = 0; i < GameCommonEvents->Count(); ++i)
      if (GameCommonEvents->GetItem(i)->IsAutorunReady()) return true;
    return false;
  }
};

}  // namespace golvin
