/*
 * Sets up a small running map by pointing the game's globals at objects the world owns. The
 * constructor fills the records first and then makes the live map, hero and vehicles. A test calls
 * Enter to write a map file and place the hero on it, then Frame to advance the walkers; the
 * destructor puts the old globals back.
 */
#include "tests/support/walker_world.h"

#include "data/game_folder.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_move_route.h"
#include "game/map_frame.h"
#include "game/vyrg_map_classes.h"
#include "tests/support/test_paths.h"

namespace golvin::test {


TWalkerWorld::TWalkerWorld() : dir_(FreshTempDir("walker_world")), savedFolder_(GameFolder) {
  config_.emplace("XDG_CONFIG_HOME", (dir_ / "config").string());
  GameFolder = dir_.string() + "/";
  TVyrChipSetItem& chips = chipSets_.Add();
  for (auto& f : chips.LowerFlags) f = 0x0F;
  for (auto& t : chips.Terrains) t = 1;
  grounds_.Add();  // terrain 1: the defaults (encounter rate 100, no vehicle but the airship)
  tree_.Node(0, 0, "Root").Node(1, 0, "One").Node(2, 0, "Two");
  DbChipSets = &chipSets_;
  DbGrounds = &grounds_;
  DbSystem = &system_;
  LoadedMap = &map_;
  LoadedMapTree = &tree_.Tree();
  // The member initializers of saved_ copied the other globals before this body ran; the previous
  // links come from SetFieldLinks itself.
  saved_.Links = SetFieldLinks(&Links);
  const TVyrgMapClasses& classes = MapClasses();
  gameMap_ = classes.Map();
  panorama_ = classes.Panorama();
  party_ = classes.Party();
  GameMap = gameMap_.get();
  GamePanorama = panorama_.get();
  GameParty = party_.get();
  boat_ = std::make_unique<TVyrgShip>(TVyrgShip::kBoat);
  ship_ = std::make_unique<TVyrgShip>(TVyrgShip::kShip);
  airship_ = std::make_unique<TVyrgShip>(TVyrgShip::kAirship);
  GameBoat = boat_.get();
  GameShip = ship_.get();
  GameAirship = airship_.get();
}

// This body runs before the members are destroyed, so the globals let go of them first. Nested
// worlds must end in the reverse order of their making.
TWalkerWorld::~TWalkerWorld() {
  const TSavedGlobals& s = saved_;
  SetFieldLinks(s.Links);
  DbChipSets = s.ChipSets;
  DbGrounds = s.Grounds;
  DbSystem = s.System;
  LoadedMap = s.Map;
  LoadedMapTree = s.Tree;
  GameMap = s.GMap;
  GamePanorama = s.Panorama;
  GameParty = s.Party;
  GameBoat = s.Boat;
  GameShip = s.Ship;
  GameAirship = s.Airship;
  GameFolder = savedFolder_;
}

void TWalkerWorld::Enter(int32_t id, TMapBuilder& map, int32_t x, int32_t y) {
  map.WriteTo(dir_, id);
  GameParty->MapID = 0;  // always another map: the file is loaded
  GameParty->SetPosition(id, x, y);
}

void TWalkerWorld::Frame() {
  RunWalkerFrame();
  // Counted after the frame, so the first one runs with the counter at 0.
  ++Links.Frame;
}

std::vector<uint8_t> RouteBytes(const std::vector<int32_t>& codes) {
  TVyrMoveRoute route;
  for (int32_t code : codes) route.Add()->Code = code;
  route.PackCommands();
  return route.CommandBytes.Bytes;
}

}  // namespace golvin::test
