#pragma once
// Items: ordinary items, weapons, armour, medicines, skill books, seeds, skill items and switch
// items, with who may use them and the states and attributes they carry.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"
#include "data/catalog_reset.h"
#include "data/vyr_cba_data.h"

namespace golvin {

class TVyrItemItem : public TCatalogItem {
 public:
  explicit TVyrItemItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Cuts the state and attribute blocks to the loaded states and attributes, then writes.
  void SaveToStream(TWriteStream& stream) override;

  // Flag bytes: actors and jobs allowed outside the stored range, states and attributes not.
  uint8_t UsableByActor(int32_t actorID) const;
  // By 1-based position like the other flags: the job ID + 1, so 1 is an actor without a job.
  uint8_t UsableByJob(int32_t position) const;
  uint8_t AffectsState(int32_t stateID) const;
  uint8_t HasAttribute(int32_t attributeID) const;
  // 0 to 4 for weapons and armour, -1 otherwise.
  int32_t EquipSlot() const { return Kind >= 1 && Kind <= 5 ? Kind - 1 : -1; }
  bool IsWeapon() const { return Kind == 1; }
  bool IsArmor() const { return Kind >= 2 && Kind <= 5; }
  bool IsTwoHanded() const { return IsWeapon() && TwoHanded == 1; }
  void SetStateCount(int32_t n);
  void SetAttributeCount(int32_t n);

  std::string Description;
  // 0 ordinary, 1 weapon, 2 to 5 armour, 6 medicine, 7 skill book, 8 seed, 9 skill item,
  // 10 switch item.
  uint8_t Kind = 0;
  int32_t Price = 0;
  int32_t Uses = 1;
  int32_t Attack = 0, Defense = 0, Spirit = 0, Agility = 0;
  uint8_t TwoHanded = 0;
  int32_t SPCost = 0;
  int32_t HitRate = 90;
  int32_t CriticalBonus = 0;
  int32_t AnimationID = 1;
  bool FirstStrike = false, AttacksTwice = false, AttacksAll = false, IgnoresEvasion = false;
  bool PreventsCritical = false, RaisesEvasion = false, HalvesSP = false,
       PreventsTerrainDamage = false, Cursed = false;
  uint8_t MedicineScope = 0;  // 0 one member, 1 the party
  int32_t HPPercent = 0, HPAmount = 0, SPPercent = 0, SPAmount = 0;
  bool MapOnly = false;
  bool DeadOnly = false;
  int32_t MaxHPGain = 0, MaxSPGain = 0, AttackGain = 0, DefenseGain = 0, SpiritGain = 0,
          AgilityGain = 0;
  uint8_t ShowSkillMessage = 0;
  int32_t SkillID = 1;
  int32_t SwitchID = 1;
  bool SwitchOnMap = true;
  bool SwitchInBattle = false;
  int32_t ActorCount = 0;
  TDynBlock ActorFlags;
  int32_t StateCount = 0;
  TDynBlock StateFlags;
  int32_t AttributeCount = 0;
  TDynBlock AttributeFlags;
  int32_t StateChance = 0;
  int32_t StateMode = 0;  // armour: 0 guards against its states, 1 the wearer holds them
  int32_t Kept69 = -1;
  TVyrCBAData BattleDisplay;
  bool CastsSkill = false;
  int32_t JobCount = 0;
  TDynBlock JobFlags;
  int32_t ProjectilePath = 0;
  int32_t ProjectileTarget = 0;

 protected:
  void AfterClear() override { ResetCatalogTo(BattleDisplay, 1); }
};

class TVyrItem : public TCatalogOf<TVyrItemItem> {
 public:
  TVyrItem() : TCatalogOf(TextId::InvalidItem) {}
};

extern TVyrItem* DbItems;

}  // namespace golvin
