#pragma once
// Skills: attacks and spells of actors and monsters, and the teleport, escape and switch
// abilities of the map.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "data/catalog_reset.h"
#include "data/vyr_cba_data.h"
#include "data/vyr_music.h"

namespace golvin {

class TVyrSkillItem : public TCatalogItem {
 public:
  explicit TVyrSkillItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Cuts the state and attribute blocks to the loaded states and attributes, then writes.
  void SaveToStream(TWriteStream& stream) override;

  // False for teleport, escape and switch skills.
  bool IsNormalType() const { return Kind < 1 || Kind > 3; }
  uint8_t AffectsState(int32_t stateID) const;
  uint8_t HasAttribute(int32_t attributeID) const;

  std::string Description;
  std::string Message1, Message2;
  int32_t FailureMessage = 0;
  // 0 normal, 1 teleport, 2 escape, 3 switch, 4 and above: a battle command's subset.
  uint8_t Kind = 0;
  int32_t CostMode = 0;  // 0 the fixed cost, non-zero the percentage of maximum SP
  int32_t CostPercent = 0;
  int32_t SPCost = 0;
  uint8_t Scope = 0;     // 0 one enemy, 1 all enemies, 2 the user, 3 one ally, 4 all allies
  int32_t SwitchID = 1;
  int32_t AnimationID = 1;
  TVyrSound Sound;
  bool SwitchOnMap = true;
  bool SwitchInBattle = false;
  int32_t StateEffect = 0;  // 0 removes its states, 1 inflicts them
  int32_t AttackInfluence = 0;
  int32_t SpiritInfluence = 3;
  int32_t Variance = 4;
  int32_t BasePower = 0;
  int32_t HitRate = 100;
  bool AffectsHP = false, AffectsSP = false, AffectsAttack = false, AffectsDefense = false,
       AffectsSpirit = false, AffectsAgility = false, Absorbs = false, IgnoresDefense = false;
  bool Kept39 = false;
  int32_t StateCount = 0;
  TDynBlock StateFlags;
  int32_t AttributeCount = 0;
  TDynBlock AttributeFlags;
  bool ShiftsResistance = false;
  int32_t Kept49 = -1;
  TVyrCBAData BattleDisplay;

 protected:
  void AfterClear() override { ResetCatalogTo(BattleDisplay, 1); }
};

class TVyrSkill : public TCatalogOf<TVyrSkillItem> {
 public:
  TVyrSkill() : TCatalogOf(TextId::InvalidSkill) {}
};

extern TVyrSkill* DbSkills;

}  // namespace golvin
