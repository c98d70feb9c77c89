#pragma once
// What the map, the walkers and the hero ask of the rest of the running game: the system state
// (switches, variables, music, permissions), the party, the screen effects, the foreground
// interpreter, the message window and the field scene's battle start.
//
// The walkers reach all of it through this one object so that each question is asked in one
// place. The default answers as a game with nothing running would: switches off, variables 0, no
// party, the interpreter idle, the message window hidden, no battle. The objects that answer for
// real install a subclass (SetFieldLinks); the field scene installs the one that reaches scenes/.
#include <cstdint>
#include <string>

#include "data/vyr_music.h"

namespace golvin {

class TVyrgCharacter;
class TNimbraSheet;
struct TVyrgBattleSetup;

class TFieldLinks {
 public:
  virtual ~TFieldLinks() = default;

  // System state.
  virtual bool SwitchOn(int32_t /*id*/) const { return false; }
  virtual void SetSwitch(int32_t /*id*/, bool /*on*/) {}
  virtual int32_t Variable(int32_t /*id*/) const { return 0; }
  virtual int32_t FrameCounter() const { return 0; }
  virtual void PlaySound(const TVyrSound& /*sound*/) {}
  virtual void PlayDecisionSound() {}
  // Played from the "Music" folder; noFadeIn drops the music's fade-in.
  virtual void PlayMusic(const TVyrMusic& /*music*/, bool /*noFadeIn*/) {}
  virtual TVyrMusic CurrentMusic() const { return {}; }
  // The music of vehicle kind 1 boat, 2 ship, 3 airship.
  virtual TVyrMusic VehicleMusic(int32_t /*kind*/) const { return {}; }
  virtual TVyrMusic MusicBeforeVehicle() const { return {}; }
  virtual void SetMusicBeforeVehicle(const TVyrMusic& /*music*/) {}
  virtual bool MessageKeepsEventsMoving() const { return false; }
  virtual bool MenuAllowed() const { return true; }
  virtual int32_t SceneRequest() const { return -1; }
  virtual void SetSceneRequest(int32_t /*scene*/) {}
  // The system state's battle background: empty when not set.
  virtual std::string BattleBackground() const { return {}; }
  virtual int32_t BattleTerrain() const { return 0; }
  virtual void SetBattleBackground(const std::string& /*name*/, int32_t /*terrain*/) {}
  // Both the background and its battle terrain.
  virtual void ClearBattleBackground() {}
  virtual void SetTeleportAllowed(bool /*allowed*/) {}
  virtual void SetEscapeAllowed(bool /*allowed*/) {}
  virtual void SetSaveAllowed(bool /*allowed*/) {}
  virtual bool TestPlay() const { return false; }
  virtual bool CtrlHeld() const { return false; }

  // Input snapshot: direction 0/2/4/6/8, the decision and cancel keys pressed this frame.
  virtual int32_t InputDirection() const { return 0; }
  virtual bool DecisionPressed() const { return false; }
  virtual bool CancelPressed() const { return false; }

  // Party.
  virtual int32_t PartySize() const { return 0; }
  // The first member's walk graphic and its walk transparency.
  virtual void LeaderGraphic(std::string& name, int32_t& index, int32_t& transparency) const {
    name.clear();
    index = 0;
    transparency = 0;
  }
  virtual bool PartyHasItem(int32_t /*itemId*/) const { return false; }
  virtual bool PartyHasActor(int32_t /*actorId*/) const { return false; }
  // Whole seconds of timer 1 or 2.
  virtual int32_t TimerSeconds(int32_t /*timer*/) const { return 0; }
  virtual void CountStep() {}
  virtual void ApplyWalkingStateEffects() {}
  // Terrain damage of one step: each member not protected by equipment takes it without dying;
  // answers how many were damaged. Negative damage heals every member.
  virtual int32_t ApplyTerrainDamage(int32_t /*damage*/) { return 0; }

  // Screen effects.
  virtual void FlashScreen(int32_t /*r*/, int32_t /*g*/, int32_t /*b*/, int32_t /*level*/,
                           int32_t /*frames*/) {}
  // The screen's tint and flash applied to a sheet drawn on the map.
  virtual void ApplyScreenColors(TNimbraSheet& /*sheet*/) const {}

  // Foreground interpreter and common events.
  virtual bool ForegroundRunning() const { return false; }
  virtual bool CommonEventReady() const { return false; }

  // Scenes: the message window and the field's battle start.
  virtual bool MessageWindowShown() const { return false; }
  virtual void StartBattle(const TVyrgBattleSetup& /*setup*/) {}
};

// Never null. Until links are installed the running game's own objects answer, each skipped
// while absent: the system state, the input, the foreground interpreter and the common events.
TFieldLinks& FieldLinks();
// Installs links (not owned; nullptr restores the default) and returns the ones it replaces.
TFieldLinks* SetFieldLinks(TFieldLinks* links);

}  // namespace golvin
