#pragma once
// Jobs: the classes an actor can hold, with everything that otherwise comes from the actor.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"

namespace golvin {

class TVyrJobLearningItem : public TCatalogItem {
 public:
  explicit TVyrJobLearningItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t Level = 1;
  int32_t SkillID = 1;
};

class TVyrJobLearning : public TCatalogOf<TVyrJobLearningItem> {};

class TVyrJobItem : public TCatalogItem {
 public:
  static constexpr int kLevels = 99;
  static constexpr int kStats = 6;  // maximum HP, maximum SP, attack, defense, spirit, agility
  static constexpr int kCommands = 7;

  explicit TVyrJobItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Cuts each rank block to the loaded states or attributes and its last entry that is not 2.
  void SaveToStream(TWriteStream& stream) override;

  // 0 for a stat outside 0 to 5 or a level outside 1 to 99.
  int32_t StatAtLevel(int32_t stat, int32_t level) const;
  void SetStatAtLevel(int32_t stat, int32_t level, int32_t value);
  // Rank 0 to 4; 2 outside the stored range.
  uint8_t StateRank(int32_t stateID) const;
  uint8_t AttributeRank(int32_t attributeID) const;
  // The command ID at index 0 to 5, -1 for any other index.
  int32_t BattleCommand(int32_t index) const;

  std::string Kept2;
  bool TwoWeapons = false, FixedEquipment = false, AutoBattle = false, StrongDefense = false;
  uint16_t Curves[kStats * kLevels] = {};
  int32_t ExpBase = 300, ExpIncrease = 300, ExpCorrection = 0;
  int32_t Animation2ID = 1;
  TVyrJobLearning Learnings;
  int32_t StateRankCount = 0;
  TDynBlock StateRanks;
  int32_t AttributeRankCount = 0;
  TDynBlock AttributeRanks;
  int32_t BattleCommands[kCommands] = {};

 protected:
  void AfterClear() override;
};

class TVyrJob : public TCatalogOf<TVyrJobItem> {
 public:
  TVyrJob() : TCatalogOf(TextId::InvalidJob) {}
};

extern TVyrJob* DbJobs;

}  // namespace golvin
