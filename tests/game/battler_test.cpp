// The battler base: HP changes, battle modifiers, effective parameters under states, the priority
// purge, top states, the end of a battle and attribute shifts.
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/party_fixture.h"

namespace golvin::test {
namespace {

// A state that halves (effect 0) or doubles (effect 1) the parameters whose flags it sets.
TVyrStatusItem& ParamState(TPartyFixture& f, int32_t id, int32_t effect, bool attack, bool spirit) {
  TVyrStatusItem& s = f.State(id, 50);
  s.ParamEffect = effect;
  s.AffectsAttack = attack;
  s.AffectsDefense = attack;
  s.AffectsSpirit = spirit;
  s.AffectsAgility = spirit;
  return s;
}

TEST(BattlerHP, TheDeadAreNotHealedAndNonLethalDamageLeavesOne) {
  TPartyFixture f;
  TTestEnemy enemy;
  enemy.HP = 0;
  EXPECT_EQ(enemy.GainHP(50), 0);
  EXPECT_EQ(enemy.HP, 0);

  enemy.HP = 30;
  EXPECT_EQ(enemy.GainHP(500), 70);  // up to max HP 100
  EXPECT_EQ(enemy.PopupTimer, 131);
  EXPECT_EQ(enemy.TakeDamage(500, false), 99);  // never kills: 100 -> 1
  EXPECT_EQ(enemy.HP, 1);
  EXPECT_EQ(enemy.PopupTimer, 127);
  EXPECT_EQ(enemy.TakeDamage(5, true), 1);
  EXPECT_EQ(enemy.HP, 0);
  EXPECT_TRUE(enemy.HoldsState(1));  // the death state
  EXPECT_EQ(enemy.GetHPColor(), 5);
}

TEST(BattlerModifiers, RaiseBattleStatStaysWithinMinusHalfAndTheBase) {
  TPartyFixture f;
  TTestEnemy enemy;
  enemy.Attack = 101;
  EXPECT_EQ(enemy.RaiseBattleStat(2, 500), 101);  // modifier 0 -> 101 (the base)
  EXPECT_EQ(enemy.AttackModifier, 101);
  EXPECT_EQ(enemy.LowerBattleStat(2, 500), 151);  // 101 -> -(101 div 2) = -50
  EXPECT_EQ(enemy.AttackModifier, -50);
  EXPECT_EQ(enemy.GetAttack(), 51);
  EXPECT_EQ(enemy.RaiseBattleStat(7, 5), 0);  // not a parameter
}

TEST(BattlerParameters, HalvingAndDoublingOfAttackCancelWhileTheLowestIdDecidesSpirit) {
  TPartyFixture f;
  ParamState(f, 2, 0, true, false);  // halves attack and defense
  ParamState(f, 3, 1, true, true);   // doubles attack, defense, spirit and agility
  ParamState(f, 5, 0, false, true);  // halves spirit and agility
  TTestEnemy enemy;
  enemy.Attack = 100, enemy.Spirit = 100;

  enemy.SetStateTurns(2, 1);
  EXPECT_EQ(enemy.GetAttack(), 50);
  enemy.SetStateTurns(3, 1);
  EXPECT_EQ(enemy.GetAttack(), 100);  // both kinds held: unchanged
  enemy.SetStateTurns(2, 0);
  EXPECT_EQ(enemy.GetAttack(), 200);
  enemy.Attack = 9999;
  EXPECT_EQ(enemy.GetAttack(), 19998);  // a doubled value is not clamped again

  enemy.SetStateTurns(5, 1);  // states 3 (double) and 5 (halve) on spirit: 3 decides
  EXPECT_EQ(enemy.GetSpirit(), 200);
  enemy.SetStateTurns(3, 0);
  EXPECT_EQ(enemy.GetSpirit(), 50);
  enemy.Spirit = 1;
  EXPECT_EQ(enemy.GetSpirit(), 1);  // halving keeps at least 1
}

TEST(BattlerStates, PriorityPurgeDropsTheOlderOrTheNewState) {
  TPartyFixture f;
  f.State(2, 50);
  f.State(3, 60);
  f.State(4, 40);
  TTestEnemy enemy;
  enemy.HP = 10;
  enemy.AddState(2);
  enemy.AddState(3);  // 50 <= 60 - 10: state 2 goes
  EXPECT_FALSE(enemy.HoldsState(2));
  EXPECT_TRUE(enemy.HoldsState(3));

  TTestEnemy other;
  other.HP = 10;
  other.AddState(2);
  other.AddState(4);  // 40 <= 50 - 10: the new state goes at once
  EXPECT_TRUE(other.HoldsState(2));
  EXPECT_FALSE(other.HoldsState(4));
}

TEST(BattlerStates, TopStatesRankByPriorityWithTiesToTheHigherId) {
  TPartyFixture f;
  // Within 10 of each other, so none purges another.
  const int32_t priorities[][2] = {{2, 60}, {3, 60}, {4, 55}, {5, 52}, {6, 58}, {7, 53}};
  TTestEnemy enemy;
  enemy.HP = 10;
  for (const auto& [id, priority] : priorities) f.State(id, priority);
  EXPECT_EQ(enemy.GetTopState(), 0);
  for (const auto& [id, priority] : priorities) enemy.AddState(id);
  EXPECT_EQ(enemy.GetTopState(), 3);
  enemy.CollectTopStates();
  // 3 and 2 (60, the higher id first), 6 (58), 4 (55), 7 (53); 5 (52) is the sixth.
  EXPECT_EQ(std::vector<int32_t>(enemy.TopStates, enemy.TopStates + 5), (std::vector<int32_t>{3, 2, 6, 4, 7}));
  enemy.SetStateTurns(2, 0), enemy.SetStateTurns(3, 0), enemy.SetStateTurns(4, 0);
  enemy.CollectTopStates();
  EXPECT_EQ(std::vector<int32_t>(enemy.TopStates, enemy.TopStates + 5), (std::vector<int32_t>{6, 7, 5, 0, 0}));
}

TEST(BattlerStates, EndBattleDropsBattleStatesAndKeptOnesWithAReleaseChance) {
  TPartyFixture f;
  f.State(2).Persistence = 0;   // lost at the end of a battle
  f.State(3).Persistence = 1;   // kept ...
  f.State(4).Persistence = 1;   // ... but released by chance per turn
  f.DbState(4).AutoReleaseChance = 20;
  TTestEnemy enemy;
  enemy.HP = 10;
  for (int32_t id : {2, 3, 4}) enemy.AddState(id);
  enemy.AttackModifier = 5;
  enemy.EndBattle();
  EXPECT_FALSE(enemy.HoldsState(2));
  EXPECT_TRUE(enemy.HoldsState(3));
  EXPECT_FALSE(enemy.HoldsState(4));
  EXPECT_EQ(enemy.AttackModifier, 0);
}

TEST(BattlerStates, RestrictionsAndTheLowestHitRate) {
  TPartyFixture f;
  f.State(2).Restriction = 1;
  f.DbState(2).HitRate = 120;
  f.State(3).Restriction = 3;
  f.DbState(3).HitRate = 70;
  TTestEnemy enemy;
  enemy.HP = 10;
  EXPECT_EQ(enemy.GetHitRateFactor(), 100);
  enemy.AddState(2);
  EXPECT_FALSE(enemy.CanAct());
  EXPECT_TRUE(enemy.IsIncapacitated());  // no release chance
  EXPECT_EQ(enemy.GetHitRateFactor(), 120);
  enemy.AddState(3);
  EXPECT_TRUE(enemy.IsConfused());
  EXPECT_FALSE(enemy.ActsNormally());
  EXPECT_EQ(enemy.GetHitRateFactor(), 70);
}

TEST(BattlerAttributes, ResistanceShiftsStopAtRankAAndOneStep) {
  TPartyFixture f;
  f.DbAttribute(2);
  TTestEnemy enemy;
  enemy.AttributeRank = 0;
  EXPECT_FALSE(enemy.LowerAttributeResistance(2));  // rank A
  enemy.AttributeRank = 1;
  EXPECT_TRUE(enemy.LowerAttributeResistance(2));  // rank B, shift 0 -> rank A
  EXPECT_EQ(enemy.GetEffectiveAttributeRank(2), 0);
  EXPECT_FALSE(enemy.LowerAttributeResistance(2));  // the shift is already -1
  EXPECT_TRUE(enemy.RaiseAttributeResistance(2));
  EXPECT_TRUE(enemy.RaiseAttributeResistance(2));
  EXPECT_FALSE(enemy.RaiseAttributeResistance(2));  // +1 at most
  EXPECT_EQ(enemy.GetEffectiveAttributeRank(2), 2);
  EXPECT_EQ(enemy.GetAttributeShift(3), 0);  // beyond the database's attributes
}

}  // namespace
}  // namespace golvin::test

