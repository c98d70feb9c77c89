#pragma once
// Chip sets: a tile sheet with the terrain of each lower chip, the passage flags of every lower
// and upper chip, and the pace of the animated tiles.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"

namespace golvin {

class TVyrChipSetItem : public TCatalogItem {
 public:
  static constexpr int kLowerChips = 162;
  static constexpr int kUpperChips = 144;

  explicit TVyrChipSetItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // The chip index of a stored tile ID.
  static int32_t ChipIndexOfTile(int32_t tileID);
  // The terrain ID of the tile's lower chip, 0 outside the lower chips.
  int32_t TerrainOfTile(int32_t tileID) const;
  // The lower passage byte, 0 outside the lower chips.
  uint8_t LowerFlagsOfTile(int32_t tileID) const;
  // The upper passage byte, 0 outside the upper chips.
  uint8_t UpperFlagsOfTile(int32_t tileID) const;

  std::string GraphicName;  // "ChipSet"
  uint16_t Terrains[kLowerChips] = {};
  uint8_t LowerFlags[kLowerChips] = {};
  uint8_t UpperFlags[kUpperChips] = {};
  int32_t AnimationCycle = 0;  // 0 frames 0, 1, 2, 1; non-zero 0, 1, 2
  int32_t AnimationSpeed = 0;  // 0 slow, non-zero twice as fast

 protected:
  void AfterClear() override { UpperFlags[0] = 31; }
};

class TVyrChipSet : public TCatalogOf<TVyrChipSetItem> {
 public:
  TVyrChipSet() : TCatalogOf(TextId::InvalidChipSet) {}
};

extern TVyrChipSet* DbChipSets;

}  // namespace golvin
