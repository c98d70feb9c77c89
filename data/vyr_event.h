#pragma once
// Map events: the event with its pages, each page with its start condition, graphic, movement,
// custom move route and event script.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "data/catalog_reset.h"
#include "data/vyr_base_event_page.h"
#include "data/vyr_move_route.h"

namespace golvin {

class TVyrEventCondition : public TCatalogBaseItem {
 public:
  TVyrEventCondition() { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // Bit 0 switch A, 1 switch B, 2 variable, 3 item, 4 actor, 5 timer 1, 6 timer 2.
  uint8_t Flags = 0;
  int32_t SwitchA = 1;
  int32_t SwitchB = 1;
  int32_t VariableID = 1;
  int32_t VariableValue = 0;
  int32_t ItemID = 1;
  int32_t ActorID = 1;
  int32_t Timer1Limit = 0;
  int32_t Timer2Limit = 0;
  // 0 equal, 1 at least, 2 at most, 3 greater, 4 less, 5 not equal.
  int32_t VariableCompare = 1;
};

class TVyrEventPageItem : public TVyrBaseEventPageItem {
 public:
  // Maps hold thousands of pages; each fresh one is a copy of a cleared page.
  static constexpr bool kFreshByCopy = true;
  explicit TVyrEventPageItem(int32_t id = 0) : TVyrBaseEventPageItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  TVyrEventCondition Condition;
  std::string GraphicName;
  int32_t GraphicIndex = 0;
  uint8_t Direction = 2;
  int32_t Pattern = 1;
  uint8_t Translucent = 0;
  uint8_t MoveType = 0;
  int32_t MoveFrequency = 3;
  uint8_t Trigger = 0;
  uint8_t Layer = 0;
  uint8_t NoOverlap = 0;
  uint8_t AnimationType = 0;
  int32_t MoveSpeed = 3;
  TVyrMoveRoute MoveRoute;
};

class TVyrEventPage : public TCatalogOf<TVyrEventPageItem> {
 public:
  TVyrEventPage() : TCatalogOf(TextId::InvalidEventPage) {}
};

class TVyrEventItem : public TCatalogItem {
 public:
  explicit TVyrEventItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t X = 0;
  int32_t Y = 0;
  TVyrEventPage Pages;

 protected:
  void AfterClear() override { ResetCatalogTo(Pages, 1); }
};

class TVyrEvent : public TCatalogOf<TVyrEventItem> {
 public:
  TVyrEvent() : TCatalogOf(TextId::InvalidEvent) {}
};

}  // namespace golvin
