// Damage, hit and skill-use rules, and the battle-only steps of adding and removing states.
#include <gtest/gtest.h>

#include <vector>

#include "game/vyrg_rule_links.h"
#include "game/vyrg_teleport.h"
#include "tests/support/party_fixture.h"
#include "tests/support/random_hook.h"

namespace golvin::test {
namespace {

// The battle scene's condition for the rules that read it.
int32_t gCondition = 0;

class ConditionScope {
 public:
  explicit ConditionScope(int32_t condition) : saved_(RuleLinks().BattleCondition) {
    gCondition = condition;
    RuleLinks().BattleCondition = [] { return gCondition; };
  }
  ~ConditionScope() { RuleLinks().BattleCondition = saved_; }

 private:
  int32_t (*saved_)();
};

// An actor whose attack is 80 from its curve, so b = 80 div 2 - 1 div 4 = 40 against defense 1.
TVyrgPlayerItem& Attacker(TPartyFixture& f) {
  TPartyFixture::FlatCurve(f.DbActor(1), 2, 80);
  f.NewGame();
  return f.Actor(1);
}

TEST(AttackDamage, NothingBelowZeroBeforeAnyFactor) {
  TPartyFixture f;
  TTestEnemy attacker, target;
  attacker.Attack = 20;
  target.Defense = 90;  // 20 div 2 - 90 div 4 = 10 - 22
  EXPECT_EQ(attacker.GetAttackDamage(target), 0);
}

TEST(AttackDamage, RowAndConditionFactorsOfActors) {
  TPartyFixture f;
  TVyrgPlayerItem& actor = Attacker(f);
  TTestEnemy enemy;
  enemy.Defense = 1;
  // Front row: a quarter more in conditions 0, 1 and 3 (40 x 125 div 100 = 50), none in 2 and 4.
  const int32_t front[] = {50, 50, 40, 50, 40};
  for (int32_t condition = 0; condition < 5; ++condition) {
    ConditionScope scope(condition);
    EXPECT_EQ(actor.GetAttackDamage(enemy), front[condition]) << "condition " << condition;
  }
  actor.Row = 1;
  ConditionScope backAttack(2);  // the back row leads in a back attack
  EXPECT_EQ(actor.GetAttackDamage(enemy), 50);
  // An enemy striking an actor in the back row in condition 0: 40 x 75 div 100 = 30.
  ConditionScope normal(0);
  TTestEnemy striker;
  striker.Attack = 80;
  actor.DefenseBonus = 0;
  TPartyFixture::FlatCurve(f.DbActor(1), 3, 1);
  EXPECT_EQ(striker.GetAttackDamage(actor), 30);
}

TEST(AttackDamage, WeaponAttackOnAnEnemyInASurroundTakesTheTargetFactorToo) {
  TPartyFixture f;
  TVyrgPlayerItem& actor = Attacker(f);
  TTestEnemy enemy;
  enemy.Defense = 1;
  ConditionScope surround(3);
  EXPECT_EQ(actor.GetWeaponAttackDamage(enemy), 37);  // 40 -> 50 (attacker) -> 50 x 75 div 100
  EXPECT_EQ(actor.GetAttackDamage(enemy), 50);        // the estimate keeps 50
}

TEST(AttributeRates, PhysicalAndMagicalCombine) {
  TPartyFixture f;
  TTestEnemy target;  // rank C: each attribute's RateC applies
  f.DbAttribute(1).Magical = 0;
  f.DbAttribute(2).Magical = 1;
  f.DbAttribute(3).Magical = 0;
  struct Case {
    int32_t Physical, Magical, Amount, Expected;
    std::vector<int32_t> Ids;
  };
  const Case cases[] = {
      {200, 50, 100, 100, {1, 2}},    // both >= 0: 100 x 200 div 100 = 200, x 50 div 100 = 100
      {200, -100, 100, -100, {1, 2}}, // one negative: 100 x min(200, -100) div 100, once
      {-50, 0, 41, -20, {1}},         // 41 x -50 div 100 = -20.5 truncates to -20
      {150, 0, 10, 10, {}},           // no attribute: unchanged
  };
  for (const Case& c : cases) {
    DbAttribs->ItemByID(1).RateC = c.Physical;
    DbAttribs->ItemByID(2).RateC = c.Magical;
    EXPECT_EQ(TVyrgUnitItem::CombineAttributes(c.Amount, c.Ids, target), c.Expected)
        << c.Physical << ", " << c.Magical << " on " << c.Amount;
  }
  // The highest physical rate counts: 300 over 200.
  DbAttribs->ItemByID(1).RateC = 200;
  DbAttribs->ItemByID(3).RateC = 300;
  EXPECT_EQ(TVyrgUnitItem::CombineAttributes(10, {1, 3}, target), 30);
}

TEST(SkillCost, PercentageRoundsDownWhenHalvedAndAFixedCostUp) {
  TPartyFixture f;
  TPartyFixture::FlatCurve(f.DbActor(1), 1, 30);  // max SP 30
  f.Armor(2, 5).HalvesSP = true;
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  TVyrSkillItem& percent = f.DbSkill(1);
  percent.CostMode = 1, percent.CostPercent = 25;
  TVyrSkillItem& fixed = f.DbSkill(2);
  fixed.SPCost = 7;
  EXPECT_EQ(actor.GetSkillSPCost(percent), 7);  // 30 x 25 div 100
  EXPECT_EQ(actor.GetSkillSPCost(fixed), 7);
  actor.SetEquipmentDirect(4, 2);
  EXPECT_EQ(actor.GetSkillSPCost(percent), 3);  // 7 div 2
  EXPECT_EQ(actor.GetSkillSPCost(fixed), 4);    // (7 + 1) div 2
}

TEST(SkillUse, SealsFromLevelElevenAndWeaponAttributes) {
  TPartyFixture f;
  f.DbSkill(1).AttackInfluence = 5;
  f.State(2).LimitsByAttack = true;
  f.NewGame();
  f.SetScene(kSceneBattle);
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.HP = 10;
  EXPECT_TRUE(actor.CanUseSkill(1));
  actor.AddState(2);
  f.DbState(2).AttackLimit = 5;  // seals influence 5 and more
  EXPECT_FALSE(actor.CanUseSkill(1));
  f.DbState(2).AttackLimit = 6;
  EXPECT_TRUE(actor.CanUseSkill(1));
  actor.SetStateTurns(2, 0);

  // A physical attribute needs a weapon that carries it, unless the skill shifts resistances.
  f.DbAttribute(1).Magical = 0;
  TVyrSkillItem& slash = f.DbSkill(1);
  TPartyFixture::Flag(slash.AttributeFlags, slash.AttributeCount, 1);
  EXPECT_FALSE(actor.CanUseSkill(1));
  slash.ShiftsResistance = true;
  EXPECT_TRUE(actor.CanUseSkill(1));
  slash.ShiftsResistance = false;
  TVyrItemItem& sword = f.Weapon(2);
  TPartyFixture::Flag(sword.AttributeFlags, sword.AttributeCount, 1);
  actor.SetEquipmentDirect(0, 2);
  EXPECT_TRUE(actor.CanUseSkill(1));
  actor.SP = 0;
  slash.SPCost = 1;
  EXPECT_FALSE(actor.CanUseSkill(1));
  EXPECT_FALSE(actor.CanUseSkill(0));
}

TEST(SkillUse, MenuRulesByKind) {
  TPartyFixture f;
  f.DbSkill(1).Kind = 1;  // teleport
  f.DbSkill(2).Kind = 3;  // switch, usable on the field by default
  f.DbSkill(3).Scope = 3; // a normal skill on one ally ...
  f.DbSkill(4).Scope = 3;
  f.DbSkill(4).AffectsHP = true;  // ... that heals
  f.DbSkill(5).Scope = 0;
  f.DbSkill(5).AffectsHP = true;  // on enemies
  f.State(2).Persistence = 1;
  TVyrSkillItem& cure = f.DbSkill(6);
  cure.Scope = 4;
  TPartyFixture::Flag(cure.StateFlags, cure.StateCount, 2);
  f.NewGame();
  f.SetScene(kSceneMenu);
  TVyrgPlayerItem& actor = f.Actor(1);
  ASSERT_EQ(GameTeleports->Count(), 1);  // only the escape point
  EXPECT_FALSE(actor.CanUseSkill(1));
  GameTeleports->SetTarget(2, 3, 4, false, 0);
  EXPECT_TRUE(actor.CanUseSkill(1));
  GameSystem->TeleportAllowed = false;
  EXPECT_FALSE(actor.CanUseSkill(1));
  EXPECT_TRUE(actor.CanUseSkill(2));
  EXPECT_FALSE(actor.CanUseSkill(3));
  EXPECT_TRUE(actor.CanUseSkill(4));
  EXPECT_FALSE(actor.CanUseSkill(5));
  EXPECT_TRUE(actor.CanUseSkill(6));  // its state is kept after battle
  f.SetScene(kSceneBattle);
  EXPECT_TRUE(actor.CanUseSkill(5));
  EXPECT_FALSE(actor.CanUseSkill(2));  // a switch skill needs its battle flag
  f.SetScene(kSceneShop);
  EXPECT_FALSE(actor.CanUseSkill(4));
}

TEST(SkillEffect, VarianceDrawsOnceWithinHalfOfTheRange) {
  TPartyFixture f;
  TVyrSkillItem& skill = f.DbSkill(1);
  skill.Scope = 2, skill.SpiritInfluence = 0, skill.Variance = 4;
  TTestEnemy user, target;
  struct Case {
    int32_t Power, Draw, Expected;
  };
  // 100: h = 100 x 4 div 10 = 40, Random(41): 100 + 0 - 20 = 80, 100 + 40 - 20 = 120.
  // 2: h = max(1, 8 div 10) = 1, Random(2): 2 + 0 - 0 = 2, 2 + 1 - 0 = 3.
  const Case cases[] = {{100, 0, 80}, {100, 40, 120}, {2, 0, 2}, {2, 1, 3}};
  for (const Case& c : cases) {
    RandomHook random;
    skill.BasePower = c.Power;
    random.Script({c.Draw});
    EXPECT_EQ(user.GetSkillEffect(1, target), c.Expected) << c.Power << " drawing " << c.Draw;
    EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{c.Power == 100 ? 41 : 2}));
  }
  // No variance, or nothing to vary: no draw; nor from the other rules here.
  RandomHook random;
  skill.Variance = 0;
  EXPECT_EQ(user.GetSkillEffect(1, target), 2);
  skill.Variance = 4, skill.BasePower = 0;
  EXPECT_EQ(user.GetSkillEffect(1, target), 0);
  user.GetAttackDamage(target);
  user.CanUseSkill(1);
  target.SkillHasEffectOn(1);
  EXPECT_TRUE(random.Draws().empty());
}

