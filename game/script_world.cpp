#include "game/script_world.h"

#include "game/vyrg_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "media/multi_input.h"

namespace golvin {
namespace {

// The links that exist so far: the system state and the input object, each skipped while absent.
class TGameScriptWorld : public TScriptWorld {
 public:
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
    GameSystem->MessageAvoidsHero = avoidHero != 0;
    GameSystem->MessageKeepsEventsMoving = keepMoving != 0;
  }
  void SelectFace(const std::string& name, int32_t index, int32_t right, int32_t flipped) override {
    if (!GameSystem) return;
    GameSystem->FaceName = name;
    GameSystem->FaceIndex = index;
    GameSystem->FaceOnRight = right;
    GameSystem->FaceFlipped = flipped != 0;
    GameSystem->LoadFaceSheet();
  }
  void ClearFace() override {
    if (!GameSystem) return;
    GameSystem->FaceName.clear();
    GameSystem->LoadFaceSheet();
  }
  uint32_t Pressed() override { return GameInput ? GameInput->Pressed : 0; }
  uint32_t Held() override { return GameInput ? GameInput->Held : 0; }
  int32_t Direction() override { return GameInput ? GameInput->Direction : 0; }
  void TakeInputSnapshot() override {
    if (GameInput) GameInput->Update();
  }
  void FlushInput() override {
    if (GameInput) GameInput->Flush();
  }

  // Live map and walkers.
  int32_t HeroVehicle() override { return GameParty ? GameParty->VehicleKind : 0; }
  int32_t WalkerFacing(int32_t code, int32_t frameEventID) override {
    if (code == 10001) return GameParty ? GameParty->Facing : 2;
    if (code >= 10002 && code <= 10004) {
      const TVyrgShip* vehicle = VehicleOfKind(code - 10001);
      return vehicle ? vehicle->Facing : 2;
    }
    if (!GameMap) return 2;
    return GameMap->Events.ItemByID(code == 10005 ? frameEventID : code).Facing;
  }
  bool AnyForcedRouteRunning() override {
    if (!GameMap) return false;
    for (int32_t i = 0; i < GameMap->GetCharacterCount(); ++i)
      if (const TVyrgCharacter* c = GameMap->GetCharacter(i); c && c->RouteForced) return true;
    return false;
  }
  void LeaveVehicleAtOnce() override {
    if (GameParty) GameParty->LeaveVehicleAtOnce();
  }
  void PlaceHero(int32_t mapID, int32_t x, int32_t y) override {
    if (GameParty) GameParty->SetPosition(mapID, x, y);
  }
  void SetHeroDirection(int32_t direction) override {
    if (!GameParty || direction < 0 || direction > 3) return;
    GameParty->Direction = static_cast<uint8_t>(direction);
    GameParty->Facing = static_cast<uint8_t>(direction);
  }
  void RefreshEventPages() override {
    if (GameMap) GameMap->Events.RefreshPages();
  }
  void CancelHeroRoute() override {
    if (GameParty) GameParty->CancelMoveRoute();
  }
  bool HeroInTransit() override {
    if (!GameParty) return false;
    return GameParty->Boarding || GameParty->Leaving ||
           (GameAirship && (GameAirship->RisingCounter > 0 || GameAirship->LandingCounter > 0));
  }
  StartedEvent TakeStartedEvent() override {
    if (!GameMap) return {};
    for (int i = 0; i < GameMap->Events.Count(); ++i) {
      TVyrgEventItem* e = GameMap->Events.GetItem(i);
      if (!e->Started) continue;
      e->Started = false;
      return {e->ID, e->Active, e->PageID(), e->StartedByKey};
    }
    return {};
  }
  bool EventActive(int32_t id) override { return !GameMap || GameMap->Events.ItemByID(id).Active; }
  void EraseEvent(int32_t id) override {
    if (GameMap) GameMap->Events.ItemByID(id).Active = false;
  }
  void EventScriptEnded(int32_t id) override {
    if (!GameMap) return;
    TVyrgEventItem* e = GameMap->Events.FindByID(id);
    if (!e) return;
    e->Running = false;
    if (e->Direction < 4) e->Facing = e->Direction;
  }
};

TGameScriptWorld gameWorld;

}  // namespace

namespace script_world_detail {
TScriptWorld* current = &gameWorld;
}

TScriptWorld* SetScriptWorld(TScriptWorld* world) {
  TScriptWorld* old = script_world_detail::current == &gameWorld ? nullptr : script_world_detail::current;
  script_world_detail::current = world ? world : &gameWorld;
  return old;
}

}  // namespace golvin
