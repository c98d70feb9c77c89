#pragma once
// Switch names, shown by the debug scene.
#include "data/catalog_base.h"

namespace golvin {

class TVyrSwitchItem : public TCatalogItem {
 public:
  static constexpr bool kFreshByCopy = true;
  explicit TVyrSwitchItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
};

class TVyrSwitch : public TCatalogOf<TVyrSwitchItem> {
 public:
  TVyrSwitch() : TCatalogOf(TextId::InvalidSwitch) {}
};

extern TVyrSwitch* DbSwitches;

}  // namespace golvin
