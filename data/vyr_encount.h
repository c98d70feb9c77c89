#pragma once
// The troops that can appear on a map or in an area.
#include <cstdint>

#include "data/catalog_base.h"

namespace golvin {

class TVyrEncountItem : public TCatalogItem {
 public:
  explicit TVyrEncountItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // The writer leaves out 0, but Clear sets 1: an entry without the chunk means troop 1.
  int32_t TroopID = 1;
};

class TVyrEncount : public TCatalogOf<TVyrEncountItem> {};

}  // namespace golvin
