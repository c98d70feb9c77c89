/*
 * Answers the interpreter's questions and carries out its orders on the game's global objects,
 * from switches and messages to the hero, events and input. Nothing is cached, so each call sees
 * the objects as they are at that moment. Most calls fall back to a neutral answer or do nothing
 * when their object is absent, but those that name an event by ID go through LiveEvent, which
 * throws without a map. A started event is handed over once by TakeStartedEvent, and
 * EventScriptEnded later clears its Running mark.
 */
#pragma once
// The interpreter's world as the running game answers it: each object reached through its global
// and skipped while absent. scenes/ derives from it for what lives above game/.
#include <string>

#include "data/string_table.h"
#include "data/vyr_system.h"
#include "game/script_world.h"
#include "game/vyr_message_pool.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "media/melvane.h"
#include "media/multi_input.h"
#include "platform/exceptions.h"

namespace golvin {

namespace game_world_detail {
// Bounds the equipment search in ActorCondition, which visits slots 0 to 4.
inline constexpr int32_t kEquipmentSlots = 5;

// The live event with the ID, raising the invalid-event text as the event list does.
inline TVyrgEventItem& LiveEvent(int32_t id) {
  // Throws rather than skipping, because the function returns a reference and has no event to
  // refer to without a map.
  if (!GameMap) throw Exception(Text(TextId::InvalidEvent));
  return GameMap->Events.ItemByID(id);
}

}  // namespace game_world_detail

// Boarding or leaving a vehicle, or the airship rising or landing.
inline bool HeroInTransitNow() {
  // Either party flag is enough, and so is an airship counter still above 0; the hero is settled
  // only when all four are at rest.
  if (GameParty && (GameParty->Boarding || GameParty->Leaving)) return true;
  return GameAirship && (GameAirship->RisingCounter > 0 || GameAirship->LandingCounter > 0);
}
inline int32_t PoolLines() { return MessagePool ? MessagePool->Count() : 0; }

// The running game's own objects, each skipped while absent.
class TGameScriptWorld : public TScriptWorld {
 public:
  // Switches are stored as numbers, and only exactly 1 reads as on here, which matches the 1 or 0
  // written by SetSwitch.
  bool SwitchOn(int32_t id) override { return GameSystem && GameSystem->GetSwitch(id) == 1; }
  void SetSwitch(int32_t id, bool on) override {
    if (GameSystem) GameSystem->SetSwitch(id, on ? 1 : 0);
  }
  int32_t Variable(int32_t id) override { return GameSystem ? GameSystem->GetVariable(id) : 0; }
  void SetVariable(int32_t id, int32_t value) override {
    if (GameSystem) GameSystem->SetVariable(id, value);
  }
  int32_t SceneRequest() override { return GameSystem ? GameSystem->SceneRequest : 0; }
  void SetMessageFaceOn(bool on) override {
    if (GameSystem) GameSystem->MessageFaceOn = on;
  }
  void SetMessageOptions(int32_t transparent, int32_t position, int32_t avoidHero,
                         int32_t keepMoving) override {
    if (!GameSystem) return;
    GameSystem->MessageTransparent = transparent;
    GameSystem->MessagePosition = position;
    // The last two options arrive as numbers and become flags: 0 is off, any other value on. The
    // first two are passed on as given.
    GameSystem->MessageAvoidsHero = avoidHero != 0;
    GameSystem->MessageKeepsEventsMoving = keepMoving != 0;
  }
  void SelectFace(const std::string& name, int32_t index, int32_t right, int32_t flipped) override {
    if (!GameSystem) return;
    GameSystem->FaceName = name;
    GameSystem->FaceIndex = index;
    GameSystem->FaceOnRight = right;
    GameSystem->FaceFlipped = flipped != 0;
    // The load comes last so that it runs with the new name and placement already stored.
    // ClearFace keeps the same order with an empty name.
    GameSystem->LoadFaceSheet();
  }
  void ClearFace() override {
    if (!GameSystem) return;
    GameSystem->FaceName.clear();
    GameSystem->LoadFaceSheet();
  }
  bool MusicLooped() override { return HasMusicLooped() != 0; }
  bool DatabaseSaveCountMatches() override {
    // A missing party or database counts as a match, so a difference is reported only when both
    // counts exist and disagree.
    return !GameParty || !DbSystem || GameParty->DataSaveCount == DbSystem->SaveCount;
  }
  int32_t TimerFrames(int32_t timer) override {
    if (!GamePartyInfo) return 0;
    // Timer 0 is the first timer and any other number the second.
    return timer == 0 ? GamePartyInfo->Timer1Frames : GamePartyInfo->Timer2Frames;
  }

