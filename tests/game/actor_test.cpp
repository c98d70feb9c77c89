// Actors: experience curve and level cap, level-up messages, parameters and bonuses, names,
// battle commands and the class change.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/party_fixture.h"

namespace golvin::test {
namespace {

struct TExpCase {
  int32_t A, B, C, Level, Expected;
};

// With B >= 0 the need is (A + C) x (L - 1) + B x L x (L - 1) / 2, capped to 10000000:
//   A 25, B 10, C 5:  L2 30 + 10 = 40; L3 60 + 30 = 90; L9 240 + 360 = 600; L10 270 + 450 = 720;
//                     L50 1470 + 12250 = 13720; L99 2940 + 48510 = 51450
//   A = B = 300:      L2 300 + 300 = 600; L3 600 + 900 = 1500; L10 2700 + 13500 = 16200
//   A = B = 5000:     L62 305000 + 9455000 = 9760000; L63 310000 + 9765000 = 10075000 -> 10000000
//   A 6000000, B -2000000: L2 6000000 - 2000000 = 4000000; L3 already at the first step
//                     2 x 6000000 - 2000000 = 10000000 > 9999999 -> 10000000 (the early cap)
//   Levels below 2 need 0.
const TExpCase kExpCases[] = {
    {25, 10, 5, 2, 40},      {25, 10, 5, 3, 90},       {25, 10, 5, 9, 600},
    {25, 10, 5, 10, 720},    {25, 10, 5, 50, 13720},   {25, 10, 5, 99, 51450},
    {300, 300, 0, 2, 600},   {300, 300, 0, 3, 1500},   {300, 300, 0, 10, 16200},
    {5000, 5000, 0, 62, 9760000}, {5000, 5000, 0, 63, 10000000},
    {6000000, -2000000, 0, 2, 4000000}, {6000000, -2000000, 0, 3, 10000000},
    {300, 300, 0, 1, 0},     {300, 300, 0, 0, 0},
};

TEST(ActorExperience, NeedsOfLevelsFollowTheCurveAndCapAtEveryStep) {
  TPartyFixture f;
  f.NewGame();
  for (const TExpCase& c : kExpCases) {
    TVyrPlayerItem& d = f.DbActor(1);
    d.ExpBase = c.A, d.ExpIncrease = c.B, d.ExpCorrection = c.C;
    EXPECT_EQ(f.Actor(1).GetExpForLevel(c.Level), c.Expected)
        << "A " << c.A << " B " << c.B << " C " << c.C << " level " << c.Level;
  }
}

TEST(ActorExperience, LevelCapIsTheHighestFinalLevelThatFits) {
  TPartyFixture f;
  f.DbActor(1).ExpBase = 5000, f.DbActor(1).ExpIncrease = 5000;
  f.NewGame();
  EXPECT_EQ(f.Actor(1).GetLevelCap(), 62);  // 63 needs 10000000 (above)
  f.DbActor(1).MaxLevel = 40;
  EXPECT_EQ(f.Actor(1).GetLevelCap(), 40);
  f.DbActor(1).MaxLevel = 99;
  f.DbActor(1).ExpBase = 6000000, f.DbActor(1).ExpIncrease = -2000000;
  EXPECT_EQ(f.Actor(1).GetLevelCap(), 2);  // level 3 already needs 10000000
}

TEST(ActorExperience, HugeGainStopsAtTheCapWithOneLevelUpLine) {
  TPartyFixture f;
  TVyrPlayerItem& d = f.DbActor(1);
  d.Name = "Alex";
  d.ExpBase = 5000, d.ExpIncrease = 5000;
  TVyrPlayerLearningItem& learning = d.Learnings.Add();
  learning.Level = 10, learning.SkillID = 1;
  f.DbSkill(1).Name = "Fire";
  DbVocabulary->Level = "LV";
  DbVocabulary->LevelUp = "up!";
  DbVocabulary->SkillLearned = " learned";
  f.NewGame();
  TVyrgPlayerItem& alex = f.Actor(1);
  ASSERT_EQ(alex.Level, 1);
  ASSERT_FALSE(alex.KnowsSkill(1));

  alex.GainExp(2000000000, true);
  EXPECT_EQ(alex.Level, 62);
  EXPECT_EQ(alex.Exp, 9999999);
  EXPECT_TRUE(alex.KnowsSkill(1));
  // "%sは%s" byte 1 "%d" byte 1 "%s", は being 0x82 0xCD in the game's code page; then the learned
  // skill and the empty line that ends the page.
  const std::vector<std::string> expected = {"Alex\x82\xCDLV\x01" "62\x01up!", "Fire learned", ""};
  std::vector<std::string> lines;
  while (f.Pool().Count() > 0) lines.push_back(f.Pool().PopFront());
  EXPECT_EQ(lines, expected);
}

TEST(ActorExperience, LosingAllExperienceKeepsTheSkills) {
  TPartyFixture f;
  f.DbActor(1).InitialLevel = 20;
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.LearnSkill(5);
  actor.LoseExp(actor.Exp);
  EXPECT_EQ(actor.Level, 1);
  EXPECT_EQ(actor.Exp, 0);
  EXPECT_TRUE(actor.KnowsSkill(5));
  // A huge loss is floored at 0 as well.
  actor.LoseExp(2000000000);
  EXPECT_EQ(actor.Exp, 0);
}

TEST(ActorParameters, ClampsOfMaximaAndBasesWithBonusesAndEquipment) {
  TPartyFixture f;
  TVyrPlayerItem& d = f.DbActor(1);
  TPartyFixture::FlatCurve(d, 0, 9000);
  TPartyFixture::FlatCurve(d, 1, 900);
  TPartyFixture::FlatCurve(d, 2, 500);
  TPartyFixture::FlatCurve(d, 3, 5);
  d.Equipment[0] = 1;
  f.Weapon(1, 300);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.MaxHPBonus = 2000;   // 9000 + 2000 -> 9999
  actor.MaxSPBonus = 200;    // 900 + 200 -> 999
  actor.AttackBonus = 300;   // 500 + 300 + weapon 300 -> 999
  actor.DefenseBonus = -999; // 5 - 999 -> 1
  EXPECT_EQ(actor.GetMaxHP(), 9999);
  EXPECT_EQ(actor.GetMaxSP(), 999);
  EXPECT_EQ(actor.GetBaseAttack(), 999);
  EXPECT_EQ(actor.GetBaseDefense(), 1);
  actor.MaxHPBonus = -9500;  // 9000 - 9500 -> 1
  actor.MaxSPBonus = -1000;  // -> 0
  EXPECT_EQ(actor.GetMaxHP(), 1);
  EXPECT_EQ(actor.GetMaxSP(), 0);

  actor.MaxHPBonus = actor.MaxSPBonus = actor.AttackBonus = 0;
  actor.HP = 9000;
  actor.ChangeBonus(0, 20000);  // bonus 9999
  actor.ChangeBonus(2, -2000);  // bonus -999
  EXPECT_EQ(actor.MaxHPBonus, 9999);
  EXPECT_EQ(actor.AttackBonus, -999);
  actor.ChangeBonus(0, -19999);  // bonus -9999: max HP 1, HP cut to it
  EXPECT_EQ(actor.HP, 1);
}

TEST(ActorNames, TheDatabaseNameIsStoredAsTheMarker) {
  TPartyFixture f;
  f.DbActor(1).Name = "Alex";
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.SetName("Bo");
  EXPECT_EQ(actor.GetName(), "Bo");
  actor.SetName("Alex");
  EXPECT_EQ(actor.OwnName, "\x01");
  f.DbActor(1).Name = "Alexis";  // a later rename shows through
  EXPECT_EQ(actor.GetName(), "Alexis");
}

TEST(ActorBattleCommands, AddingToAFullListAndRemovingFromTheMiddle) {
  TPartyFixture f;
  for (int i = 0; i < 8; ++i) DbBattle->Commands.Add();
  int32_t* commands = f.DbActor(1).BattleCommands;
  for (int k = 0; k < 6; ++k) commands[k] = k + 1;  // 1 2 3 4 5 6, full
  commands[6] = 0;
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.ChangeBattleCommands(7, true);
  std::vector<int32_t> list;
  for (int k = 0; k < 7; ++k) list.push_back(actor.GetBattleCommand(k));
  EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, -1}));

  actor.ChangeBattleCommands(3, false);  // the fourth to sixth move up, -1 at the end
  list.clear();
  for (int k = 0; k < 6; ++k) list.push_back(actor.GetBattleCommand(k));
  EXPECT_EQ(list, (std::vector<int32_t>{1, 2, 4, 5, 6, -1}));

  actor.ChangeBattleCommands(8, true);  // the first empty entry takes it, the next becomes 0
  EXPECT_EQ(actor.GetBattleCommand(5), 8);
  actor.ChangeBattleCommands(0, false);
  EXPECT_EQ(actor.GetBattleCommand(0), 0);
  EXPECT_EQ(actor.GetBattleCommand(1), -1);
  actor.ChangeBattleCommands(50, true);  // beyond the database's commands: nothing
  EXPECT_EQ(actor.GetBattleCommand(1), -1);
}