TEST(SkillEffect, InfluencesAndDefenseOnEnemies) {
  TPartyFixture f;
  TVyrSkillItem& skill = f.DbSkill(1);
  skill.Variance = 0, skill.BasePower = 10, skill.AttackInfluence = 10, skill.SpiritInfluence = 20;
  TTestEnemy user, target;
  user.Attack = 100, user.Spirit = 60;
  target.Defense = 80, target.Spirit = 40;
  // 10 + 100 x 10 div 20 + 60 x 20 div 40 = 10 + 50 + 30 = 90; on an enemy minus
  // 80 x 10 div 40 + 40 x 20 div 80 = 20 + 10 = 30.
  skill.Scope = 0;
  EXPECT_EQ(user.GetSkillEffect(1, target), 60);
  skill.IgnoresDefense = true;
  EXPECT_EQ(user.GetSkillEffect(1, target), 90);
  skill.Scope = 3;
  skill.IgnoresDefense = false;
  EXPECT_EQ(user.GetSkillEffect(1, target), 90);
}

TEST(SkillEffect, HealingADeadAllyNeedsTheDeathStateInTheSet) {
  TPartyFixture f;
  f.State(1);
  TVyrSkillItem& heal = f.DbSkill(1);
  heal.Scope = 3, heal.AffectsHP = true;
  TTestEnemy dead;
  EXPECT_FALSE(dead.SkillHasEffectOn(1));
  TPartyFixture::Flag(heal.StateFlags, heal.StateCount, 1);
  EXPECT_TRUE(dead.SkillHasEffectOn(1));
  dead.HP = 5;
  heal.AffectsHP = false;
  EXPECT_FALSE(dead.SkillHasEffectOn(1));  // alive, state 1 not held, no flag
}

