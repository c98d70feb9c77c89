// The menu's windows: what each shows where, the equipment preview and its exact restore, locked
// equipment, the party-order picks, and the end question's centring.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/vyr_map_tree.h"
#include "game/vyrg_teleport.h"
#include "data/vyr_battle.h"
#include "scenes/vyr_end_window.h"
#include "scenes/vyr_skill_window.h"
#include "scenes/vyr_equip_window.h"
#include "scenes/vyr_menu_status_window1.h"
#include "scenes/vyr_menu_status_window2.h"
#include "scenes/vyr_sort_window.h"
#include "scenes/vyr_status_view_window.h"
#include "scenes/vyr_teleport_window.h"
#include "tests/scenes/menu_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/map_builder.h"
#include "tests/support/scoped_global.h"

namespace golvin::test {
namespace {

struct MenuWindows : MenuWindowFixture {
  // Ann: level 1 of a cap of 1 (dashes for experience), front row, face 0. Bob: level 3 of 99,
  // back row, face 5, SP at a quarter (colour 4). Cid: knocked out (HP 0, colour 5), face 10.
  void Party3() {
    Actor(1, "Ann", 0).MaxLevel = 1;
    Actor(2, "Bob", 5).InitialLevel = 3;
    Actor(3, "Cid", 10);
    f().DbActor(1).Title = "Hero";
    f().DbActor(2).Title = "Monk";
    NewGame(kSceneMenu, {1, 2, 3});
    f().Actor(2).Row = 1;
    f().Actor(2).SP = 11;  // 45 div 4 = 11: colour 4
    f().Actor(3).HP = 0;
  }
  TNimbraBoard Screen() { return Crop({0, 0, 320, 240}); }
};

TEST_F(MenuWindows, PartyAndTargetWindowsShowEveryMember) {
  Party3();
  TVyrMenuStatusWindow1 party;
  party.ShowParty();
  EXPECT_EQ((std::vector<int32_t>{party.X, party.Width, party.RowHeight, party.ItemCount, party.CursorWidth}),
            (std::vector<int32_t>{88, 232, 58, 3, 160}));
  party.SetActive(true);
  party.SetIndex(1);
  party.Draw();
  const TNimbraBoard main = Screen();
  DrawBackdrop();
  TVyrMenuStatusWindow2 target;
  target.Setup();
  target.Refresh();
  target.NameHeader.DrawText(8, 8, "Potion", 0, true);
  target.CountHeader.DrawText(8, 8, "Own", 1, true);
  target.CountHeader.DrawText(116, 8, " 3", 0, true);
  target.SetActive(true);
  target.Draw();
  // Faces: Ann at 88 + 4, Bob (back row) at 88 + 12, y 58 + 8; target faces at 136 + 8.
  EXPECT_TRUE(MatchesGolden(Tiled({main, Screen()}, 2), "scenes/menu_party_and_target"));
}

TEST_F(MenuWindows, EquipmentPreviewColoursAndExactRestoreAlsoForTwoHandedWeapons) {
  Actor(1, "Ann", 0);
  f().Weapon(1, 5).Name = "Stick";
  f().Weapon(2, 20).Name = "Sword";
  f().Weapon(3, 1).Name = "Pike";
  f().DbItem(3).TwoHanded = 1;
  f().Armor(4, 2, 7).Name = "Buckler";
  NewGame();
  TVyrgPlayerItem& ann = f().Actor(1);
  ann.SetEquipmentDirect(0, 1);
  ann.SetEquipmentDirect(1, 4);
  GamePartyInfo->AddItem(2, 1);
  GamePartyInfo->AddItem(3, 1);
  const int32_t inventory[] = {GamePartyInfo->GetItemCount(2), GamePartyInfo->GetItemCount(3)};

  TVyrEquipWindow equip;
  equip.Setup(1);
  // Weapons for slot 0: Sword, Pike and the empty entry.
  EXPECT_EQ(equip.ItemCount, 3);
  Press(InputDecision);
  equip.Update();  // the slot is chosen: the list takes the cursor
  Press(0);
  ASSERT_TRUE(equip.Active);
  equip.Update();  // preview of index 0, the sword
  // Attack 20 + 5 = 25 before; with the sword 20 + 20 = 40, higher: colour 2.
  EXPECT_EQ((std::vector<int32_t>{ann.GetEquipment(0), ann.GetEquipment(1), ann.GetAttack()}),
            (std::vector<int32_t>{2, 4, 40}));
  equip.Draw();
  const TNimbraBoard sword = Screen();
  DrawBackdrop();
  equip.SetIndex(1);  // the pike: two-handed, the buckler leaves the other hand during the preview
  equip.Update();
  // Attack 20 + 1 = 21 (lower: colour 3); defense 30 without the buckler's 7 (lower: colour 3).
  EXPECT_EQ((std::vector<int32_t>{ann.GetEquipment(0), ann.GetEquipment(1), ann.GetAttack(), ann.GetDefense()}),
            (std::vector<int32_t>{3, 0, 21, 30}));
  equip.Draw();
  const TNimbraBoard pike = Screen();
  EXPECT_TRUE(MatchesGolden(Tiled({sword, pike}, 2), "scenes/menu_equipment_preview"));
  Press(InputCancel);
  equip.Update();
  Press(0);
  // Back exactly as before, the inventory untouched.
  EXPECT_EQ((std::vector<int32_t>{ann.GetEquipment(0), ann.GetEquipment(1), GamePartyInfo->GetItemCount(2),
                                  GamePartyInfo->GetItemCount(3)}),
            (std::vector<int32_t>{1, 4, inventory[0], inventory[1]}));
  EXPECT_TRUE(equip.SlotWindow.Active);
  EXPECT_FALSE(equip.Active);

  // The real change: the sword goes on, the stick back into the inventory.
  Press(InputDecision);
  equip.Update();
  Press(0);
  equip.Update();
  Press(InputDecision);
  equip.Update();
  Press(0);
  EXPECT_EQ((std::vector<int32_t>{ann.GetEquipment(0), ann.GetEquipment(1), GamePartyInfo->GetItemCount(1),
                                  GamePartyInfo->GetItemCount(2)}),
            (std::vector<int32_t>{2, 4, 1, 0}));
}

TEST_F(MenuWindows, LockedOrCursedEquipmentListsNothingAndRefusesTheSlot) {
  Actor(1, "Ann", 0).FixedEquipment = true;
  Actor(2, "Bob", 1);
  f().Weapon(1, 5).Name = "Stick";
  f().Armor(2, 5).Name = "Ring";
  f().DbItem(2).Cursed = true;
  NewGame(kSceneMenu, {1, 2});
  GamePartyInfo->AddItem(1, 1);
  f().Actor(2).SetEquipmentDirect(4, 2);
  TVyrEquipWindow equip;
  equip.Setup(1);
  EXPECT_EQ(equip.ItemCount, 0);
  Press(InputDecision);
  equip.Update();
  Press(0);
  EXPECT_TRUE(equip.SlotWindow.Active);
  EXPECT_FALSE(equip.Active);
  // Bob's cursed ring: his slot 4 is refused, his weapon slot is not.
  TVyrEquipWindow bob;
  bob.Setup(2);
  bob.SlotWindow.SetIndex(4);
  Press(InputDecision);
  bob.Update();
  EXPECT_TRUE(bob.SlotWindow.Active);
  bob.SlotWindow.SetIndex(0);
  bob.Update();
  Press(0);
  EXPECT_TRUE(bob.Active);
}

TEST_F(MenuWindows, StatusScreenShowsTheFixedLabelsAndTheLevelCapDashes) {
  Party3();
  f().Weapon(1, 5).Name = "Stick";
  f().Actor(1).SetEquipmentDirect(0, 1);
  TVyrStatusViewWindow status;
  status.Setup(1);
  status.Draw();
  const TNimbraBoard ann = Screen();
  DrawBackdrop();
  status.Setup(2);
  status.Draw();
  EXPECT_TRUE(MatchesGolden(Tiled({ann, Screen()}, 2), "scenes/menu_status"));
}

TEST_F(MenuWindows, OrderWithTwoMembersSwapsUndoesAndLeavesSilently) {
  Actor(1, "Ann", 0);
  Actor(2, "Bob", 1);
  NewGame(kSceneMenu, {1, 2});
  auto order = [] { return std::vector<int32_t>{GamePartyInfo->GetMemberId(0), GamePartyInfo->GetMemberId(1)}; };
  auto key = [this](TVyrSortWindow& w, uint32_t k) {
    Press(k);
    w.Update();
    Press(0);
  };
  {
    TVyrSortWindow sort;
    sort.Setup();
    sort.SetIndex(1);
    key(sort, InputDecision);  // Bob first
    key(sort, InputDecision);  // Bob again: already picked, buzz
    EXPECT_EQ(sort.PickedCount, 1);
    sort.SetIndex(0);
    key(sort, InputDecision);  // Ann: all picked, the confirm box asks
    EXPECT_TRUE(sort.ConfirmWindow.Active);
    sort.Draw();
    EXPECT_TRUE(MatchesGolden(Crop({60, 40, 260, 200}), "scenes/menu_order_confirm"));
    key(sort, InputDecision);  // row 0 confirms
    EXPECT_TRUE(sort.Done);
    EXPECT_EQ(order(), (std::vector<int32_t>{2, 1}));
  }
  {
    TVyrSortWindow sort;
    sort.Setup();
    key(sort, InputDecision);  // Bob (now first) picked
    key(sort, InputCancel);    // undone: back to his place
    EXPECT_EQ(sort.PickedCount, 0);
    EXPECT_EQ((std::vector<int32_t>{sort.Remaining[0], sort.Remaining[1]}), (std::vector<int32_t>{2, 1}));
    EXPECT_FALSE(sort.Done);
    key(sort, InputCancel);  // nothing picked: done, party as it was
    EXPECT_TRUE(sort.Done);
    EXPECT_EQ(order(), (std::vector<int32_t>{2, 1}));
  }
}

TEST_F(MenuWindows, EndQuestionIsCentredAndTeleportListsAllButTheEscapePoint) {
  Actor(1, "Ann", 0);
  NewGame();
  DbVocabulary->EndGameQuestion = "Quit the game?";
  DbVocabulary->Yes = "Yes";
  DbVocabulary->No = "No way";
  TVyrEndWindow end;
  end.Setup();
  // w = 6 x 14 + 16 = 100 at 160 - 50 = 110; w2 = 6 x 6 + 16 = 52 at 160 - 26 = 134.
  EXPECT_EQ((std::vector<int32_t>{end.QuestionWindow.X, end.QuestionWindow.Width, end.X, end.Width, end.Y}),
            (std::vector<int32_t>{110, 100, 134, 52, 120}));
  end.Draw();
  const TNimbraBoard question = Screen();
  DrawBackdrop();

  TMapTreeBuilder tree;
  tree.Node(0, 0, "Root").Node(1, 0, "Town").Node(2, 0, "Cave").Node(3, 0, "Tower");
  ScopedGlobal<TVyrMapTree*> loaded(LoadedMapTree, &tree.Tree());
  GameTeleports->SetTarget(1, 3, 4, false, 0);
  GameTeleports->SetTarget(3, 1, 1, false, 0);
  TVyrTeleportWindow teleport;
  teleport.Setup();
  EXPECT_EQ(teleport.ItemCount, GameTeleports->Count() - 1);
  EXPECT_EQ(teleport.ItemCount, 2);  // Town and Tower; entry 0 is the escape point
  teleport.Draw();
  EXPECT_TRUE(MatchesGolden(Tiled({question, Screen()}, 2), "scenes/menu_end_and_teleport"));
}

}  // namespace
}  // namespace golvin::test

