// Whole save files on arbitrary bytes, through the save data's own file loader, full and
// header-only. The first byte picks the mode (bit 0 set: header-only) and the edition (bit 1 set:
// the older); the rest is the file. A full load either succeeds or raises the player's error and
// leaves either the game it started from (refused by the check before the reset) or a clean reset
// state (a map the game lacks, found by the real load). A header-only read never changes the game.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "classic/classic_map.h"
#include "data/chunk_stream.h"
#include "data/edition.h"
#include "data/game_folder.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_data_base.h"
#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "game/vyrg_save_data.h"
#include "platform/exceptions.h"

namespace {

using namespace golvin;

// A game folder with one 20 x 15 map holding two events, and an empty database.
struct TWorld {
  std::filesystem::path Dir = std::filesystem::temp_directory_path() / "golvin_fuzz_save_data";
  TVyrMapTree Tree;
  TVyrMap Map;

  TWorld() {
    std::filesystem::create_directories(Dir);
    GameFolder = Dir.string() + "/";
    Tree.FindOrCreate(0);
    Tree.FindOrCreate(1);
    TVyrMap file(1);
    file.Width = 20;
    file.Height = 15;
    file.Lower.Resize(20, 15);
    file.Upper.Resize(20, 15);
    for (int32_t id = 1; id <= 2; ++id) {
      TVyrEventItem& e = file.Events.FindOrCreate(id);
      e.X = id * 4;
      e.Y = id;
      e.Pages.FindOrCreate(1).MoveType = static_cast<uint8_t>(id);
    }
    file.SaveToFile(GameFolder + MapFileName(1));
    LoadedMapTree = &Tree;
    LoadedMap = &Map;
    RegisterClassicMapClasses();
  }
};

// The image after section 100, whose time is the system clock's.
std::string Image() {
  TWriteStream stream;
  GameSaveData->SaveToStream(stream);
  TReadStream image(stream.Bytes());
  ReadString(image);
  ReadVarInt(image);
  image.Skip(ReadVarInt(image));
  return stream.Bytes().substr(image.Position());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static TWorld world;
  TEditionScope scope((data[0] & 2) ? OlderEdition() : NewerEdition());
  TVyrDataBase database;
  TVyrChipSet chipSets;
  chipSets.Add();
  TVyrGround grounds;
  grounds.Add();
  LoadedDataBase = &database;
  DbChipSets = &chipSets;
  DbGrounds = &grounds;
  const std::string file = world.Dir.string() + "/Save01.vsd";
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  GameSaveData = new TVyrgSaveData();
  GameSaveData->ResetAll();
  const std::string before = Image();
  if (data[0] & 1) {
    GameSaveData->LoadHeader(1);
    if (Image() != before) std::abort();
  } else {
    try {
      GameSaveData->LoadFromFile(file);
    } catch (const Exception&) {
      const std::string after = Image();
      GameSaveData->ResetAll();
      if (after != before && after != Image()) std::abort();
    }
  }
  delete GameSaveData;
  GameSaveData = nullptr;
  DbChipSets = nullptr;
  DbGrounds = nullptr;
  LoadedDataBase = nullptr;
  return 0;
}