namespace golvin::test {
namespace {

TEST(BattlerEffects, FlashFadesLinearlyAndTheShakeFollowsTheScreenRule) {
  TPartyFixture f;
  TTestEnemy enemy;
  enemy.StartFlash(31, 0, 0, 32, 4);
  enemy.StartShake(2, 4, 3);
  std::vector<double> levels;
  std::vector<int32_t> shakes;
  for (int frame = 0; frame < 4; ++frame) {
    enemy.UpdateEffects();
    levels.push_back(enemy.FlashLevel);
    shakes.push_back(enemy.ShakeX);
  }
  // Level - level / (frames left + 1): 32 - 32/4 = 24, 24 - 24/3 = 16, 16 - 16/2 = 8, 8 - 8/1 = 0.
  EXPECT_EQ(levels, (std::vector<double>{24, 16, 8, 0}));
  // Power 2, speed 4: step 2 x 4 div 4 = 2, amplitude 2 x 2 + 1 = 5, angle frames x 6 x 4:
  //   3 frames left: angle 72 (101.25 deg), trunc(0.981 x 5) = 4, x = max(-3, min(3, 4)) = 3
  //   2 left: angle 48 (67.5 deg), trunc(0.924 x 5) = 4, x = max(0, min(6, 4)) = 4
  //   1 left: angle 24 (33.75 deg), trunc(0.556 x 5) = 2, x = max(1, min(7, 2)) = 2
  //   none left: 0
  EXPECT_EQ(shakes, (std::vector<int32_t>{3, 4, 2, 0}));
  EXPECT_EQ(enemy.ShakeY, 0);
}

}  // namespace
}  // namespace golvin::test