TEST(ActorClass, SameClassWithLevelResetKeepsParametersAndSkills) {
  TPartyFixture f;
  TVyrPlayerItem& d = f.DbActor(1);
  d.InitialLevel = 10;
  TPartyFixture::FlatCurve(d, 2, 40);
  TVyrJobItem& job = f.DbClass(1);
  for (int32_t level = 1; level <= 99; ++level) job.SetStatAtLevel(2, level, 10 + level);
  for (int32_t level = 1; level <= 99; ++level) job.SetStatAtLevel(0, level, 100 + level);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.ChangeClass(1, 0, 1, 3, false);  // class 1 at level 10, no bonuses: attack 20, max HP 110
  ASSERT_EQ(actor.Level, 10);
  ASSERT_EQ(actor.GetAttack(), 20);
  ASSERT_EQ(actor.GetMaxHP(), 110);
  actor.LearnSkill(4);
  actor.ChangeClass(1, 1, 0, 0, false);
  EXPECT_EQ(actor.Level, 1);
  EXPECT_TRUE(actor.KnowsSkill(4));
  // Level 1 of class 1 gives attack 11 and max HP 101: bonuses 20 - 11 and 110 - 101.
  EXPECT_EQ(actor.AttackBonus, 9);
  EXPECT_EQ(actor.MaxHPBonus, 9);
  EXPECT_EQ(actor.GetAttack(), 20);
  EXPECT_EQ(actor.GetMaxHP(), 110);
}

