#pragma once
// The battler: what actors and the enemies of a troop have in common. It holds the values a fight
// changes (HP, SP, battle modifiers, attribute shifts, held states, the time gauge, the chosen
// action) and the side-view presentation of one battler (position, pose, flash, shake, number
// popup), and it answers the rule questions through virtual operations that actors and enemies
// fill. The damage and skill-use formulas are in vyrg_unit_item_rules.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/catalog_base.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TNimbraBoard;
class TVyrStatusItem;
class TVyrSkillItem;

// A full time gauge.
inline constexpr int32_t FullGauge = 300000;

// A battler's chosen action.
class TVyrgUnitActItem {
 public:
  uint8_t Kind = 4;   // 0 basic action, 1 skill, 2 transform, 3 item, 4 none, 5 automatic
  uint8_t Basic = 0;  // 0 attack, 1 double attack, 2 defend, 3 observe, 4 charge, 5 self-destruct,
                      // 6 escape, 7 nothing, 8 change row
  int32_t SkillId = 0;
  int32_t TransformId = 0;
  int32_t ItemId = 0;
  int32_t ListMemory = 0;
  int32_t SwitchOnId = 0;
  int32_t SwitchOffId = 0;
  uint8_t TargetKind = 0;  // 0 none, 1 one actor, 2 all actors, 3 one enemy, 4 all enemies
  int32_t TargetIndex = 0;

  void Reset() { *this = TVyrgUnitActItem(); }
};

class TVyrgUnitItem : public TCatalogItem {
 public:
  static constexpr int kTopStates = 5;

  explicit TVyrgUnitItem(int32_t id);
  // No chunks: enemies are never stored, actors describe their own.
  const TChunkTable& ChunkTable() const override;
  void Clear() override;

  // ---- The operations actors and enemies fill ----
  virtual std::string GetName() const = 0;
  virtual int32_t GetMaxHP() const = 0;
  virtual int32_t GetMaxSP() const = 0;
  // The parameters before battle modifiers and states.
  virtual int32_t GetBaseAttack() const = 0;
  virtual int32_t GetBaseDefense() const = 0;
  virtual int32_t GetBaseSpirit() const = 0;
  virtual int32_t GetBaseAgility() const = 0;
  virtual int32_t GetAgilityWithWeapon() const = 0;
  // Ranks 0 to 4 (A to E).
  virtual int32_t GetAttributeRank(int32_t attributeId) const = 0;
  virtual int32_t GetStateRank(int32_t stateId) const = 0;
  virtual bool WeaponHasAttribute(int32_t) const { return false; }
  virtual int32_t GetWeaponStateChance(int32_t) const { return 0; }
  virtual int32_t GetStateResistance(int32_t) const { return 0; }
  // Percent.
  virtual double GetCriticalRate() const = 0;
  virtual int32_t GetHitRate() const = 0;
  virtual bool HasStrongDefense() const { return false; }
  virtual bool HasFirstStrike() const { return false; }
  virtual bool HasDoubleAttack() const { return false; }
  virtual bool HasAttackAll() const { return false; }
  virtual bool IgnoresEvasion() const { return false; }
  virtual bool PreventsCritical() const { return false; }
  virtual bool RaisesEvasion() const { return false; }
  virtual bool HalvesSPCost() const { return false; }
  virtual bool BlocksTerrainDamage() const { return false; }
  virtual int32_t GetWeaponSPCost() const { return 0; }
  virtual bool IsSameSide(const TVyrgUnitItem& other) const = 0;
  virtual bool IsPlayer() const = 0;
  virtual bool IsMonster() const = 0;
  virtual bool CanUseItem(int32_t) const { return false; }
  // The skill-use rule; the same for actors and enemies.
  bool CanUseSkill(int32_t skillId) const;
  virtual void ChooseAction() = 0;

  // ---- Life cycle ----
  void EndBattle();
  virtual void RecoverAll();

  // ---- HP and SP ----
  int32_t GainHP(int32_t n);
  int32_t TakeDamage(int32_t n, bool mayKill);
  void LoseHP(int32_t n, bool mayKill);
  int32_t LoseHPNonLethal(int32_t n);
  int32_t GainSP(int32_t n);
  int32_t LoseSP(int32_t n);
  int32_t GetHPColor() const;
  int32_t GetSPColor() const;
  bool IsAlive() const { return Present && HP > 0; }

  // ---- Battle modifiers: parameter 2 attack, 3 defense, 4 spirit, 5 agility ----
  int32_t RaiseBattleStat(int32_t parameter, int32_t n);
  int32_t LowerBattleStat(int32_t parameter, int32_t n);

  // ---- Effective parameters ----
  int32_t GetAttack() const;
  int32_t GetDefense() const;
  int32_t GetSpirit() const;
  int32_t GetAgility() const;
  int32_t GetHitRateFactor() const;

  // ---- Attributes ----
  int32_t GetAttributeShift(int32_t id);
  void SetAttributeShift(int32_t id, int32_t shift);
  int32_t GetEffectiveAttributeRank(int32_t id);
  bool LowerAttributeResistance(int32_t id);
  bool RaiseAttributeResistance(int32_t id);

