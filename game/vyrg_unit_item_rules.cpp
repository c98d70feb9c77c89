// The battle formulas that belong to the battlers: whether a skill may be used now and what it
// costs, the base damage of a normal attack and of an actor's weapon attack, a skill's strength on
// one target, whether a skill would change a target, how attribute rates combine, and the hit and
// critical rates an actor brings. The battle scene rolls the hits and applies the results.
#include <algorithm>
#include <optional>

#include "data/vyr_attrib.h"
#include "data/vyr_item.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_status.h"
#include "game/rule_math.h"
#include "game/vyrg_player.h"
#include "game/vyrg_rule_links.h"
#include "game/vyrg_unit_item.h"
#include "platform/random.h"

namespace golvin {

namespace {

// The attribute ids of a flag block that the database has attributes for.
template <class Carries>
std::vector<int32_t> AttributesWhere(int32_t limit, Carries carries) {
  std::vector<int32_t> ids;
  // A skill's flag block may be longer than the attribute list, so the shorter of the two limits
  // the search.
  limit = std::min(limit, DatabaseAttributeCount());
  for (int32_t id = 1; id <= limit; ++id)
    if (carries(id)) ids.push_back(id);
  return ids;
}

std::vector<int32_t> SkillAttributes(const TVyrSkillItem& skill) {
  return AttributesWhere(skill.AttributeCount, [&](int32_t id) { return skill.HasAttribute(id) != 0; });
}

// Without a linked battle scene the condition counts as 0.
int32_t BattleCondition() { return RuleLinks().BattleCondition ? RuleLinks().BattleCondition() : 0; }

// An actor's strike gains a quarter from its row...
bool AttackerRowBonus(int32_t condition, int32_t row) {
  // Conditions 0 and 1 favour row 0, condition 2 turns the rows round, and condition 3 gives the
  // bonus to both.
  return ((condition == 0 || condition == 1) && row == 0) || (condition == 2 && row == 1) || condition == 3;
}

// ...and a target standing back (or caught from behind) takes a quarter less.
bool TargetRowGuard(int32_t condition, int32_t row) {
  return ((condition == 0 || condition == 1) && row == 1) || (condition == 2 && row == 0) || condition == 3;
}

int32_t BaseDamage(int32_t attack, const TVyrgUnitItem& target) {
  // Attack 100 against defense 80 gives 50 - 20 = 30; attack 30 gives 15 - 20, which is raised to
  // 0.
  return std::max(0, attack / 2 - target.GetDefense() / 4);
}

}  // namespace

int32_t TVyrgUnitItem::GetSkillSPCost(const TVyrSkillItem& skill) const {
  // A percentage cost is halved downward, a fixed one upward: 5 percent of 100 SP is 5 and becomes
  // 2, while a fixed cost of 5 becomes 3.
  if (skill.CostMode != 0) {
    const int32_t p = MulDivInt(GetMaxSP(), skill.CostPercent, 100);
    return HalvesSPCost() ? p / 2 : p;
  }
  return HalvesSPCost() ? SaturateInt((int64_t{skill.SPCost} + 1) / 2) : skill.SPCost;
}

int32_t TVyrgUnitItem::GetWeaponSPCostToPay() const {
  const int32_t cost = GetWeaponSPCost();
  // Rounded up, so halving never makes a cost of 1 free.
  return HalvesSPCost() ? SaturateInt((int64_t{cost} + 1) / 2) : cost;
}

std::optional<bool> FieldSkillKindRule(const TVyrSkillItem& skill) {
  // Without the link the hero counts as not flying.
  const bool flying = RuleLinks().HeroFlying && RuleLinks().HeroFlying();
  if (skill.Kind == 1) return TeleportAllowedNow() && TeleportEntryCount() > 1 && !flying;
  if (skill.Kind == 2) return EscapeAllowedNow() && EscapeMapId() > 0 && !flying;
  if (skill.Kind == 3) return skill.SwitchOnMap;
  return std::nullopt;
}

bool TVyrgUnitItem::CanUseSkill(int32_t skillId) const {
  if (skillId == 0) return false;
  const TVyrSkillItem& skill = DbSkills->ItemByID(skillId);
  if (SP < GetSkillSPCost(skill)) return false;

  // The strictest limit among the held states wins, and a skill whose influence reaches it is
  // refused. With limits 5 and 3, influence 3 is barred and 2 passes. The value 11 stands while no
  // state sets a limit.
  int32_t skillSeal = 11, magicSeal = 11;
  for (int32_t id = 1; id <= StateLimit(); ++id) {
    if (!HoldsState(id)) continue;
    const TVyrStatusItem& state = StateRecord(id);
    if (state.LimitsByAttack) skillSeal = std::min(skillSeal, state.AttackLimit);
    if (state.LimitsBySpirit) magicSeal = std::min(magicSeal, state.SpiritLimit);
  }
  if (skill.AttackInfluence >= skillSeal || skill.SpiritInfluence >= magicSeal) return false;

  // A physical attribute needs a weapon that carries it, unless the skill shifts resistances.
  if (IsPlayer() && !skill.ShiftsResistance) {
    // One physical attribute that the weapon lacks is enough to refuse the skill.
    for (int32_t id : SkillAttributes(skill))
      if (DbAttribs->ItemByID(id).Magical == 0 && !WeaponHasAttribute(id)) return false;
  }

  const int32_t scene = CurrentScene();
  if (scene == 1) {
    // This tests whether the rule gave an answer, not whether the answer was yes: a refused
    // teleport returns false here and does not go on to the checks for normal skills.
    if (const std::optional<bool> rule = FieldSkillKindRule(skill)) return *rule;
    if (skill.IsNormalType() && skill.Scope >= 2 && skill.Scope <= 4) {
      if (skill.AffectsHP || skill.AffectsSP) return true;
      // On the field a skill that only works on states is usable if at least one of them has
      // Persistence 1.
      const int32_t limit = std::min(skill.StateCount, DatabaseStateCount());
      for (int32_t id = 1; id <= limit; ++id)
        if (skill.AffectsState(id) && StateRecord(id).Persistence == 1) return true;
    }
    return false;
  }
  // A switch skill needs its battle flag here, as it needs its map flag on the field.
  if (scene == 2) return skill.IsNormalType() || (skill.Kind == 3 && skill.SwitchInBattle);
  return false;
}

int32_t TVyrgUnitItem::CombineAttributes(int32_t amount, const std::vector<int32_t>& attributeIds,
                                         TVyrgUnitItem& target) {
  // Empty means that no attribute of that class was found, which differs from a real rate of 0 or
  // below.
  std::optional<int32_t> physical, magical;
  for (int32_t id : attributeIds) {
    const TVyrAttribItem& attribute = DbAttribs->ItemByID(id);
    if (attribute.Magical > 1) continue;
    const int32_t rate = attribute.RateForRank(target.GetEffectiveAttributeRank(id));
    std::optional<int32_t>& best = attribute.Magical == 0 ? physical : magical;
    // Only the highest rate of each class counts, so several attributes of one class do not
    // multiply.
    best = best ? std::max(*best, rate) : rate;
  }
  if (physical && magical) {
    // Amount 100 with physical 150 and magical 200 gives 300. If either rate is negative only the
    // lower one applies, so -50 with 200 gives -50, and two negative rates cannot turn back into a
    // positive amount.
    if (*physical >= 0 && *magical >= 0) return MulDivInt(MulDivInt(amount, *physical, 100), *magical, 100);
    return MulDivInt(amount, std::min(*physical, *magical), 100);  // the lower rate, once
  }
  if (physical) return MulDivInt(amount, *physical, 100);
  if (magical) return MulDivInt(amount, *magical, 100);
  return amount;
}

int32_t TVyrgUnitItem::GetAttackDamage(TVyrgUnitItem& target) const {
  const int32_t condition = BattleCondition();
  int32_t b = BaseDamage(GetAttack(), target);
  // Base damage 80 becomes 100 with the row bonus. Each step works on the whole number left by the
  // one before, so changing their order can change the result.
  if (IsPlayer() && AttackerRowBonus(condition, Row)) b = MulDivInt(b, 125, 100);
  b = CombineAttributes(b, AttributesWhere(DatabaseAttributeCount(), [&](int32_t id) {
                          return WeaponHasAttribute(id);
                        }), target);
  if (target.IsPlayer() && TargetRowGuard(condition, target.Row)) b = MulDivInt(b, 75, 100);
  return b;
}

// The same steps as GetAttackDamage, but with the attack and attributes of the weapon in use.
// Under conditions 2 and 3 an enemy in row 0 also takes only 75 percent.
int32_t TVyrgPlayerItem::GetWeaponAttackDamage(TVyrgUnitItem& target) const {
  const int32_t condition = BattleCondition();
  int32_t b = BaseDamage(GetAttackWithWeapon(), target);
  if (AttackerRowBonus(condition, Row)) b = MulDivInt(b, 125, 100);
  b = CombineAttributes(b, AttributesWhere(DatabaseAttributeCount(), [&](int32_t id) {
                          return WeaponInUseHasAttribute(id);
                        }), target);
  // Every target, enemies (always in row 0) included.
  if (TargetRowGuard(condition, target.Row)) b = MulDivInt(b, 75, 100);
  return b;
}

int64_t TVyrgPlayerItem::WeaponAttackItemSum(int32_t TVyrItemItem::*field) const {
  int64_t sum = 0;
  for (int32_t slot = 0; slot < kEquipSlots; ++slot) {
    const int32_t id = GetEquipment(slot);
    if (id == 0) continue;
    const TVyrItemItem& item = DbItems->ItemByID(id);
    // Weapons in the first two slots are skipped and the one in use is added once after the loop.
    // With weapons of 30 and 20 and the first in use, only the 30 counts.
    if (slot >= 2 || item.IsArmor()) sum += item.*field;
  }
  if (const TVyrItemItem* weapon = WeaponInUse()) sum += weapon->*field;
  return sum;
}

int32_t TVyrgPlayerItem::GetAttackWithWeapon() const {
  // Summed in 64 bits and unclamped until the states have acted: 12000 halved gives 6000, whereas
  // GetAttack would limit it to 9999 first.
  const int64_t a = int64_t{GetCurve(2, Level)} + AttackModifier + AttackBonus +
                    WeaponAttackItemSum(&TVyrItemItem::Attack);
  // No 999 limit before the modifier, and the states act before the clamp.
  return ClampToInt(ApplyStateEffect(a, &TVyrStatusItem::AffectsAttack), 1, 9999);
}

int32_t TVyrgPlayerItem::GetAgilityWithWeapon() const {
  const int64_t a = int64_t{GetCurve(5, Level)} + AgilityModifier + AgilityBonus +
                    WeaponAttackItemSum(&TVyrItemItem::Agility);
  // Unlike GetAgility this stops at 999 and applies no state effects.
  return ClampToInt(a, 1, 999);
}

double TVyrgPlayerItem::GetCriticalRate() const {
  const TVyrPlayerItem& d = DatabaseActor();
  // A frequency of 0 or below would divide by zero: it adds no chance.
  double rate = d.CanCritical && d.CriticalFrequency > 0 ? 100.0 / d.CriticalFrequency : 0.0;
  // The weapon's bonus counts even for an actor with no critical chance of its own.
  if (const TVyrItemItem* weapon = WeaponInUse()) rate += weapon->CriticalBonus;
  return rate;
}

int32_t TVyrgPlayerItem::GetHitRate() const {
  const TVyrItemItem* weapon = WeaponInUse();
  // A weapon rate of -1 falls back to the same 90 as bare hands.
  return !weapon || weapon->HitRate == -1 ? 90 : weapon->HitRate;
}

int32_t TVyrgUnitItem::GetSkillEffect(int32_t skillId, TVyrgUnitItem& target) const {
  const TVyrSkillItem& skill = DbSkills->ItemByID(skillId);
  // Base power 20, attack 100, spirit 80 and both influences 10 give 20 + 50 + 20 = 90. A target
  // with defense 80 and spirit 40 then takes off 20 + 5, leaving 65.
  int64_t e = int64_t{skill.BasePower} + int64_t{GetAttack()} * skill.AttackInfluence / 20 +
              int64_t{GetSpirit()} * skill.SpiritInfluence / 40;
  if (skill.Scope <= 1 && !skill.IgnoresDefense) {
    e -= int64_t{target.GetDefense()} * skill.AttackInfluence / 40 +
         int64_t{target.GetSpirit()} * skill.SpiritInfluence / 80;
  }
  // The floor of 0 comes before the attributes, so a result below 0 can only come from a negative
  // rate; such a result gets no variance.
  int32_t r = SaturateInt(std::max<int64_t>(e, 0));
  r = CombineAttributes(r, SkillAttributes(skill), target);
  if (r > 0 && skill.Variance > 0) {
    // A result of 100 with variance 4 gives h = 40, so Random(41) less 20 is added. The lower
    // bound of 1 lets small results vary too, and the upper one keeps h + 1 from overflowing.
    const int32_t h = ClampToInt(int64_t{r} * skill.Variance / 10, 1, INT32_MAX - 1);
    r = SaturateInt(int64_t{r} + Random(h + 1) - h / 2);
  }
  return r;
}

// Called on the target, not on the user of the skill.
bool TVyrgUnitItem::SkillHasEffectOn(int32_t skillId) {
  const TVyrSkillItem& skill = DbSkills->ItemByID(skillId);
  if (skill.Kind == 3) return true;
  if (skill.Kind == 1 || skill.Kind == 2) return false;
  if (skill.Scope <= 1) return IsAlive();
  if (!IsAlive()) return skill.AffectsState(1) != 0 && DatabaseStateCount() >= 1;  // revives
  // Current values are not compared, so a healing skill counts as effective even at full HP.
  if (skill.AffectsHP || skill.AffectsSP || skill.AffectsAttack || skill.AffectsDefense ||
      skill.AffectsSpirit || skill.AffectsAgility) {
    return true;
  }
  const int32_t limit = std::min(skill.StateCount, DatabaseStateCount());
  // A skill that works on states has an effect only if the target holds one of them.
  for (int32_t id = 1; id <= limit; ++id)
    if (skill.AffectsState(id) && HoldsState(id)) return true;
  return skill.ShiftsResistance && !SkillAttributes(skill).empty();
}

}  // namespace golvin