TEST(ActorClass, TheDeadStayAtZeroHPThroughAClassChange) {
  TPartyFixture f;
  f.State(1);
  f.DbClass(1);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  actor.AddState(1);
  ASSERT_EQ(actor.HP, 0);
  actor.ChangeClass(1, 0, 1, 0, false);
  EXPECT_EQ(actor.HP, 0);
  EXPECT_TRUE(actor.HoldsState(1));
}

TEST(ActorClass, ClassRecordCountsOnlyOnceTheClassWasChanged) {
  TPartyFixture f;
  TVyrPlayerItem& d = f.DbActor(1);
  d.JobID = 1;
  TPartyFixture::FlatCurve(d, 0, 50);
  TPartyFixture::FlatCurve(f.DbClass(1), 0, 500);
  f.NewGame();
  TVyrgPlayerItem& actor = f.Actor(1);
  EXPECT_EQ(actor.GetClassId(), 1);  // reported from the database actor
  EXPECT_EQ(actor.GetMaxHP(), 50);   // but the curves stay the actor's own
  actor.ChangeClass(1, 0, 1, 3, false);
  EXPECT_EQ(actor.GetMaxHP(), 500);
  actor.ChangeClass(0, 0, 1, 3, false);  // class 0 reads the actor's own record
  EXPECT_EQ(actor.GetMaxHP(), 50);
}

TEST(ActorClass, ANewClassTeachesItsLevelOneSkillsAndAnnouncesThemOnce) {
  TPartyFixture f;
  f.DbActor(1).Name = "Ann";
  f.DbActor(1).InitialLevel = 5;
  TVyrJobLearning& list = f.DbClass(1).Learnings;
  list.Clear();
  const int32_t entries[][2] = {{1, 2}, {5, 3}, {6, 4}};
  for (const auto& [level, skill] : entries) {
    TVyrJobLearningItem& entry = list.Add();
    entry.Level = level, entry.SkillID = skill;
  }
  for (int32_t id = 1; id <= 4; ++id) f.DbSkill(id).Name = "S" + std::to_string(id);
  DbVocabulary->Level = "L";
  DbVocabulary->LevelUp = "!";
  DbVocabulary->SkillLearned = "+";
  f.NewGame();
  TVyrgPlayerItem& ann = f.Actor(1);
  ann.LearnSkill(1);
  // Back to level 1 and up again to 5 in class 1: entries of levels 2 to 5, and those of level 1
  // because the class is new; the old skill is forgotten (skill mode 1).
  ann.ChangeClass(1, 0, 1, 3, true);
  EXPECT_EQ(ann.Level, 5);
  EXPECT_EQ((std::vector<int32_t>{ann.GetSkill(0), ann.GetSkill(1), ann.GetSkill(2)}),
            (std::vector<int32_t>{2, 3, 0}));
  std::vector<std::string> lines;
  while (f.Pool().Count() > 0) lines.push_back(f.Pool().PopFront());
  EXPECT_EQ(lines, (std::vector<std::string>{"Ann\x82\xCDL\x01" "5\x01!", "S2+", "S3+", ""}));
}

TEST(ActorClear, TwoHandedInitialWeaponFreesTheDatabaseSlotOne) {
  TPartyFixture f;
  f.Weapon(1).TwoHanded = 1;
  f.Armor(2, 2);
  f.DbActor(1).Equipment[0] = 1;
  f.DbActor(1).Equipment[1] = 2;
  f.NewGame();
  EXPECT_EQ(f.Actor(1).GetEquipment(0), 1);
  EXPECT_EQ(f.Actor(1).GetEquipment(1), 0);
  EXPECT_EQ(f.DbActor(1).Equipment[1], 0);  // the database record itself
}

}  // namespace
}  // namespace golvin::test
