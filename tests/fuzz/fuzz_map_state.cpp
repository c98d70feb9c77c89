// The saved hero, vehicles, live map (with its events) and panorama on arbitrary bytes, in both
// editions: each section either loads or raises the player's error (a read error, a missing map
// or event); nothing else may escape, hang, crash or read out of bounds. What loads then runs:
// walker frames, screen positions, passability and the hero's triggers.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "classic/classic_map.h"
#include "data/chunk_stream.h"
#include "data/edition.h"
#include "data/game_folder.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_system.h"
#include "game/map_frame.h"
#include "game/vyrg_map_classes.h"
#include "game/vyrg_ship.h"
#include "platform/exceptions.h"

namespace {

using namespace golvin;

struct TWorld {
  TVyrChipSet ChipSets;
  TVyrGround Grounds;
  TVyrSystem System;
  TVyrMapTree Tree;
  TVyrMap Map;

  TWorld() {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "golvin_fuzz_map_state";
    std::filesystem::create_directories(dir);
    GameFolder = dir.string() + "/";
    ChipSets.Add();
    Grounds.Add();
    Tree.FindOrCreate(0);
    Tree.FindOrCreate(1).EncounterSteps = 5;
    // A 24 x 16 map that loops across, with three events (one below the hero showing a tile).
    TVyrMap file(1);
    file.Width = 24;
    file.Height = 16;
    file.ScrollType = 2;
    file.Lower.Resize(24, 16);
    file.Upper.Resize(24, 16);
    for (int32_t id = 1; id <= 3; ++id) {
      TVyrEventItem& e = file.Events.FindOrCreate(id);
      e.X = id * 3;
      e.Y = id;
      TVyrEventPageItem& page = e.Pages.FindOrCreate(1);
      page.MoveType = static_cast<uint8_t>(id);
      page.Layer = static_cast<uint8_t>(id == 1 ? 0 : 1);
    }
    // Written as the newer edition writes it; the older edition reads the same file.
    file.SaveToFile(GameFolder + MapFileName(1));
    DbChipSets = &ChipSets;
    DbGrounds = &Grounds;
    DbSystem = &System;
    LoadedMapTree = &Tree;
    LoadedMap = &Map;
    RegisterClassicMapClasses();
  }
};

// Sections as [length byte][bytes], in the save file's order: hero, boat, ship, airship, map,
// panorama.
std::string_view Next(std::string_view& rest) {
  if (rest.empty()) return {};
  const size_t n = std::min<size_t>(static_cast<uint8_t>(rest[0]) * 4u, rest.size() - 1);
  const std::string_view part = rest.substr(1, n);
  rest.remove_prefix(1 + n);
  return part;
}

void Read(TCatalogBaseItem& record, std::string_view bytes) {
  TReadStream stream(bytes);
  record.LoadFromStream(stream);
}

void Run(std::string_view bytes) {
  const TVyrgMapClasses& classes = MapClasses();
  auto map = classes.Map();
  auto panorama = classes.Panorama();
  auto party = classes.Party();
  TVyrgShip boat(TVyrgShip::kBoat), ship(TVyrgShip::kShip), airship(TVyrgShip::kAirship);
  GameMap = map.get();
  GamePanorama = panorama.get();
  GameParty = party.get();
  GameBoat = &boat;
  GameShip = &ship;
  GameAirship = &airship;
  try {
    Read(*party, Next(bytes));
    Read(boat, Next(bytes));
    Read(ship, Next(bytes));
    Read(airship, Next(bytes));
    Read(*map, Next(bytes));
    Read(*panorama, Next(bytes));
    for (int frame = 0; frame < 12; ++frame) RunWalkerFrame();
    for (int32_t i = 0; i < map->GetCharacterCount(); ++i) {
      TVyrgCharacter* c = map->GetCharacter(i);
      c->ScreenX();
      c->ScreenY();
      c->JumpHeight();
      c->TerrainDepth();
    }
    party->TriggerEventAhead(0, true);
    party->BoardOrLeaveVehicle();
    party->UpdateEncounter();
    party->PanFramesLeft();
    map->IsPassable(party->X, party->Y, 4, 0);
    panorama->Update();
  } catch (const Exception&) {
  }
  GameMap = nullptr;
  GamePanorama = nullptr;
  GameParty = nullptr;
  GameBoat = GameShip = GameAirship = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TWorld world;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TEditionScope scope(*edition);
    Run(bytes);
  }
  return 0;
}
