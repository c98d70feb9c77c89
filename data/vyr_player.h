#pragma once
// Actors: the heroes the party is made of, as the database holds them.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"

namespace golvin {

class TVyrPlayerLearningItem : public TCatalogItem {
 public:
  explicit TVyrPlayerLearningItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t Level = 1;
  int32_t SkillID = 1;
};

class TVyrPlayerLearning : public TCatalogOf<TVyrPlayerLearningItem> {};

class TVyrPlayerItem : public TCatalogItem {
 public:
  static constexpr int kStats = 6;  // maximum HP, maximum SP, attack, defense, spirit, agility
  static constexpr int kMaxLevels = 99;
  static constexpr int kOlderLevels = 50;
  static constexpr int kEquipSlots = 5;
  static constexpr int kCommands = 7;

  explicit TVyrPlayerItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Cuts each rank block to the loaded states or attributes and its last entry that is not 2.
  void SaveToStream(TWriteStream& stream) override;

  // The number of levels a curve holds: 99, or 50 in the older edition.
  static int32_t CurveLevels();
  // 0 for a stat outside 0 to 5 or a level outside the curve.
  int32_t StatAtLevel(int32_t stat, int32_t level) const;
  void SetStatAtLevel(int32_t stat, int32_t level, int32_t value);
  // The item ID of slot 0 to 4, 0 for any other slot.
  int32_t InitialEquipment(int32_t slot) const;
  void SetInitialEquipment(int32_t slot, int32_t itemID);
  // The command ID at index 0 to 5, -1 for any other index.
  int32_t BattleCommand(int32_t index) const;
  // Rank 0 to 4; 2 outside the stored range.
  uint8_t StateRank(int32_t stateID) const;
  uint8_t AttributeRank(int32_t attributeID) const;
  // Resize a rank block; new entries are 2.
  void SetStateCount(int32_t n);
  void SetAttributeCount(int32_t n);

  std::string Title;
  std::string CharSetName;
  int32_t CharSetIndex = 0;
  bool Translucent = false;
  int32_t InitialLevel = 1;
  int32_t MaxLevel = 99;
  bool CanCritical = true;
  int32_t CriticalFrequency = 30;
  std::string FaceName;
  int32_t FaceIndex = 0;
  bool TwoWeapons = false, FixedEquipment = false, AutoBattle = false, StrongDefense = false;
  // Stat by stat, level by level: stat x levels + level - 1, for the edition's number of levels.
  uint16_t Curves[kStats * kMaxLevels] = {};
  int32_t ExpBase = 300, ExpIncrease = 300, ExpCorrection = 0;
  uint16_t Equipment[kEquipSlots] = {};
  int32_t UnarmedAnimationID = 1;
  int32_t JobID = 0;
  int32_t Kept58 = 0;
  int32_t BattleX = 220, BattleY = 120;
  int32_t Animation2ID = 1;
  TVyrPlayerLearning Learnings;
  int32_t Kept64 = 0;
  bool Kept66 = false;
  std::string Kept67;
  int32_t StateRankCount = 0;
  TDynBlock StateRanks;
  int32_t AttributeRankCount = 0;
  TDynBlock AttributeRanks;
  int32_t BattleCommands[kCommands] = {};

 protected:
  void AfterClear() override;
};

class TVyrPlayer : public TCatalogOf<TVyrPlayerItem> {
 public:
  TVyrPlayer() : TCatalogOf(TextId::InvalidPlayer) {}
};

extern TVyrPlayer* DbPlayers;

}  // namespace golvin
