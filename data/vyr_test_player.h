#pragma once
// The party a battle test fights with, one item per member in party order.
#include "data/catalog_base.h"

namespace golvin {

class TVyrTestPlayerItem : public TCatalogItem {
 public:
  explicit TVyrTestPlayerItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // The equipment item ID of slot 0 (weapon) to 4; 0 for any other slot.
  int32_t Equipment(int slot) const;

  int32_t ActorId = 0;
  int32_t Level = 0;
  // Equipment item IDs, kept as their low 16 bits.
  uint16_t Equip0 = 0;
  uint16_t Equip1 = 0;
  uint16_t Equip2 = 0;
  uint16_t Equip3 = 0;
  uint16_t Equip4 = 0;
};

class TVyrTestPlayer : public TCatalogOf<TVyrTestPlayerItem> {};

}  // namespace golvin
