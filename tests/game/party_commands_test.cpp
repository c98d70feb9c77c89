// The variable, timer, gold, item, party and actor commands run by the interpreter on a new game
// built from a small database: each case is a script and the state it leaves.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "data/event_codes.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "tests/support/party_fixture.h"
#include "tests/support/random_hook.h"
#include "tests/support/script_builder.h"

namespace golvin {
namespace {

using test::TPartyFixture;
using test::TScriptBuilder;

// Runs the script to its end on the foreground interpreter, a line per step.
void RunScript(const TScriptBuilder& script) {
  TVyrgScripter s;
  s.StartScript(0, script.Build());
  for (int i = 0; i < 1000 && s.IsRunning(); ++i) s.Step();
  EXPECT_FALSE(s.IsRunning());
}

int32_t Var(int32_t id) { return GameSystem->GetVariable(id); }

// Actor 1 with max HP 500 and defense 200, actor 2 plain; the party holds actor 1.
struct PartyGame {
  TPartyFixture f;
  PartyGame() {
    f.DbActor(2);
    TVyrPlayerItem& a = f.DbActor(1);
    TPartyFixture::FlatCurve(a, 0, 500);
    TPartyFixture::FlatCurve(a, 3, 200);
    f.Weapon(3, 10);
    f.NewGame();
    f.Party().AddMember(1);
    f.Actor(1).RecoverAll();
  }
};

TEST(VariableCommand, OperationsOperandsAndClampsAsATable) {
  struct Case {
    const char* Name;
    std::vector<std::pair<int32_t, int32_t>> Before;  // variable, value
    std::vector<int32_t> Params;
    std::vector<std::pair<int32_t, int32_t>> After;
  };
  // Params: p0 target kind, p1, p2 range, p3 operation, p4 operand kind, p5, p6.
  const std::vector<Case> cases = {
      {"7 mod -2 keeps 7's sign", {{1, 7}}, {0, 1, 0, 5, 0, -2}, {{1, 1}}},
      {"-7 mod 2 keeps -7's sign", {{1, -7}}, {0, 1, 0, 5, 0, 2}, {{1, -1}}},
      {"-7 div 2 truncates", {{1, -7}}, {0, 1, 0, 4, 0, 2}, {{1, -3}}},
      {"division by 0 divides by 1", {{1, 7}}, {0, 1, 0, 4, 0, 0}, {{1, 7}}},
      {"mod 0 is mod 1", {{1, 7}}, {0, 1, 0, 5, 0, 0}, {{1, 0}}},
      {"a product above the limit stores 9999999", {{1, 5000000}}, {0, 1, 0, 3, 0, 3}, {{1, 9999999}}},
      {"a difference below the limit stores -9999999", {{1, -9999999}}, {0, 1, 0, 2, 0, 5}, {{1, -9999999}}},
      // 2000000000 * 2000000000 needs 64 bits: still the upper limit, not a wrapped value.
      {"a product beyond 32 bits", {{1, 2000000000}}, {0, 1, 0, 3, 0, 2000000000}, {{1, 9999999}}},
      {"a range ending below its start changes nothing", {{3, 1}, {4, 1}, {5, 1}}, {1, 5, 3, 0, 0, 9},
       {{3, 1}, {4, 1}, {5, 1}}},
      {"a range", {}, {1, 2, 4, 1, 0, 3}, {{1, 0}, {2, 3}, {3, 3}, {4, 3}, {5, 0}}},
      {"the variable named by a variable", {{9, 4}}, {2, 9, 0, 0, 0, 77}, {{4, 77}, {9, 4}}},
      {"operand: a variable", {{6, 12}}, {0, 1, 0, 1, 1, 6}, {{1, 12}}},
      {"operand: the variable named by a variable", {{6, 7}, {7, 30}}, {0, 1, 0, 0, 2, 6}, {{1, 30}}},
      {"another operation keeps v", {{1, 8}}, {0, 1, 0, 6, 0, 3}, {{1, 8}}},
      {"another operand kind is 0", {{1, 8}}, {0, 1, 0, 0, 9, 3}, {{1, 0}}},
      {"another target kind changes nothing", {{1, 8}}, {3, 1, 1, 0, 0, 3}, {{1, 8}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PartyGame g;
    for (const auto& [id, v] : c.Before) GameSystem->SetVariable(id, v);
    RunScript(TScriptBuilder().Line(cmd::kVariables, c.Params));
    for (const auto& [id, v] : c.After) EXPECT_EQ(Var(id), v) << "variable " << id;
  }
}

TEST(VariableCommand, ARandomRangeDrawsOncePerVariableInAscendingOrder) {
  PartyGame g;
  test::RandomHook random(1);
  random.Script({0, 5, 2});
  // Variables 1 to 3 := random between 6 and 1 (either order): three draws over 6.
  RunScript(TScriptBuilder().Line(cmd::kVariables, {1, 1, 3, 0, 3, 6, 1}));
  EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{6, 6, 6}));
  EXPECT_EQ(Var(1), 1);
  EXPECT_EQ(Var(2), 6);
  EXPECT_EQ(Var(3), 3);
}

TEST(VariableCommand, AHugeRangeIsCutToTheCapBeforeTheLoop) {
  PartyGame g;
  RunScript(TScriptBuilder().Line(cmd::kVariables, {1, -5, 2000000000, 0, 0, 4}));
  EXPECT_EQ(Var(1), 4);
  EXPECT_EQ(Var(MaxVariableId()), 4);
  EXPECT_EQ(Var(MaxVariableId() + 1), 0);
}

TEST(VariableCommand, GameValuesAsOperands) {
  PartyGame g;
  g.f.Party().Gold = 321;
  g.f.Party().AddItem(3, 4);
  g.f.Actor(1).Equip(0, 3);
  g.f.Party().AddItem(3, 1);
  GameSystem->SaveCount = 6;
  struct Case {
    std::vector<int32_t> Params;
    int32_t Expected;
  };
  const std::vector<Case> cases = {
      {{0, 1, 0, 0, 4, 3, 0}, 4},     // item 3 held: 4 + 1 - 1 equipped
      {{0, 1, 0, 0, 4, 3, 1}, 1},     // item 3 equipped by one slot of the party
      {{0, 1, 0, 0, 5, 1, 4}, 500},   // actor 1 max HP
      {{0, 1, 0, 0, 5, 1, 2}, 500},   // HP
      {{0, 1, 0, 0, 5, 1, 7}, 200},   // defense
      {{0, 1, 0, 0, 5, 1, 10}, 3},    // weapon slot
      {{0, 1, 0, 0, 5, 1, 15}, 0},    // other field
      {{0, 1, 0, 0, 7, 0, 0}, 321},   // gold
      {{0, 1, 0, 0, 7, 2, 0}, 1},     // party size
      {{0, 1, 0, 0, 7, 3, 0}, 6},     // save count
      {{0, 1, 0, 0, 7, 10, 0}, 0},    // other system value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.Params));
    GameSystem->SetVariable(1, -1);
    RunScript(TScriptBuilder().Line(cmd::kVariables, c.Params));
    EXPECT_EQ(Var(1), c.Expected);
  }
}

TEST(TimerCommand, SecondsBecomeFramesWithinTheLimit) {
  PartyGame g;
  // 0 s: 0 * 60 + 59 = 59 frames; 6000 s: 360059, over the limit 359999.
  RunScript(TScriptBuilder().Line(cmd::kTimer, {0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(g.f.Party().Timer1Frames, 59);
  GameSystem->SetVariable(2, 6000);
  RunScript(TScriptBuilder().Line(cmd::kTimer, {0, 1, 2, 0, 0, 1}).Line(cmd::kTimer, {1, 0, 0, 1, 1, 1}));
  EXPECT_EQ(g.f.Party().Timer2Frames, 359999);
  EXPECT_TRUE(g.f.Party().Timer2Running);
  EXPECT_TRUE(g.f.Party().Timer2Visible);
  RunScript(TScriptBuilder().Line(cmd::kTimer, {2, 0, 0, 0, 0, 1}));
  EXPECT_FALSE(g.f.Party().Timer2Running);
}

TEST(GoldAndItemCommands, LimitsHoldWhateverTheAmount) {
  struct Case {
    const char* Name;
    int32_t Gold;
    int32_t Variable1;
    std::vector<int32_t> Params;
    int32_t Expected;
  };
  const std::vector<Case> cases = {
      {"add", 10, 0, {0, 0, 25}, 35},
      {"add stops at 999999", 999990, 0, {0, 0, 25}, 999999},
      {"remove stops at 0", 10, 0, {1, 0, 25}, 0},
      {"from a variable", 10, 7, {0, 1, 1}, 17},
      // A negative amount from a variable: adding it removes, never below 0; removing it adds,
      // never above 999999.
      {"adding a negative amount", 10, -50, {0, 1, 1}, 0},
      {"removing a negative amount", 999000, -2000000, {1, 1, 1}, 999999},
      {"another operand kind is 0", 10, 0, {0, 2, 25}, 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    PartyGame g;
    g.f.Party().Gold = c.Gold;
    GameSystem->SetVariable(1, c.Variable1);
    RunScript(TScriptBuilder().Line(cmd::kChangeGold, c.Params));
    EXPECT_EQ(g.f.Party().Gold, c.Expected);
  }
  PartyGame g;
  // 120 of item 3 stop at 99; item 0 and a count of 0 or less change nothing.
  RunScript(TScriptBuilder()
          .Line(cmd::kItems, {0, 0, 3, 0, 120})
          .Line(cmd::kItems, {0, 0, 0, 0, 5})
          .Line(cmd::kItems, {0, 0, 3, 0, -4})
          .Line(cmd::kItems, {1, 0, 3, 0, 9}));
  EXPECT_EQ(g.f.Party().GetItemCount(3), 90);
  EXPECT_EQ(g.f.Party().ItemCount, 1);
  // An item the database does not have raises the item list's error.
  EXPECT_THROW(RunScript(TScriptBuilder().Line(cmd::kItems, {0, 0, 40, 0, 1})), Exception);
}

TEST(ActorCommands, DealDamageByTheFormulaAndItsVariance) {
  {
    PartyGame g;
    // 100 - (100 * 200) div 400 - 0 = 50; no variance; variable 7 := 50.
    RunScript(TScriptBuilder().Line(cmd::kDamage, {1, 1, 100, 100, 0, 0, 1, 7}));
    EXPECT_EQ(Var(7), 50);
    EXPECT_EQ(g.f.Actor(1).HP, 450);
  }
  {
    PartyGame g;
    test::RandomHook random(1);
    random.Script({0});
    // Variance 10: s = max(1, 50 * 10 div 10) = 50, one draw over 51; 50 + 0 - 25 = 25. The low
    // byte of p6 is 0 (256): no variable.
    RunScript(TScriptBuilder().Line(cmd::kDamage, {0, 0, 100, 100, 0, 10, 256, 7}));
    EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{51}));
    EXPECT_EQ(Var(7), 0);
    EXPECT_EQ(g.f.Actor(1).HP, 475);
  }
  {
    PartyGame g;
    // Defense outweighs the base: at least 0.
    RunScript(TScriptBuilder().Line(cmd::kDamage, {1, 1, 10, 100, 0, 0, 1, 7}));
    EXPECT_EQ(Var(7), 0);
  }
}

TEST(ActorCommands, TargetsByPartyIdOrVariable) {
  PartyGame g;
  // The party (actor 1 only), then actor 2 by id, then the actor named by variable 4 (2).
  GameSystem->SetVariable(4, 2);
  RunScript(TScriptBuilder()
          .Line(cmd::kHP, {0, 0, 1, 0, 100, 0})
          .Line(cmd::kParameters, {1, 2, 0, 2, 0, 7})
          .Line(cmd::kParameters, {2, 4, 0, 2, 0, 5}));
  EXPECT_EQ(g.f.Actor(1).HP, 400);
  EXPECT_EQ(g.f.Actor(2).GetAttack() - g.f.Actor(1).GetAttack(), 12);
  // An empty party: nothing; one actor by id is acted on anyway.
  g.f.Party().RemoveMember(1);
  RunScript(TScriptBuilder().Line(cmd::kHP, {0, 0, 1, 0, 100, 0}).Line(cmd::kSP, {1, 1, 0, 0, 0}));
  EXPECT_EQ(g.f.Actor(1).HP, 400);
  // An actor the list does not have raises its error.
  EXPECT_THROW(RunScript(TScriptBuilder().Line(cmd::kFullRecovery, {1, 9})), Exception);
}

TEST(ActorCommands, EquipmentGoesToItsSlotOrTheSecondWeaponSlot) {
  PartyGame g;
  g.f.Weapon(4, 5);
  g.f.Actor(1).TwoWeapons = true;
  g.f.Party().AddItem(3, 1);
  g.f.Party().AddItem(4, 1);
  RunScript(TScriptBuilder().Line(cmd::kEquipment, {1, 1, 0, 0, 3}).Line(cmd::kEquipment, {1, 1, 0, 0, 4}));
  EXPECT_EQ(g.f.Actor(1).GetEquipment(0), 3);
  EXPECT_EQ(g.f.Actor(1).GetEquipment(1), 4);
  // Unequip 5 empties every slot back into the inventory.
  RunScript(TScriptBuilder().Line(cmd::kEquipment, {1, 1, 1, 5}));
  EXPECT_EQ(g.f.Actor(1).GetEquipment(0), 0);
  EXPECT_EQ(g.f.Actor(1).GetEquipment(1), 0);
  EXPECT_EQ(g.f.Party().GetItemCount(3), 1);
  EXPECT_EQ(g.f.Party().GetItemCount(4), 1);
}

TEST(PartyCommands, MembersNamesAndGraphics) {
  PartyGame g;
  GameSystem->SetVariable(3, 2);
  RunScript(TScriptBuilder()
          .Line(cmd::kParty, {0, 1, 3})
          .Text(cmd::kActorName, "Rolf", {2})
          .Text(cmd::kActorTitle, "Hunter", {2})
          .Text(cmd::kWalkGraphic, "Hero2", {2, 5, 1}));
  EXPECT_EQ(g.f.Party().MemberCount, 2);
  EXPECT_EQ(g.f.Party().GetMemberId(1), 2);
  EXPECT_EQ(g.f.Actor(2).GetName(), "Rolf");
  EXPECT_EQ(g.f.Actor(2).GetTitle(), "Hunter");
  EXPECT_EQ(g.f.Actor(2).GetWalkGraphicName(), "Hero2");
  EXPECT_EQ(g.f.Actor(2).GetWalkGraphicIndex(), 5);
  RunScript(TScriptBuilder().Line(cmd::kParty, {1, 0, 1}));
  EXPECT_EQ(g.f.Party().MemberCount, 1);
  EXPECT_EQ(g.f.Party().GetMemberId(0), 2);
}

}  // namespace
}  // namespace golvin