  // ---- States ----
  int32_t GetStateTurns(int32_t id);
  void SetStateTurns(int32_t id, int32_t turns);
  // Whether the state is held, without growing the turn list.
  bool HoldsState(int32_t id) const { return StateTurnsAt(id) != 0; }
  void AddState(int32_t id);
  void RemoveState(int32_t id);
  int32_t GetTopState() const;
  std::string GetConditionName() const;
  int32_t GetConditionColor() const;
  void CollectTopStates();
  bool CanAct() const;
  bool IsBerserk() const;
  bool IsConfused() const;
  bool ActsNormally() const { return CanAct() && !IsBerserk() && !IsConfused(); }
  bool IsIncapacitated() const;
  bool EvadesAllAttacks() const;
  bool ReflectsMagic() const;
  bool IsEquipmentLocked() const;

  // ---- Turns and presentation ----
  void CountTurn() { ++TurnCount; }
  bool TurnConditionHolds(int32_t a, int32_t b) const;
  int32_t GetAnimationMirror(bool forAttacker) const;
  void StartFlash(int32_t red, int32_t green, int32_t blue, int32_t level, int32_t frames);
  void StartShake(int32_t power, int32_t speed, int32_t frames);
  void UpdateEffects();
  void ShowPopupText(const std::string& text);
  void ShowPopupNumber(int32_t n, int32_t color);
  void DrawPopup(TNimbraBoard& board, int32_t originX, int32_t originY);

  // ---- Damage and skill rules (vyrg_unit_item_rules.cpp) ----
  // The SP a skill costs this battler.
  int32_t GetSkillSPCost(const TVyrSkillItem& skill) const;
  // The SP an actor's weapon attack costs this battler.
  int32_t GetWeaponSPCostToPay() const;
  int32_t GetAttackDamage(TVyrgUnitItem& target) const;
  int32_t GetSkillEffect(int32_t skillId, TVyrgUnitItem& target) const;
  bool SkillHasEffectOn(int32_t skillId);
  // Combines the rates of the attributes the predicate carries against the target (one rule for
  // the attack, the weapon attack and skills).
  static int32_t CombineAttributes(int32_t amount, const std::vector<int32_t>& attributeIds,
                                   TVyrgUnitItem& target);

  bool Present = true;
  TVyrgUnitActItem Action;
  int32_t HP = 0, SP = 0;
  int32_t AttackModifier = 0, DefenseModifier = 0, SpiritModifier = 0, AgilityModifier = 0;
  int32_t AttributeShiftCount = 0;
  std::vector<int16_t> AttributeShifts;  // shift + 1 per attribute id from 1
  int32_t StateCount = 0;
  TDynBlock StateTurns;  // 16-bit turns per state id from 1; 0 not held
  bool Charged = false;
  int32_t Gauge = 0;
  int32_t Facing = 0;
  int32_t Timer = 0;
  uint8_t Pose = 0;
  int32_t X = 0, Y = 0;
  int32_t HomeX = 0, HomeY = 0, ApproachX = 0, ApproachY = 0;
  int32_t NextRow = 0, Row = 0;
  int32_t PopupTimer = 0;
  TNimbraSheet PopupSheet;
  int32_t FlashRed = 0, FlashGreen = 0, FlashBlue = 0;
  double FlashLevel = 0;
  int32_t FlashFrames = 0;
  int32_t ShakePower = 0, ShakeSpeed = 0, ShakeX = 0, ShakeY = 0, ShakeFrames = 0;
  int32_t TurnCount = 0;
  uint8_t ActionPhase = 0;
  int32_t ActionProgress = 0;
  int32_t ClassId = -1;
  uint8_t PendingPose = 0;
  bool SkillPoseSuppressed = false;
  int32_t TopStates[kTopStates] = {};

 protected:
  // An actor keeps a state that worn armour inflicts.
  virtual bool ArmorInflictsState(int32_t) const { return false; }
  // An actor's pose follows its states in battle.
  virtual void RefreshPose() {}

  // The turns of a state without growing the list; 0 outside it.
  int32_t StateTurnsAt(int32_t id) const;
  // The halving and doubling of attack or defense by the held states.
  int64_t ApplyStateEffect(int64_t v, bool TVyrStatusItem::*affects) const;
  // Ids 1 to this are the held-state candidates: the stored turns that the database has states for.
  int32_t StateLimit() const;

 private:
  void GrowStateTurns();
  void GrowAttributeShifts();
  void ClearBattleValues();
  int32_t ApplyLowestStateEffect(int32_t v, bool TVyrStatusItem::*affects) const;
};

// Teleport (kind 1), escape (2) and switch (3) skills on the field, for skills and for the items
// that cast them: teleporting needs a target besides the escape point, escaping an escape point,
// both the permission and the hero off the airship; a switch skill its field flag. Other kinds:
// nullopt.
std::optional<bool> FieldSkillKindRule(const TVyrSkillItem& skill);

// The state record of an id (raises the section's invalid-record text when missing).
const TVyrStatusItem& StateRecord(int32_t id);
// The number of states and attributes of the database, 0 while none is loaded.
int32_t DatabaseStateCount();
int32_t DatabaseAttributeCount();

}  // namespace golvin
