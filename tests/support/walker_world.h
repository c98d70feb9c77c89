#pragma once
// A small running map for the walker tests: a game folder with map files written by TMapBuilder,
// one chip set (every lower chip passable on all four edges, terrain 1 everywhere, the empty upper
// tile a star), terrains, a system record, the map tree, and the live map, panorama, hero and the
// three vehicles made for the active edition. TTestLinks stands in for the rest of the game and
// logs what the walkers ask of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/vyr_chip_set.h"
#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_system.h"
#include "game/field_links.h"
#include "game/vyrg_battle_setup.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"
#include "game/vyrg_ship.h"
#include "tests/support/map_builder.h"
#include "tests/support/scoped_env.h"

namespace golvin::test {

class TTestLinks : public TFieldLinks {
 public:
  bool SwitchOn(int32_t id) const override { return Switches.count(id) && Switches.at(id); }
  void SetSwitch(int32_t id, bool on) override { Switches[id] = on; }
  int32_t Variable(int32_t id) const override { return Variables.count(id) ? Variables.at(id) : 0; }
  int32_t FrameCounter() const override { return Frame; }
  void PlaySound(const TVyrSound& sound) override { Log.push_back("sound " + sound.Name); }
  void PlayDecisionSound() override { Log.push_back("decision sound"); }
  void PlayMusic(const TVyrMusic& music, bool noFadeIn) override {
    Log.push_back("music " + music.Name + (noFadeIn ? " no fade" : ""));
    Music = music;
  }
  TVyrMusic CurrentMusic() const override { return Music; }
  TVyrMusic VehicleMusic(int32_t kind) const override {
    return kind == 1 ? DbSystem->BoatMusic : kind == 2 ? DbSystem->ShipMusic : DbSystem->AirshipMusic;
  }
  TVyrMusic MusicBeforeVehicle() const override { return Before; }
  void SetMusicBeforeVehicle(const TVyrMusic& music) override { Before = music; }
  bool MessageKeepsEventsMoving() const override { return KeepMoving; }
  int32_t SceneRequest() const override { return Scene; }
  void SetSceneRequest(int32_t scene) override { Scene = scene; }
  std::string BattleBackground() const override { return Background; }
  int32_t BattleTerrain() const override { return BackgroundTerrain; }
  void SetBattleBackground(const std::string& name, int32_t terrain) override {
    Background = name;
    BackgroundTerrain = terrain;
  }
  void ClearBattleBackground() override {
    Background.clear();
    BackgroundTerrain = 0;
  }
  void SetTeleportAllowed(bool allowed) override { Teleport = allowed; }
  void SetEscapeAllowed(bool allowed) override { Escape = allowed; }
  void SetSaveAllowed(bool allowed) override { Save = allowed; }
  bool TestPlay() const override { return Test; }
  bool CtrlHeld() const override { return Ctrl; }
  int32_t InputDirection() const override { return Direction; }
  bool DecisionPressed() const override { return Decision; }
  bool CancelPressed() const override { return Cancel; }
  int32_t PartySize() const override { return Members; }
  void LeaderGraphic(std::string& name, int32_t& index, int32_t& transparency) const override {
    name = LeaderName;
    index = LeaderIndex;
    transparency = 0;
  }
  bool PartyHasItem(int32_t id) const override { return Items.count(id) != 0; }
  bool PartyHasActor(int32_t id) const override { return Actors.count(id) != 0; }
  int32_t TimerSeconds(int32_t timer) const override { return Timers[timer & 1]; }
  void CountStep() override { ++Steps; }
  int32_t ApplyTerrainDamage(int32_t damage) override {
    Log.push_back("terrain " + std::to_string(damage));
    return damage > 0 ? Damageable : 0;
  }
  void FlashScreen(int32_t r, int32_t g, int32_t b, int32_t level, int32_t frames) override {
    Log.push_back("flash " + std::to_string(r) + " " + std::to_string(g) + " " + std::to_string(b) + " " +
                  std::to_string(level) + " " + std::to_string(frames));
  }
  bool ForegroundRunning() const override { return Foreground; }
  void StartBattle(const TVyrgBattleSetup& setup) override {
    Battles.push_back(setup);
    Scene = 2;
  }

  std::map<int32_t, bool> Switches;
  std::map<int32_t, int32_t> Variables;
  std::map<int32_t, bool> Items, Actors;
  int32_t Timers[2] = {0, 0};
  int32_t Frame = 0;
  std::vector<std::string> Log;
  TVyrMusic Music, Before;
  bool KeepMoving = false;
  int32_t Scene = -1;
  std::string Background;
  int32_t BackgroundTerrain = 0;
  // The permissions a map passed on; unset when none was decided.
  std::optional<bool> Teleport, Escape, Save;
  bool Test = false, Ctrl = false;
  int32_t Direction = 0;
  bool Decision = false, Cancel = false;
  int32_t Members = 1;
  std::string LeaderName;
  int32_t LeaderIndex = 0;
  int32_t Steps = 0;
  int32_t Damageable = 0;
  bool Foreground = false;
  std::vector<TVyrgBattleSetup> Battles;
};

class TWalkerWorld {
 public:
  TWalkerWorld();
  ~TWalkerWorld();

  // Writes map id and places the hero there at (x, y) through SetPosition (which loads it).
  void Enter(int32_t id, TMapBuilder& map, int32_t x, int32_t y);
  // One field frame of the walkers (the frame counter counts along).
  void Frame();

  TVyrChipSetItem& Chips() { return *chipSets_.GetItem(0); }
  TVyrGroundItem& Ground(int32_t id) { return grounds_.FindOrCreate(id); }
  TVyrSystem& System() { return system_; }
  TMapTreeBuilder& Tree() { return tree_; }
  TVyrgEventItem& Event(int32_t id) { return GameMap->Events.ItemByID(id); }
  std::filesystem::path Folder() const { return dir_; }

  TTestLinks Links;

 private:
  // The globals as they were, put back on destruction (worlds may nest).
  struct TSavedGlobals {
    TVyrChipSet* ChipSets = DbChipSets;
    TVyrGround* Grounds = DbGrounds;
    TVyrSystem* System = DbSystem;
    TVyrMap* Map = LoadedMap;
    TVyrMapTree* Tree = LoadedMapTree;
    TVyrgMap* GMap = GameMap;
    TVyrgPanorama* Panorama = GamePanorama;
    TVyrgParty* Party = GameParty;
    TVyrgShip* Boat = GameBoat;
    TVyrgShip* Ship = GameShip;
    TVyrgShip* Airship = GameAirship;
    TFieldLinks* Links = nullptr;
  } saved_;
  std::filesystem::path dir_;
  std::optional<ScopedEnv> config_;
  std::string savedFolder_;
  TVyrChipSet chipSets_;
  TVyrGround grounds_;
  TVyrSystem system_;
  TMapTreeBuilder tree_;
  TVyrMap map_;
  std::unique_ptr<TVyrgMap> gameMap_;
  std::unique_ptr<TVyrgPanorama> panorama_;
  std::unique_ptr<TVyrgParty> party_;
  std::unique_ptr<TVyrgShip> boat_, ship_, airship_;
};

// A route's packed bytes from codes alone (no operands).
std::vector<uint8_t> RouteBytes(const std::vector<int32_t>& codes);

}  // namespace golvin::test

namespace golvin::test {
// A page of an event already in the builder, to set its fields.
inline TVyrEventPageItem& PageOf(TMapBuilder& map, int32_t eventId, int32_t pageId = 1) {
  return map.Map().Events.FindOrCreate(eventId).Pages.FindOrCreate(pageId);
}
}  // namespace golvin::test
