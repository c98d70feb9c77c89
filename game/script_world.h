#pragma once
// What the interpreter asks of objects it does not own: the system state, the party, the live map
// and its events, the battle, the message window and the field scene. The game's own world
// (script_world.cpp) reaches those that exist through their globals, skipped while absent; the
// rest get the idle answers here (nothing set, nothing running) until their objects link in, and
// scenes/ installs a world of its own for what lives above game/ (the window, the inn's rest).
#include <cstdint>
#include <string>

#include "data/vyr_event_script.h"
#include "game/vyrg_script_data.h"

namespace golvin {

class TScriptWorld {
 public:
  virtual ~TScriptWorld() = default;

  // System state.
  virtual bool SwitchOn(int32_t /*id*/) { return false; }
  virtual void SetSwitch(int32_t /*id*/, bool /*on*/) {}
  virtual int32_t Variable(int32_t /*id*/) { return 0; }
  virtual void SetVariable(int32_t /*id*/, int32_t /*value*/) {}
  virtual int32_t SceneRequest() { return 0; }
  virtual bool TestPlay() { return false; }
  virtual void SetMessageFaceOn(bool /*on*/) {}
  // Message options: transparent, position (0 top, 1 middle, 2 bottom), avoid the hero, keep
  // events moving.
  virtual void SetMessageOptions(int32_t /*transparent*/, int32_t /*position*/,
                                 int32_t /*avoidHero*/, int32_t /*keepMoving*/) {}
  // Face name (empty: none), index, on the right, flipped; then the face sheet loaded.
  virtual void SelectFace(const std::string& /*name*/, int32_t /*index*/, int32_t /*right*/,
                          int32_t /*flipped*/) {}
  // Face name cleared and the face sheet reloaded.
  virtual void ClearFace() {}
  // The database save counter kept with the hero equals the loaded database's.
  virtual bool DatabaseSaveCountMatches() { return true; }
  // Music played through at least once.
  virtual bool MusicLooped() { return false; }
  // Frames of timer 0 or 1.
  virtual int32_t TimerFrames(int32_t /*timer*/) { return 0; }

  // Party and actors.
  virtual int32_t Gold() { return 0; }
  virtual void RemoveGold(int32_t /*amount*/) {}
  virtual bool HasItem(int32_t /*id*/) { return false; }
  // Condition kind 5 beyond the record lookup: p2 0 in party, 1 name, 2 level, 3 HP, 4 skill,
  // 5 equipped item, 6 state.
  virtual bool ActorCondition(int32_t /*actor*/, int32_t /*kind*/, int32_t /*value*/,
                              const std::string& /*name*/) {
    return false;
  }
  // The hero's vehicle: 0 walking, 1 boat, 2 ship, 3 airship.
  virtual int32_t HeroVehicle() { return 0; }

  // Live map and walkers.
  // Facing of the walker by interpreter code (10001 hero ... 10005 this event); raises the
  // invalid-event text for an event the map does not have.
  virtual int32_t WalkerFacing(int32_t /*code*/, int32_t /*frameEventID*/) { return 2; }
  virtual bool AnyForcedRouteRunning() { return false; }
  // The hero ends a vehicle ride at once (parked, walking speed and music back).
  virtual void LeaveVehicleAtOnce() {}
  // The hero placed on the map (loaded when it is another) at x, y.
  virtual void PlaceHero(int32_t /*mapID*/, int32_t /*x*/, int32_t /*y*/) {}
  // The hero's direction and facing.
  virtual void SetHeroDirection(int32_t /*direction*/) {}
  virtual void RefreshEventPages() {}
  virtual void CancelHeroRoute() {}
  // Boarding or leaving a vehicle, or the airship rising or landing.
  virtual bool HeroInTransit() { return false; }
  // The first live event whose started flag is set, in list order, with that flag cleared: its ID
  // (0: none), whether it is active, its active page and the started-by-key flag.
  struct StartedEvent {
    int32_t ID = 0;
    bool Active = false;
    int32_t PageID = 0;
    bool ByKey = false;
  };
  virtual StartedEvent TakeStartedEvent() { return {}; }
  // Whether the live event is active; raises the invalid-event text for an unknown ID.
  virtual bool EventActive(int32_t /*id*/) { return true; }
  virtual void EraseEvent(int32_t /*id*/) {}
  // The event's script ended: its facing back to its move direction, Running cleared.
  virtual void EventScriptEnded(int32_t /*id*/) {}

