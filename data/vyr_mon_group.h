#pragma once
// Troops: their members, the terrains they may be met on, and their battle event pages.
#include <cstdint>

#include "data/catalog_base.h"
#include "data/catalog_reset.h"
#include "data/vyr_base_event_page.h"

namespace golvin {

class TVyrMonGroupMonsterItem : public TCatalogItem {
 public:
  explicit TVyrMonGroupMonsterItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t MonsterID = 1;
  int32_t X = 0;
  int32_t Y = 0;
  bool Hidden = false;
};

class TVyrMonGroupMonster : public TCatalogOf<TVyrMonGroupMonsterItem> {};

// The start condition of a battle event page.
class TVyrBattleEventTrigger : public TCatalogBaseItem {
 public:
  TVyrBattleEventTrigger() { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // Bit 0 switch A, 1 switch B, 2 variable, 3 turn, 4 party exhaustion, 5 enemy HP, 6 actor HP,
  // 7 enemy turn, 8 actor turn, 9 actor command (the older edition stores the low byte only).
  uint16_t Flags = 0;
  int32_t SwitchA = 1;
  int32_t SwitchB = 1;
  int32_t VariableID = 1;
  int32_t VariableValue = 0;
  int32_t TurnA = 0;
  int32_t TurnB = 0;
  int32_t ExhaustionMin = 0;
  int32_t ExhaustionMax = 100;
  int32_t EnemyIndex = 0;
  int32_t EnemyHPMin = 0;
  int32_t EnemyHPMax = 100;
  int32_t ActorID = 1;
  int32_t ActorHPMin = 0;
  int32_t ActorHPMax = 100;
  int32_t EnemyTurnIndex = 0;
  int32_t EnemyTurnA = 0;
  int32_t EnemyTurnB = 0;
  int32_t ActorTurnID = 1;
  int32_t ActorTurnA = 0;
  int32_t ActorTurnB = 0;
  int32_t CommandActorID = 1;
  int32_t CommandID = 1;
};

class TVyrBattleEventPageItem : public TVyrBaseEventPageItem {
 public:
  explicit TVyrBattleEventPageItem(int32_t id = 0) : TVyrBaseEventPageItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  TVyrBattleEventTrigger Trigger;
};

class TVyrBattleEventPage : public TCatalogOf<TVyrBattleEventPageItem> {};

class TVyrMonGroupItem : public TCatalogItem {
 public:
  explicit TVyrMonGroupItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // The flag byte of the terrain; 1 (allowed) outside the stored flags.
  uint8_t AppearsOnTerrain(int32_t terrainID) const;

  TVyrMonGroupMonster Members;
  int32_t AutoPlacement = 0;
  int32_t TerrainCount = 0;
  TDynBlock TerrainFlags;  // one byte per terrain ID from 1
  bool RandomAppearance = false;
  TVyrBattleEventPage Pages;

 protected:
  void AfterClear() override { ResetCatalogTo(Pages, 1); }
};

class TVyrMonGroup : public TCatalogOf<TVyrMonGroupItem> {
 public:
  TVyrMonGroup() : TCatalogOf(TextId::InvalidMonGroup) {}
};

extern TVyrMonGroup* DbMonGroups;

}  // namespace golvin
