#pragma once
// Common events: event scripts with a trigger and an optional switch condition.
#include <cstdint>

#include "data/catalog_base.h"
#include "data/vyr_base_event_page.h"

namespace golvin {

class TVyrCommonEventItem : public TVyrBaseEventPageItem {
 public:
  explicit TVyrCommonEventItem(int32_t id = 0) : TVyrBaseEventPageItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  uint8_t Trigger = 5;  // 3 autorun, 4 parallel process, any other value: only when called
  bool SwitchCondition = false;
  int32_t SwitchID = 1;
};

class TVyrCommonEvent : public TCatalogOf<TVyrCommonEventItem> {
 public:
  TVyrCommonEvent() : TCatalogOf(TextId::InvalidCommonEvent) {}
};

extern TVyrCommonEvent* DbCommonEvents;

}  // namespace golvin