  int32_t Gold() override { return GamePartyInfo ? GamePartyInfo->Gold : 0; }
  void RemoveGold(int32_t amount) override {
    if (GamePartyInfo) GamePartyInfo->RemoveGold(amount);
  }
  bool HasItem(int32_t id) override {
    // An item counts as held when it is carried or worn, so equipping the last one does not turn
    // the answer to false.
    return GamePartyInfo && (GamePartyInfo->HasItem(id) || GamePartyInfo->GetEquippedCount(id) > 0);
  }
  bool ActorCondition(int32_t actor, int32_t kind, int32_t value, const std::string& name) override {
    if (!GamePlayers) return false;
    // The actor is looked up before the kind is examined, so the ID has to be valid for every
    // kind, even for the membership test, which uses only the number.
    const TVyrgPlayerItem& a = GamePlayers->ItemByID(actor);
    switch (kind) {
      case 0: return GamePartyInfo && GamePartyInfo->IsMember(actor);
      case 1: return a.GetName() == name;
      // Level and HP are minimums: a value of 10 holds for level 10 and above.
      case 2: return a.Level >= value;
      case 3: return a.HP >= value;
      case 4: return a.KnowsSkill(value);
      case 5:
        for (int32_t slot = 0; slot < game_world_detail::kEquipmentSlots; ++slot)
          if (a.GetEquipment(slot) == value) return true;
        return false;
      case 6: return a.HoldsState(value);
      default: return false;
    }
  }
  // Answers 0 when the hero is on foot, whatever VehicleKind still holds.
  int32_t HeroVehicle() override { return GameParty && GameParty->Riding ? GameParty->VehicleKind : 0; }

  int32_t WalkerFacing(int32_t code, int32_t frameEventID) override {
    return TVyrgBaseScripter::CharacterByCode(code, frameEventID).Facing;
  }
  bool AnyForcedRouteRunning() override {
    if (!GameMap) return false;
    for (int32_t i = 0; i < GameMap->GetCharacterCount(); ++i) {
      const TVyrgCharacter* c = GameMap->GetCharacter(i);
      // A forced route that has finished no longer counts, even while RouteForced is still set.
      if (c && c->RouteForced && !c->RouteDone) return true;
    }
    return false;
  }
  void LeaveVehicleAtOnce() override {
    if (GameParty) GameParty->LeaveVehicleAtOnce();
  }
  void PlaceHero(int32_t mapID, int32_t x, int32_t y) override {
    if (GameParty) GameParty->SetPosition(mapID, x, y);
  }
  void PlayGameOverMusic() override {
    if (GameSystem) GameSystem->PlayMusic(GameSystem->GetGameOverMusic(), false);
  }
  void SetSceneRequest(int32_t scene) override {
    if (GameSystem) GameSystem->SceneRequest = static_cast<uint8_t>(scene);
  }
  void SetHeroDirection(int32_t direction) override {
    if (!GameParty) return;
    // Direction and Facing are set together, so the hero both heads and looks the same way.
    GameParty->Direction = static_cast<uint8_t>(direction);
    GameParty->Facing = static_cast<uint8_t>(direction);
  }
  void RefreshEventPages() override {
    if (GameMap) GameMap->Events.RefreshPages();
  }
  void CancelHeroRoute() override {
    if (GameParty) GameParty->CancelMoveRoute();
  }
  bool HeroInTransit() override { return HeroInTransitNow(); }
  StartedEvent TakeStartedEvent() override {
    if (!GameMap) return {};
    for (int i = 0; i < GameMap->Events.Count(); ++i) {
      TVyrgEventItem* e = GameMap->Events.GetItem(i);
      if (!e || !e->Started) continue;
      // The mark is cleared before the checks, so a started event that is inactive or has no page
      // is dropped and not offered again. The search then goes on; events after the one returned
      // keep their mark for the next call.
      e->Started = false;
      if (e->Active && e->Page) return {e->ID, true, e->PageID(), e->StartedByKey};
    }
    return {};
  }
  bool EventActive(int32_t id) override { return game_world_detail::LiveEvent(id).Active; }
  void EraseEvent(int32_t id) override { game_world_detail::LiveEvent(id).Active = false; }
  void EventScriptEnded(int32_t id) override {
    TVyrgEventItem& e = game_world_detail::LiveEvent(id);
    e.DirectionToFacing();
    e.Running = false;
  }

  // Without a field scene a transfer places the hero at once (the scenes' world runs the
  // field's transfer instead).
  void ProcessTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) override {
    if (!GameParty) return;
    GameParty->SetPosition(map, x, y);
    // Directions 1 to 4 are shifted to the stored 0 to 3, so 3 becomes 2. Any other value, such as
    // 0, leaves the hero's direction unchanged.
    if (direction >= 1 && direction <= 4) SetHeroDirection(direction - 1);
  }
  int32_t HeroMapID() override { return GameParty ? GameParty->MapID : 0; }
  void OpenSaveScreen() override {
    if (GameSystem) GameSystem->SceneRequest = kSceneSaveFile;
  }

  int32_t PoolCount() override { return PoolLines(); }
  std::string PoolPopFront() override { return MessagePool->PopFront(); }

  uint32_t Pressed() override { return GameInput ? GameInput->Pressed : 0; }
  uint32_t Held() override { return GameInput ? GameInput->Held : 0; }
  int32_t Direction() override { return GameInput ? GameInput->Direction : 0; }
  void TakeInputSnapshot() override {
    if (GameInput) GameInput->Update();
  }
  void FlushInput() override {
    if (GameInput) GameInput->Flush();
  }
  // No test play, window or F10 here.
  bool ForegroundClear() override { return PoolLines() == 0 && !HeroInTransitNow(); }
};

}  // namespace golvin
