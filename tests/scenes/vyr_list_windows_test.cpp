// The help strip, the item list and the skill list: what they list, in which colour, what the
// skill costs show, and the battle's subset lists.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "data/vyr_battle.h"
#include "scenes/vyr_help_window.h"
#include "scenes/vyr_item_window.h"
#include "scenes/vyr_skill_window.h"
#include "tests/scenes/menu_window_fixture.h"
#include "tests/support/golden_image.h"

namespace golvin::test {
namespace {

using Text = std::tuple<int32_t, int32_t, std::string, int32_t>;  // x, y, text, colour

// Window classes that note the texts they draw and how often they refresh.
template <class Base>
struct Recording : Base {
  void DrawText(int32_t x, int32_t y, const std::string& text, int32_t colour, bool immediate) override {
    Texts.emplace_back(x, y, text, colour);
    Base::DrawText(x, y, text, colour, immediate);
  }
  void Refresh() override {
    ++Refreshes;
    Base::Refresh();
  }
  std::vector<Text> Texts;
  int Refreshes = 0;
};

TEST_F(MenuWindowFixture, HelpTextNarrowsSingleByteSpacesAndRedrawsOnlyOnChange) {
  NewGame();
  Recording<TVyrHelpWindow> help;
  help.Open(0, 0, 320, 32, false);
  // "a b" has a single-byte space; 81 40 is the double-byte space and stays; 82 20 is a lead byte
  // with a damaged trail of 32, which is not a space of its own.
  help.SetText("a b\x81\x40z\x82 ");
  EXPECT_EQ(help.Text, "a\x01" "b\x81\x40z\x82 ");
  EXPECT_EQ(help.Refreshes, 1);
  help.SetText("a b\x81\x40z\x82 ");
  EXPECT_EQ(help.Refreshes, 1);  // the same text again: nothing redrawn
  help.SetText("");
  EXPECT_EQ(help.Refreshes, 2);
  EXPECT_TRUE(help.ContentsSheet.IsAreaEmpty(help.ContentsSheet.BoundsRect()));
}

TEST_F(MenuWindowFixture, ItemListInTheMenuIsTheInventoryAndInBattleTheActorsList) {
  f().DbActor(1).Name = "Ann";
  f().Medicine(1).Name = "Potion";
  f().DbItem(1).Description = "Heals a bit";
  f().DbItem(2).Name = "Rock";  // kind 0: never usable
  f().DbItem(2).Description = "Just a rock";
  NewGame();
  GamePartyInfo->AddItem(1, 3);
  GamePartyInfo->AddItem(2, 12);
  {
    Recording<TVyrItemWindow> items;
    items.Setup(0);
    EXPECT_EQ((std::vector<int32_t>{items.X, items.Y, items.Width, items.Height, items.ListCount}),
              (std::vector<int32_t>{0, 32, 320, 208, 2}));
    // Names at the item's x (8, and 8 + 160 in the second column), counts 120 to the right; the
    // rock in colour 3.
    EXPECT_EQ(items.Texts, (std::vector<Text>{{8, 8, "Potion", 0},
                                              {128, 8, "\x81\x46 3", 0},
                                              {168, 8, "Rock", 3},
                                              {288, 8, "\x81\x46" "12", 3}}));
    EXPECT_EQ(items.HelpWindow.Text, "Heals\x01" "a\x01" "bit");
    items.SetIndex(1);
    items.UpdateHelp();
    EXPECT_EQ(items.HelpWindow.Text, "Just\x01" "a\x01rock");
    EXPECT_EQ(items.GetSelectedItem(), 2);
    EXPECT_TRUE(items.IsSelectionValid(2));
    items.Index = 2;  // past the list: nothing selected, an empty strip
    items.UpdateHelp();
    EXPECT_EQ(items.GetSelectedItem(), 0);
    EXPECT_EQ(items.HelpWindow.Text, "");
  }
  // The battle, layout 2 with small windows: the actor's own list at y 64 + 12, 68 high.
  GameSystem->SceneRequest = kSceneBattle;
  DbBattle->Layout = 2;
  DbBattle->SmallWindows = 1;
  f().Actor(1).BuildBattleItemList();
  f().Actor(1).BattleItemCount = 1;  // an actor list shorter than the inventory
  Recording<TVyrItemWindow> battle;
  battle.Setup(1);
  EXPECT_EQ((std::vector<int32_t>{battle.Y, battle.Height, battle.ListCount}), (std::vector<int32_t>{76, 68, 1}));
  ASSERT_EQ(battle.Texts.size(), 2u);
  EXPECT_EQ(std::get<2>(battle.Texts[0]), "Potion");
}

TEST_F(MenuWindowFixture, SkillCostsShowThePercentageOrTheFixedCostHalvedByArmour) {
  f().DbActor(1).Name = "Ann";
  TPartyFixture::FlatCurve(f().DbActor(1), 1, 45);  // max SP 45
  f().Armor(1, 5).HalvesSP = true;
  struct Case {
    int32_t costMode, percent, fixed;
    bool halved;
    const char* shown;
  };
  // 45 x 10 div 100 = 4, halved 4 div 2 = 2; a fixed 5 halved is (5 + 1) div 2 = 3; 45 x 100 div
  // 100 = 45, halved 22; a fixed 0 stays 0.
  const Case cases[] = {{1, 10, 0, false, "-  4"}, {1, 10, 0, true, "-  2"}, {0, 0, 5, false, "-  5"},
                        {0, 0, 5, true, "-  3"},  {1, 100, 0, true, "- 22"}, {0, 0, 0, true, "-  0"}};
  for (const Case& c : cases) {
    TVyrSkillItem& skill = f().DbSkill(1);
    skill.Name = "Zap";
    skill.Scope = 3;  // one ally, healing: usable in the menu
    skill.AffectsHP = true;
    skill.CostMode = c.costMode;
    skill.CostPercent = c.percent;
    skill.SPCost = c.fixed;
    NewGame();
    f().Actor(1).LearnSkill(1);
    if (c.halved) f().Actor(1).SetEquipmentDirect(4, 1);
    Recording<TVyrSkillWindow> skills;
    skills.Setup(1, -1);
    ASSERT_EQ(skills.Texts.size(), 2u);
    EXPECT_EQ(skills.Texts[1], (Text{128, 8, c.shown, 0})) << c.percent << " " << c.fixed << " " << c.halved;
  }
}

TEST_F(MenuWindowFixture, SubsetCommandsListTheirSkillTypeAndSelectSkillFindsTheRow) {
  f().DbActor(1).Name = "Ann";
  for (int32_t id = 1; id <= 4; ++id) f().DbSkill(id).Name = "S" + std::to_string(id);
  f().DbSkill(1).Kind = 0;
  f().DbSkill(2).Kind = 5;  // the second subset command's type (k = 1: 1 + 4)
  f().DbSkill(3).Kind = 4;
  f().DbSkill(4).Kind = 5;
  f().DbSkill(4).Description = "Fourth";
  // Commands 1 (kind 0), 2 and 3 (kind 2, subsets 0 and 1), 4 (kind 2, subset 2: nobody has type 6).
  for (int32_t id = 1; id <= 4; ++id) DbBattle->Commands.FindOrCreate(id).Kind = id == 1 ? 0 : 2;
  NewGame(kSceneBattle);
  for (int32_t id = 1; id <= 4; ++id) f().Actor(1).LearnSkill(id);

  TVyrSkillWindow skills;
  skills.Setup(1, 3);
  EXPECT_TRUE(skills.SubsetMode);
  EXPECT_EQ(skills.SubsetList, (std::vector<int32_t>{2, 4}));
  EXPECT_EQ(skills.ItemCount, 2);
  // Skill 4 is row 1 of the subset (row 3 of the learned list, which would put the cursor past it).
  skills.SelectSkill(4);
  EXPECT_EQ(skills.Index, 1);
  EXPECT_EQ(skills.GetSelectedSkill(), 4);
  skills.SelectSkill(1);  // not in the subset: the cursor stays
  EXPECT_EQ(skills.Index, 1);
  skills.UpdateHelp();
  EXPECT_EQ(skills.HelpWindow.Text, "Fourth");

  TVyrSkillWindow none;
  none.Setup(1, 4);
  EXPECT_TRUE(none.SubsetMode);
  EXPECT_EQ(none.ItemCount, 0);
  EXPECT_EQ(none.GetSelectedSkill(), 0);
  EXPECT_EQ(none.HelpWindow.Text, "");

  TVyrSkillWindow all;  // a command of another kind lists every learned skill
  all.Setup(1, 1);
  EXPECT_FALSE(all.SubsetMode);
  EXPECT_EQ(all.ItemCount, 4);
  all.SelectSkill(99);
  EXPECT_EQ(all.Index, 0);
  all.SelectSkill(3);
  EXPECT_EQ(all.Index, 2);
}

TEST_F(MenuWindowFixture, MenuItemAndSkillWindowsLookRight) {
  f().DbActor(1).Name = "Ann";
  TPartyFixture::FlatCurve(f().DbActor(1), 0, 80);  // max HP 80
  TPartyFixture::FlatCurve(f().DbActor(1), 1, 45);  // max SP 45
  f().Medicine(1).Name = "Potion";
  f().DbItem(1).Description = "Heals a bit";
  f().DbItem(2).Name = "Rock";
  f().DbSkill(1).Name = "Zap";
  f().DbSkill(1).CostMode = 1;
  f().DbSkill(1).CostPercent = 10;
  f().DbSkill(1).Description = "A small bolt";
  f().DbSkill(1).Scope = 3;
  f().DbSkill(1).AffectsHP = true;
  f().DbSkill(2).Name = "Boom";
  f().DbSkill(2).SPCost = 50;  // more than the actor has: colour 3
  NewGame();
  GamePartyInfo->AddItem(1, 3);
  GamePartyInfo->AddItem(2, 12);
  f().Actor(1).LearnSkill(1);
  f().Actor(1).LearnSkill(2);
  f().Actor(1).HP = 20;  // at max HP div 4: HP colour 4
  f().Actor(1).SP = 45;

  TVyrItemWindow items;
  items.Setup(0);
  items.Draw();
  const TNimbraBoard itemPicture = Crop({0, 0, 320, 240});
  DrawBackdrop();
  TVyrSkillWindow skills;
  skills.Setup(1, -1);
  skills.Draw();
  EXPECT_TRUE(MatchesGolden(Tiled({itemPicture, Crop({0, 0, 320, 240})}, 2), "scenes/menu_item_and_skill_windows"));
}

}  // namespace
}  // namespace golvin::test
