#pragma once
// The actors of the running game: one per database actor, alive all game long and saved. An
// actor adds to the battler what it keeps between battles: name and title, walking and face
// graphics, level and experience, bonuses, learned skills, equipment, class and battle commands.
// vyrg_player.cpp holds the catalog, names, parameters, experience, skills, commands and the class
// change; vyrg_player_item_equipment.cpp the equipment, its abilities and the battle items.
#include <cstdint>
#include <string>
#include <vector>

#include "data/catalog_base.h"
#include "game/vyrg_unit_item.h"

namespace golvin {

class TVyrPlayerItem;
class TVyrItemItem;

class TVyrgPlayerItem : public TVyrgUnitItem {
 public:
  static constexpr int kEquipSlots = 5;
  static constexpr int kCommands = 7;
  static constexpr int32_t kMaxExp = 9999999;
  static constexpr int32_t kMaxLevel = 99;
  // OwnName and OwnTitle hold this one byte while they show the database actor's.
  static inline const std::string kDatabaseName = std::string(1, '\x01');

  explicit TVyrgPlayerItem(int32_t id = 0);
  const TChunkTable& ChunkTable() const override;
  void Clear() override;
  // The chunk list; then counts are kept within their blocks and level and experience within
  // their ranges.
  void LoadFromStream(TReadStream& stream) override;

  // ---- The database actor (and class) behind this actor ----
  // nullptr when the database lacks the actor.
  const TVyrPlayerItem* FindDatabaseActor() const;
  // Raises the actor section's invalid-record text when the database lacks the actor.
  const TVyrPlayerItem& DatabaseActor() const;
  // ClassId, or the database actor's class while it has never been changed.
  int32_t GetClassId() const;
  // curve (p, L) of the class (ClassId > 0) or of the actor.
  int32_t GetCurve(int32_t parameter, int32_t level) const;

  // ---- Names and graphics ----
  std::string GetName() const override;
  void SetName(const std::string& text);
  std::string GetTitle() const;
  void SetTitle(const std::string& text);
  std::string GetWalkGraphicName() const;
  int32_t GetWalkGraphicIndex() const;
  int32_t GetWalkTransparency() const;
  void SetWalkGraphic(const std::string& name, int32_t index, bool transparent);
  std::string GetFaceName() const;
  int32_t GetFaceIndex() const;
  void SetFace(const std::string& name, int32_t index);
  int32_t GetBattlerAnimationId() const;
  void SetBattlerAnimationId(int32_t id) { BattlerAnimationOverride = id; }

  // ---- Parameters ----
  int32_t GetMaxHP() const override;
  int32_t GetMaxSP() const override;
  int32_t GetBaseAttack() const override;
  int32_t GetBaseDefense() const override;
  int32_t GetBaseSpirit() const override;
  int32_t GetBaseAgility() const override;
  int32_t GetStatSum() const;
  int32_t GetAttributeRank(int32_t attributeId) const override;
  int32_t GetStateRankCount() const;
  int32_t GetStateRank(int32_t stateId) const override;
  // Parameter 0 max HP, 1 max SP, 2 attack, 3 defense, 4 spirit, 5 agility.
  void ChangeBonus(int32_t parameter, int32_t n);
  void ReduceBonus(int32_t parameter, int32_t n);

  // ---- Experience and levels ----
  int32_t GetExpForLevel(int32_t level) const;
  int32_t GetLevelCap() const;
  int32_t GetLevel() const { return Level; }
  int32_t GetExp() const { return Exp; }
  int32_t GetNextLevelExp() const;
  void GainExp(int32_t n, bool showMessages);
  void LoseExp(int32_t n);
  void RaiseLevel(int32_t n, bool showMessages);
  void LowerLevel(int32_t n);

  // ---- Skills ----
  int32_t GetSkill(int32_t index) const;
  void LearnSkill(int32_t id);
  void ForgetSkill(int32_t id);
  bool KnowsSkill(int32_t id) const;

  // ---- Battle commands ----
  int32_t GetBattleCommand(int32_t index) const;
  void SetBattleCommandAt(int32_t index, int32_t id);
  void ChangeBattleCommands(int32_t id, bool add);

  void ChangeClass(int32_t classId, int32_t resetLevel, int32_t skillMode, int32_t parameterMode,
                   bool showMessages);

  // ---- Equipment (vyrg_player_item_equipment.cpp) ----
  int32_t GetEquipment(int32_t slot) const;
  bool IsEquipped(int32_t itemId) const;
  bool CanEquip(int32_t slot, int32_t itemId) const;
  void SetEquipmentDirect(int32_t slot, int32_t itemId);
  void Equip(int32_t slot, int32_t itemId);
  void Unequip(int32_t slot) { Equip(slot, 0); }
  int32_t CountEquippableItems(int32_t slot) const;
  int32_t GetEquippableItem(int32_t slot, int32_t index) const;
  void ApplyEquipmentStates();
  // The item may be used or worn by this actor (by class or by actor, as the database says).
  bool IsPermitted(const TVyrItemItem& item) const;