namespace golvin::test {
namespace {

TEST_F(MenuWindows, LeftAndRightPageThroughTheMembersWrapping) {
  Party3();
  TVyrStatusViewWindow status;
  status.Setup(1);
  TVyrEquipWindow equip;
  equip.Setup(1);
  // Right from the first goes to the second; left from the first wraps to the last.
  Press(InputRight);
  status.Update();
  equip.Update();
  Press(0);
  EXPECT_EQ((std::vector<int32_t>{status.ActorId, equip.ActorId}), (std::vector<int32_t>{2, 2}));
  status.Setup(1);
  equip.Setup(1);
  Press(InputLeft);
  status.Update();
  equip.Update();
  Press(0);
  EXPECT_EQ((std::vector<int32_t>{status.ActorId, equip.ActorId}), (std::vector<int32_t>{3, 3}));
}

TEST_F(MenuWindows, TheSkillListPreparesTheSPBoxOfTheFirstBattleLayout) {
  Actor(1, "Ann", 0);
  // Layout 0: at (260, 136), 60 x 32; with the small-window option (260, 154), 60 x 20.
  const int32_t cases[][3] = {{0, 136, 32}, {1, 154, 20}};
  for (const auto& [small, y, height] : cases) {
    DbBattle->Layout = 0;
    DbBattle->SmallWindows = small;
    NewGame(kSceneBattle);
    TVyrSkillWindow skills;
    skills.Setup(1, -1);
    EXPECT_EQ((std::vector<int32_t>{skills.SPBox.X, skills.SPBox.Y, skills.SPBox.Width, skills.SPBox.Height}),
              (std::vector<int32_t>{260, y, 60, height}))
        << small;
    EXPECT_FALSE(skills.SPBox.ContentsSheet.IsAreaEmpty(skills.SPBox.ContentsSheet.BoundsRect())) << small;
  }
  // Another layout prepares none.
  DbBattle->Layout = 1;
  NewGame(kSceneBattle);
  TVyrSkillWindow skills;
  skills.Setup(1, -1);
  EXPECT_FALSE(skills.SPBox.IsVisible());
}

}  // namespace
}  // namespace golvin::test