  // Game over: the game-over music (not forced), the scene that is shown faded out with step,
  // the game-over scene requested.
  virtual void PlayGameOverMusic() {}
  virtual void FadeOutScene(int32_t /*scene*/, double /*step*/) {}
  virtual void SetSceneRequest(int32_t /*scene*/) {}

  // Battle.
  virtual bool EnemiesAct() { return true; }
  virtual bool AnyEnemyAlive() { return true; }
  virtual void ClearRunEvents() {}
  virtual int32_t BattleResult() { return 0; }

  // Message window and message pool.
  virtual bool WindowVisible() { return false; }
  virtual int32_t WindowCloseStep() { return 0; }
  virtual bool WindowWasOpen() { return false; }
  virtual void OpenWindow() {}
  virtual void CloseWindow() {}
  virtual void ResetWindowToBattle() {}
  virtual void AddWindowLine(const std::string& /*text*/) {}
  virtual void AddWindowChoice(const std::string& /*text*/) {}
  virtual int32_t WindowLineCount() { return 0; }
  virtual void SetWindowChoice(int32_t /*cancelBranch*/, TFrameByte /*result*/) {}
  virtual void SetWindowNumberInput(int32_t /*digits*/, int32_t /*variable*/) {}
  // The inn's pending question: the flag, cleared by Take; the price and the choice made.
  virtual bool PriceCheck() { return false; }
  virtual void ClearPriceCheck() {}
  virtual int32_t Price() { return 0; }
  virtual uint8_t InnChoice() { return 1; }
  virtual void RestAtInn() {}
  virtual int32_t PoolCount() { return 0; }
  virtual std::string PoolPopFront() { return {}; }

  // Field and battle scenes, for the map and system commands; idle until the scenes answer.
  // A transfer (direction 0 keeps the facing, 1 up ... 4 left): a parallel interpreter only
  // requests it, and the field carries it out at the end of its frame; the foreground and battle
  // interpreters have it carried out at once.
  virtual void RequestTeleport(int32_t /*map*/, int32_t /*x*/, int32_t /*y*/, int32_t /*direction*/) {}
  virtual void ProcessTeleport(int32_t /*map*/, int32_t /*x*/, int32_t /*y*/, int32_t /*direction*/) {}
  virtual int32_t HeroMapID() { return 0; }
  // Whether the screen's brightness is 0 (erased).
  virtual bool ScreenErased() { return false; }
  // The field scene's transition out or in of the type, run to its end.
  virtual void RunScreenTransition(bool /*in*/, int32_t /*type*/) {}
  virtual void HideWindow() {}
  // The field's game-over test (every member down: the game-over music and scene).
  virtual void CheckGameOver() {}
  // The actor IDs of the battle's four ready-queue places (-1: empty).
  struct ReadyQueue {
    int32_t Actors[4] = {-1, -1, -1, -1};
  };
  virtual ReadyQueue BattleReadyQueue() { return {}; }
  // After a party change in battle: the queue rebuilt from before (when the party became
  // smaller), the status window placed again for the new size.
  virtual void BattlePartyChanged(const ReadyQueue& /*before*/, bool /*smaller*/) {}
  // Every actor's battle position recomputed (a member added in battle).
  virtual void ResetBattlePositions() {}
  virtual void ReloadBattleGraphics(int32_t /*actorId*/) {}
  // The save scene in save mode, returning to the field.
  virtual void OpenSaveScreen() {}
  // Troop member by index, field 0 HP ... 7 agility; raises for an index outside the troop.
  virtual int32_t EnemyValue(int32_t /*index*/, int32_t /*field*/) { return 0; }

  // Input: the keys pressed this frame and held (bits of the input object), the 4-way direction,
  // a fresh snapshot, the flush, and F10's own state.
  virtual uint32_t Pressed() { return 0; }
  virtual uint32_t Held() { return 0; }
  virtual int32_t Direction() { return 0; }
  virtual void TakeInputSnapshot() {}
  virtual void FlushInput() {}
  virtual bool F10Held() { return false; }

  // None of the foreground runner's holds: F10 in test play, pool lines, a shown window, the hero
  // in transit. One question a pass instead of four; worlds that answer those from their
  // globals answer this from them too.
  virtual bool ForegroundClear() {
    return !(TestPlay() && F10Held()) && PoolCount() == 0 && !WindowVisible() && !HeroInTransit();
  }
};

namespace script_world_detail {
extern TScriptWorld* current;  // never null
}
// The game's own world unless another is installed.
inline TScriptWorld& ScriptWorld() { return *script_world_detail::current; }
// Installs a world (nullptr: the idle one) and returns the one it replaces.
TScriptWorld* SetScriptWorld(TScriptWorld* world);

}  // namespace golvin