  bool CanUseItem(int32_t itemId) const override;
  void BuildBattleItemList();
  void AddBattleItem(int32_t id, int32_t n);
  int32_t GetBattleItem(int32_t index) const;
  int32_t GetBattleItemCount(int32_t index) const;

  bool WeaponHasAttribute(int32_t attributeId) const override;
  int32_t GetWeaponStateChance(int32_t stateId) const override;
  int32_t GetStateResistance(int32_t stateId) const override;
  bool HasStrongDefense() const override { return StrongDefense; }
  bool HasFirstStrike() const override;
  bool HasDoubleAttack() const override;
  bool HasAttackAll() const override;
  bool IgnoresEvasion() const override;
  bool PreventsCritical() const override;
  bool RaisesEvasion() const override;
  bool HalvesSPCost() const override;
  bool BlocksTerrainDamage() const override;
  int32_t GetWeaponSPCost() const override;
  bool IsSameSide(const TVyrgUnitItem& other) const override { return other.IsPlayer(); }
  bool IsPlayer() const override { return true; }
  bool IsMonster() const override { return false; }

  bool WeaponInUseHasAttribute(int32_t attributeId) const;
  int32_t GetWeaponInUseStateChance(int32_t stateId) const;
  int32_t GetWeaponAnimation() const;
  int32_t GetSecondWeaponAnimation() const;
  // The item in the hand in use when it is a weapon, else nullptr.
  const TVyrItemItem* WeaponInUse() const;

  void ApplyWalkingStateEffects();

  // ---- Weapon attack and hit rules (vyrg_unit_item_rules.cpp) ----
  int32_t GetWeaponAttackDamage(TVyrgUnitItem& target) const;
  int32_t GetAttackWithWeapon() const;
  int32_t GetAgilityWithWeapon() const override;
  double GetCriticalRate() const override;
  int32_t GetHitRate() const override;

  // Until the automatic choice of actors exists, an automatic actor attacks (Action stays).
  void ChooseAction() override {}
  void RecoverAll() override;
  void RefreshPose() override;

  std::string OwnName = kDatabaseName;
  std::string OwnTitle = kDatabaseName;
  std::string WalkName;
  int32_t WalkIndex = 0;
  int32_t WalkTransparency = 0;
  std::string FaceName;
  int32_t FaceIndex = 0;
  int32_t Level = 1;
  int32_t Exp = 0;
  int32_t MaxHPBonus = 0, MaxSPBonus = 0, AttackBonus = 0, DefenseBonus = 0, SpiritBonus = 0,
          AgilityBonus = 0;
  int32_t SkillCount = 0;
  TDynBlock Skills;  // 16-bit skill ids, ascending
  uint16_t Equipment[kEquipSlots] = {};
  bool TwoWeapons = false, LockEquipment = false, AutoBattle = false, StrongDefense = false;
  int32_t BattlerAnimationOverride = 0;
  bool BattleCommandsChanged = false;
  int32_t BattleCommands[kCommands] = {-1, -1, -1, -1, -1, -1, -1};
  std::vector<uint16_t> SavedSkills;
  bool ClassChanged = false;
  int32_t HandInUse = 0;
  int32_t BattleItemCount = 0;
  std::vector<uint16_t> BattleItems;
  std::vector<uint8_t> BattleItemCounts;
  bool Automatic = false;
  bool BattlePrepared = false;

 protected:
  bool ArmorInflictsState(int32_t stateId) const override;

 private:
  // The item record in a slot, nullptr for an empty slot (raises for an id the database lacks).
  const TVyrItemItem* ItemIn(int32_t slot) const;
  // Sum of an item field over the slots the weapon attack counts: 2 to 4, shields in 0 and 1, and
  // the weapon in the hand in use.
  int64_t WeaponAttackItemSum(int32_t TVyrItemItem::*field) const;
  int64_t EquippedSum(int32_t TVyrItemItem::*field) const;
  bool FitsSlot(const TVyrItemItem& item, int32_t slot) const;
  void LearnFromList(int32_t oldLevel, bool showMessages);
  void AnnounceSkill(int32_t skillId);
  void AddInflictedStates(const TVyrItemItem& armor);
};

class TVyrgPlayer : public TCatalogOf<TVyrgPlayerItem> {
 public:
  TVyrgPlayer();
  // One cleared actor per database actor: a new game.
  void ResetAll();
  // The saved actors, then the database's actors the save lacks, made fresh.
  void LoadFromStream(TReadStream& stream) override;
};

extern TVyrgPlayer* GamePlayers;

}  // namespace golvin