TEST(CriticalRate, AFrequencyOfZeroAddsNoChance) {
  TPartyFixture f;
  f.DbActor(1).CriticalFrequency = 0;
  f.Weapon(2).CriticalBonus = 5;
  f.DbActor(1).Equipment[0] = 2;
  f.NewGame();
  EXPECT_DOUBLE_EQ(f.Actor(1).GetCriticalRate(), 5.0);
  f.DbActor(1).CriticalFrequency = 20;  // 100 / 20 + 5
  EXPECT_DOUBLE_EQ(f.Actor(1).GetCriticalRate(), 10.0);
  f.DbItem(2).HitRate = -1;
  EXPECT_EQ(f.Actor(1).GetHitRate(), 90);
}

TEST(StatesInBattle, BattleStepsOnlyInSceneTwo) {
  TPartyFixture f;
  f.State(2).Restriction = 1;  // cannot act
  f.State(3).Restriction = 2;  // berserk
  TTestEnemy enemy;
  enemy.HP = 10;
  enemy.Action.Kind = 0;
  enemy.Charged = true;
  enemy.AddState(2);  // on the field: no pose, the action stays
  EXPECT_EQ(enemy.Pose, 0);
  EXPECT_EQ(enemy.Action.Kind, 0);
  EXPECT_TRUE(enemy.Charged);
  enemy.SetStateTurns(2, 0);

  f.SetScene(kSceneBattle);
  enemy.AddState(3);
  EXPECT_EQ(enemy.Pose, 9);
  EXPECT_EQ(enemy.Choices, 1);  // an enemy chooses again when it turns berserk
  EXPECT_FALSE(enemy.Charged);
  enemy.AddState(2);
  EXPECT_EQ(enemy.Action.Kind, 4);
  enemy.Action.Kind = 0;
  enemy.RemoveState(3);  // no longer berserk: the forced attack is dropped
  EXPECT_EQ(enemy.Action.Kind, 4);
  enemy.Gauge = 5000;
  enemy.AttackModifier = 3;
  enemy.AddState(1);
  EXPECT_EQ(enemy.Pose, 7);
  EXPECT_EQ(enemy.Gauge, 0);
  EXPECT_EQ(enemy.AttackModifier, 0);
}

