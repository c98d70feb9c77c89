#pragma once
// Monsters: the enemies that troops place in battle, with their action patterns.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "data/catalog_reset.h"

namespace golvin {

class TVyrMonsterActItem : public TCatalogItem {
 public:
  explicit TVyrMonsterActItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  uint8_t ActionKind = 0;  // 0 basic action, 1 skill, 2 transformation
  uint8_t BasicAction = 0;
  int32_t SkillID = 1;
  int32_t TransformID = 1;
  // 0 always, 1 switch, 2 turn, 3 enemies, 4 own HP, 5 own SP, 6 party level, 7 exhaustion.
  uint8_t Condition = 0;
  int32_t ConditionA = 0;
  int32_t ConditionB = 0;
  int32_t ConditionSwitchID = 1;
  bool SwitchOnAfter = false;
  int32_t SwitchOnID = 1;
  bool SwitchOffAfter = false;
  int32_t SwitchOffID = 1;
  int32_t Rating = 50;
};

class TVyrMonsterAct : public TCatalogOf<TVyrMonsterActItem> {};

class TVyrMonsterItem : public TCatalogItem {
 public:
  explicit TVyrMonsterItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Cuts the state ranks at the last entry that is not 1 and the attribute ranks at the last that
  // is not 2, each no longer than the loaded section.
  void SaveToStream(TWriteStream& stream) override;

  // Rank 1 (B) outside the stored states; rank 2 (C) outside the stored attributes.
  uint8_t StateRank(int32_t stateID) const;
  uint8_t AttributeRank(int32_t attributeID) const;

  std::string GraphicName;  // "Monster"
  int32_t Hue = 0;
  int32_t MaxHP = 10, MaxSP = 10, Attack = 10, Defense = 10, Spirit = 10, Agility = 10;
  bool Translucent = false;
  int32_t Exp = 0;
  int32_t Gold = 0;
  int32_t DropItemID = 0;
  int32_t DropChance = 100;
  bool CanCritical = false;
  int32_t CriticalFrequency = 30;
  bool OftenMisses = false;
  bool Flying = false;
  int32_t StateRankCount = 0;
  TDynBlock StateRanks;
  int32_t AttributeRankCount = 0;
  TDynBlock AttributeRanks;
  TVyrMonsterAct Actions;

 protected:
  void AfterClear() override { ResetCatalogTo(Actions, 1); }
};

class TVyrMonster : public TCatalogOf<TVyrMonsterItem> {
 public:
  TVyrMonster() : TCatalogOf(TextId::InvalidMonster) {}
};

extern TVyrMonster* DbMonsters;

}  // namespace golvin
