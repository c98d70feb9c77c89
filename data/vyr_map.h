#pragma once
// The map file: chip set, size, looping, panorama, the random dungeon settings, the two tile
// layers and the map's events. The player reads map files and never writes them.
#include <cstdint>
#include <memory>
#include <string>

#include "data/map_graphics.h"
#include "data/vyr_base_map_unit.h"
#include "data/vyr_event.h"
#include "data/vyr_map_layer.h"

namespace golvin {

class TVyrMapTree;

class TVyrMap : public TVyrBaseMapUnit {
 public:
  // Larger sizes (or 0 and below) are refused with the read error: every layer, scratch grid and
  // drawing loop is sized by them.
  static constexpr int64_t kMaxCells = 1 << 20;

  explicit TVyrMap(int32_t id = 0);
  const TChunkTable& ChunkTable() const override;

  // Reads the chunk list (the generator tables start from zero); then the size must be one a map
  // can have, and both layers take it.
  void LoadFromStream(TReadStream& stream) override;
  // Base load; scroll type to the layers; the chip set record to the chip set graphic (a missing
  // record raises the chip set section's error); then PreloadEventGraphics.
  void LoadFromFile(const std::string& path) override;
  // Raises SaveCount first.
  void SaveToFile(const std::string& path) override;

  // The character sheet of every page graphic into the map's cache; the cache is trimmed also
  // when a load fails.
  void PreloadEventGraphics();
  void SetScrollType(uint8_t t);
  bool WrapsHorizontally() const { return ScrollType == 2 || ScrollType == 3; }
  bool WrapsVertically() const { return ScrollType == 1 || ScrollType == 3; }
  uint16_t GeneratorTile(int index) const {
    return index >= 0 && index < 18 ? GeneratorTiles[index] : 0;
  }
  // The live map's two calls on entering a random dungeon: the upper layer's objects (no party),
  // then the lower layer's walls and floors around the hero at (heroX, heroY).
  void GenerateDungeon(int32_t heroX, int32_t heroY, const TVyrMapTree* mapTree);

  int32_t ChipSetID = 1;
  int32_t Width = 20;
  int32_t Height = 15;
  uint8_t ScrollType = 0;  // 0 none, 1 loops vertically, 2 horizontally, 3 both
  bool PanoramaEnabled = false;
  std::string PanoramaName;  // "Panorama"
  bool PanoramaHLoop = false;
  bool PanoramaVLoop = false;
  bool PanoramaHAutoScroll = false;
  int32_t PanoramaHSpeed = 0;
  bool PanoramaVAutoScroll = false;
  int32_t PanoramaVSpeed = 0;
  bool RandomDungeon = false;
  int32_t GeneratorType = 0;  // 0 passages, 1 rooms, 2 maze, 3 open floor
  bool GeneratorFlag = false;  // chunk 42, kept
  // Chunks 43-47, kept.
  int32_t GeneratorValue43 = 0;
  int32_t GeneratorValue44 = 0;
  int32_t GeneratorValue45 = 0;
  int32_t GeneratorValue46 = 0;
  int32_t GeneratorValue47 = 0;
  int32_t WidePassages = 0;
  int32_t RoomWidth = 4;
  int32_t RoomHeight = 2;
  bool WalledBorder = true;
  bool TallWalls = true;
  bool FloorVariantA = true;
  bool FloorVariantB = true;
  bool ObjectsB = true;
  bool ObjectsC = true;
  uint16_t GeneratorTable1[18] = {};  // chunk 60, kept
  uint16_t GeneratorTable2[18] = {};  // chunk 61, kept
  TGeneratorTiles GeneratorTiles = {};
  TVyrMapLayer Lower;
  TVyrMapLayer Upper;
  TVyrEvent Events;
  int32_t SaveCount = 0;

  // The media layer's chip set graphic and character sheet cache (see map_graphics.h).
  std::unique_ptr<TMapGraphics> Graphics;

 protected:
  const char* Signature() const override { return kMapUnitSignature; }
  void AfterClear() override;
};

extern TVyrMap* LoadedMap;

}  // namespace golvin