TEST(StatesInBattle, ArmourKeepsTheStateItInflicts) {
  TPartyFixture f;
  f.State(2).Persistence = 0;
  f.State(3).Persistence = 1;
  TVyrItemItem& ring = f.Armor(2, 5);
  ring.StateMode = 1;
  TPartyFixture::Flag(ring.StateFlags, ring.StateCount, 2);
  TPartyFixture::Flag(ring.StateFlags, ring.StateCount, 3);
  f.DbActor(1).Equipment[4] = 2;
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  EXPECT_FALSE(actor.HoldsState(2));  // outside battle only the kept state comes with the ring
  EXPECT_TRUE(actor.HoldsState(3));
  actor.RemoveState(3);
  EXPECT_TRUE(actor.HoldsState(3));  // kept after battle: never removed while worn

  f.SetScene(kSceneBattle);
  actor.ApplyEquipmentStates();
  ASSERT_TRUE(actor.HoldsState(2));
  actor.RemoveState(2);  // in battle even a battle-only state stays
  EXPECT_TRUE(actor.HoldsState(2));
  f.SetScene(kSceneField);
  actor.RemoveState(2);
  EXPECT_FALSE(actor.HoldsState(2));

  // The ring's block also names state 9, which the database (three states) lacks: removing it
  // reads no state record and changes nothing.
  TPartyFixture::Flag(ring.StateFlags, ring.StateCount, 9);
  EXPECT_NO_THROW(actor.RemoveState(9));
  EXPECT_TRUE(actor.HoldsState(3));
}

}  // namespace
}  // namespace golvin::test
