// Menu sessions: the command list, items and skills on members, rows, order, battle wait mode,
// an empty party, and the way out to the title.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "data/vyr_animation.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_system.h"
#include "game/vyrg_teleport.h"
#include "media/melvane.h"
#include "media/nimbra_draw.h"
#include "scenes/vyr_menu_scene.h"
#include "tests/scenes/menu_window_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/map_builder.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_test_world.h"

namespace golvin::test {
namespace {

// Runs whole menu sessions against one TVyrMenuScene, frame by frame, and checks what they leave
// behind in the global game state, the party's inventory, the sound log and a few golden images.
// Tests fill the database first, then call NewGame, then set live state such as HP, items held and
// skills learned. One Step without a key comes before the first Choose, because the scene builds
// its windows on its first Update. Keys reach the scene through Press, while cursors are set
// directly on its windows, so a test goes from screen to screen by decisions and cancels alone.
struct MenuScene : MenuWindowFixture {
  MenuScene() {
    // Four different names, since the sound log is asked by name: a buzz can be told from a
    // decision or an item's sound.
    DbSystem->DecisionSound.Name = "Decide";
    DbSystem->CancelSound.Name = "Back";
    DbSystem->BuzzerSound.Name = "Buzz";
    DbSystem->ItemUseSound.Name = "Gulp";
    TVyrVocabulary& v = *DbVocabulary;
    v.Item = "Items";
    v.Skill = "Skill";
    v.Equipment = "Equip";
    v.Save = "Save";
    v.Status = "Stats";
    v.Row = "Row";
    v.Order = "Order";
    v.WaitOn = "Wait";
    v.WaitOff = "Active";
    v.EndGame = "Quit";
    // Code n lands on row n - 1: row 0 is items, 1 skills, 3 saving, 5 the row change, 7 wait
    // mode. The scene adds the end row itself after the list, here as row 8, and the row numbers
    // in the tests rest on this order.
    Commands({1, 2, 3, 4, 5, 6, 7, 8});
  }

  // Writes the count and the list as two separate fields, which lets a test make them disagree
  // afterwards. Each code becomes two bytes, low byte first with a zero high byte, so code 3 is
  // stored as 3, 0; a code above 255 would be cut by the cast.
  static void Commands(const std::vector<int32_t>& codes) {
    DbSystem->MenuCount = static_cast<int32_t>(codes.size());
    DbSystem->MenuCommands.Bytes.clear();
    for (int32_t c : codes) {
      DbSystem->MenuCommands.Bytes.push_back(static_cast<uint8_t>(c));
      DbSystem->MenuCommands.Bytes.push_back(0);
    }
  }

  // One frame of the menu with these keys newly pressed.
  void Step(uint32_t keys = 0) {
    Press(keys);
    menu.Update();
    // Released again after the frame, or the next Step's scene would still see the key of this
    // one.
    Press(0);
  }
  // The command row, then the decision.
  void Choose(int32_t row) {
    // Sets the cursor without looking at the current screen, so the menu should be on its main
    // screen when this is called.
    menu.CommandWindow.SetIndex(row);
    Step(InputDecision);
  }
  // Counts since the test began, not since the last call; a test that buzzes more than once has to
  // compare with an earlier count.
  int Sounds(const std::string& name) const { return sounds_.Plays(name); }

  TVyrMenuScene menu;

 private:
  SoundLog sounds_;
};

TEST_F(MenuScene, NoCommandsLeavesOnlyTheEndRowAndACountAboveTheListGivesEmptyRows) {
  Actor(1, "Ann", 0);
  // Replaces the eight commands from the constructor before the menu's first frame reads them.
  Commands({});
  NewGame();
  Step();
  EXPECT_EQ((std::vector<int32_t>{menu.CommandWindow.Height, menu.CommandWindow.ItemCount}),
            (std::vector<int32_t>{32, 1}));
  Step(InputDecision);
  EXPECT_EQ(menu.SubScreen, TVyrMenuScene::kEndGame);

  // Three commands claimed, one stored: rows 1 and 2 stay empty and do nothing, row 3 ends.
  TVyrMenuScene more;
  Commands({1});
  // Must follow Commands, which has just set the count to 1.
  DbSystem->MenuCount = 3;
  // The list is read here and not at construction: the scene was made before the commands changed
  // and still shows the new ones.
  more.Update();
  // Three claimed commands plus the end row.
  EXPECT_EQ(more.CommandWindow.ItemCount, 4);
  more.CommandWindow.SetIndex(2);
  // Stays pressed over both updates, so the same decision is tried first on the empty row 2 and
  // then on the end row 3.
  Press(InputDecision);
  more.Update();
  EXPECT_EQ(more.SubScreen, TVyrMenuScene::kMain);
  EXPECT_TRUE(more.CommandWindow.Active);
  more.CommandWindow.SetIndex(3);
  more.Update();
  Press(0);
  EXPECT_EQ(more.SubScreen, TVyrMenuScene::kEndGame);
}

TEST_F(MenuScene, AnEmptyPartyGreysAndBuzzesAndWaitModeChangesItsWordInPlace) {
  NewGame(kSceneMenu, {});
  // A known start, so that the single decision on row 7 below has to turn it on.
  GameSystem->BattleWaitMode = false;
  Step();
  // Row 3 is left out because saving depends on SaveAllowed, and row 7 because it works without
  // members.
  for (int32_t row : {0, 1, 2, 4, 5, 6}) {
    const int before = Sounds("Buzz");
    Choose(row);
    EXPECT_EQ(Sounds("Buzz"), before + 1) << row;
    EXPECT_EQ(menu.SubScreen, TVyrMenuScene::kMain) << row;
    EXPECT_TRUE(menu.CommandWindow.Active) << row;
  }
  DrawBackdrop();
  menu.Draw();
  // The command column alone: the party window begins at x 88. Taken before the decision on row 7,
  // so the golden image holds the old and the new word together.
  const TNimbraBoard before = Crop({0, 0, 88, 240});
  Choose(7);  // battle wait mode: still works, its word changes, the cursor stays
  EXPECT_TRUE(GameSystem->BattleWaitMode);
  EXPECT_EQ(menu.CommandWindow.Index, 7);
  DrawBackdrop();
  menu.Draw();
  EXPECT_TRUE(MatchesGolden(Tiled({before, Crop({0, 0, 88, 240})}, 2), "scenes/menu_empty_party_commands"));
}

// State 1 is the knock-out. Both items restore 30 HP, and the one difference between them is the
// state flag, so that flag alone decides whether Bob can be helped.
TEST_F(MenuScene, APotionOnAKnockedOutMemberDoesNothingUnlessItCuresTheKnockOut) {
  Actor(1, "Ann", 0);
  Actor(2, "Bob", 1);
  f().DbState(1).Name = "Down";
  f().Medicine(1).Name = "Potion";
  f().DbItem(1).HPAmount = 30;
  f().Medicine(2).Name = "Life";
  f().DbItem(2).HPAmount = 30;
  TPartyFixture::Flag(f().DbItem(2).StateFlags, f().DbItem(2).StateCount, 1);
  NewGame(kSceneMenu, {1, 2});
  // The state also takes his HP to 0, which the potion must leave there.
  f().Actor(2).AddState(1);
  GamePartyInfo->AddItem(1, 2);
  GamePartyInfo->AddItem(2, 1);
  Step();
  Choose(0);  // items
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemList);
  Step(InputDecision);  // the potion
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemTarget);
  menu.TargetWindow.SetIndex(1);
  Step(InputDecision);
  EXPECT_EQ(f().Actor(2).HP, 0);
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 2);  // not used up
  EXPECT_EQ(Sounds("Buzz"), 1);
  Step(InputCancel);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemList);
  // The refused potion still fills row 0, so the cure is on row 1.
  menu.ItemWindow.SetIndex(1);
  Step(InputDecision);  // the cure
  menu.TargetWindow.SetIndex(1);
  Step(InputDecision);
  // The state goes (HP 1), then the revival gain of 30 - 1: HP 30.
  EXPECT_EQ(f().Actor(2).HP, 30);
  EXPECT_FALSE(f().Actor(2).HoldsState(1));
  EXPECT_EQ(GamePartyInfo->GetItemCount(2), 0);
  EXPECT_EQ(Sounds("Gulp"), 1);
}

// MedicineScope 1 makes the item act on the whole party. It is used up as soon as one member gains
// from it.
TEST_F(MenuScene, AWholePartyItemThatChangesNobodyBuzzesAndStays) {
  Actor(1, "Ann", 0);
  Actor(2, "Bob", 1);
  f().Medicine(1).Name = "Feast";
  f().DbItem(1).HPAmount = 50;
  f().DbItem(1).MedicineScope = 1;
  NewGame(kSceneMenu, {1, 2});
  GamePartyInfo->AddItem(1, 1);
  Step();
  Choose(0);
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemTarget);
  // One cursor over the whole party: 2 x 58 - 10 = 106 high.
  EXPECT_EQ((std::vector<int32_t>{menu.TargetWindow.ItemCount, menu.TargetWindow.CursorHeight}),
            (std::vector<int32_t>{1, 106}));
  Step(InputDecision);  // everyone at full HP
  EXPECT_EQ(Sounds("Buzz"), 1);
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 1);
  EXPECT_EQ(menu.SubScreen, TVyrMenuScene::kItemTarget);
  // One wounded member is enough, though Ann is still full: 10 + 50 = 60. The target screen stayed
  // open after the buzz, so the next decision uses the item at once.
  f().Actor(2).HP = 10;
  Step(InputDecision);
  EXPECT_EQ(f().Actor(2).HP, 60);
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 0);
}

// The same escape skill is cast in two ways: by an item of kind 9, which names it in SkillID and
// leaves the SP alone, and by Ann herself, who pays its 5 SP.
TEST_F(MenuScene, EscapeFromAnItemUsesItUpAndFromAMemberCostsSP) {
  Actor(1, "Ann", 0);
  TVyrSkillItem& escape = f().DbSkill(1);
  escape.Name = "Flee";
  escape.Kind = 2;
  escape.SPCost = 5;
  f().DbItem(1).Name = "Wing";
  f().DbItem(1).Kind = 9;
  f().DbItem(1).SkillID = 1;
  TMapTreeBuilder tree;
  tree.Node(0, 0, "Root").Node(7, 0, "Town");
  // The builder is declared first so that it outlives this pointer to its tree; the global is put
  // back when the test ends.
  ScopedGlobal<TVyrMapTree*> loaded(LoadedMapTree, &tree.Tree());
  NewGame();
  TScriptTestWorld world;  // notes the transfer instead of loading a map
  GameTeleports->GetEscapePoint().MapID = 7;
  GameSystem->EscapeAllowed = true;
  GamePartyInfo->AddItem(1, 1);
  f().Actor(1).LearnSkill(1);
  const int32_t sp = f().Actor(1).SP;
  Step();
  Choose(0);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemList);
  // Escape needs no target, so the decision in the list leaves the menu directly.
  Step(InputDecision);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneField);
  // The transfer is the second call noted; at() throws if there were fewer. Map 7 comes from the
  // escape point, whose coordinates were not set here.
  EXPECT_EQ(world.Calls.at(1), "Place 7 0 0");
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 0);
  EXPECT_EQ(f().Actor(1).SP, sp);

  // The menu has left for the field. With the request put back, the same scene object runs a
  // second session, and the Step below starts it before a row is chosen.
  GameSystem->SceneRequest = kSceneMenu;
  Step();
  Choose(1);  // skill: choose the member, then the skill
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kSkillList);
  Step(InputDecision);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneField);
  EXPECT_EQ(f().Actor(1).SP, sp - 5);
}

TEST_F(MenuScene, TheSkillTargetHeaderShowsTheCostPaid) {
  Actor(1, "Ann", 0);
  TVyrSkillItem& heal = f().DbSkill(1);
  heal.Name = "Heal";
  heal.SPCost = 5;
  heal.Scope = 3;
  heal.AffectsHP = true;
  heal.BasePower = 20;
  f().Armor(1, 5).HalvesSP = true;
  NewGame();
  f().Actor(1).LearnSkill(1);
  f().Actor(1).SetEquipmentDirect(4, 1);
  // Leaves room for the heal, so that the gain can be seen after the cast.
  f().Actor(1).HP = 10;
  const int32_t sp = f().Actor(1).SP;
  Step();
  Choose(1);
  Step(InputDecision);
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kSkillTarget);
  DrawBackdrop();
  menu.TargetWindow.CountHeader.Draw();
  // (5 + 1) div 2 = 3 at x 110 in width 3: "  3", what is then paid.
  EXPECT_TRUE(MatchesGolden(Crop({0, 32, 136, 64}), "scenes/menu_skill_cost_header"));
  Step(InputDecision);
  EXPECT_GT(f().Actor(1).HP, 10);
  EXPECT_EQ(f().Actor(1).SP, sp - 3);
}

TEST_F(MenuScene, TheLastFrontRowMemberStaysInFront) {
  Actor(1, "Ann", 0);
  Actor(2, "Bob", 1);
  NewGame(kSceneMenu, {1, 2});
  // Row 1 is the back, 0 the front. Row and NextRow are set together here, and the checks below
  // expect the menu to change both as well.
  f().Actor(2).Row = f().Actor(2).NextRow = 1;
  Step();
  Choose(5);  // row, member 0: the only one in front
  Step(InputDecision);
  EXPECT_EQ(f().Actor(1).Row, 0);
  Choose(5);
  menu.PartyWindow.SetIndex(1);  // Bob to the front, then Ann may go back
  // With Bob back at 0 there are two in front, so Ann's move to 1 is now accepted.
  Step(InputDecision);
  EXPECT_EQ((std::vector<int32_t>{f().Actor(2).Row, f().Actor(2).NextRow}), (std::vector<int32_t>{0, 0}));
  Choose(5);
  Step(InputDecision);
  EXPECT_EQ((std::vector<int32_t>{f().Actor(1).Row, f().Actor(1).NextRow}), (std::vector<int32_t>{1, 1}));
}

TEST_F(MenuScene, EndGameGoesBackToTheTitleThroughTheReset) {
  Actor(1, "Ann", 0);
  NewGame();
  Step();
  Choose(8);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kEndGame);
  menu.EndWindow.SetIndex(1);  // no: back to the main screen
  Step(InputDecision);
  EXPECT_EQ(menu.SubScreen, TVyrMenuScene::kMain);
  // The question opens on yes again although it was last left on no: the decision below needs no
  // SetIndex.
  Choose(8);
  Press(InputDecision);
  // The reset is an exception that leaves through Update, so the caller of the scene has to let it
  // pass or handle it.
  EXPECT_THROW(menu.Update(), ENimbraDrawReset);
}

TEST_F(MenuScene, SaveLeavesForTheSaveScreenOnlyWhenAllowed) {
  Actor(1, "Ann", 0);
  NewGame();
  GameSystem->SaveAllowed = false;
  Step();
  Choose(3);
  EXPECT_EQ(Sounds("Buzz"), 1);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneMenu);
  GameSystem->SaveAllowed = true;
  Choose(3);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneSaveFile);
  // Leaving clears the flag, so the menu sets itself up anew when it is next entered.
  EXPECT_FALSE(menu.Started);
}


TEST_F(MenuScene, AnItemCastingAnAllAlliesSkillAimsAtEveryoneAndSoundsItsFirstTiming) {
  Actor(1, "Ann", 0);
  Actor(2, "Bob", 1);
  TVyrSkillItem& heal = f().DbSkill(1);
  heal.Name = "Sanctuary";
  heal.Scope = 4;
  heal.AffectsHP = true;
  heal.BasePower = 30;
  heal.AnimationID = 1;
  // The first timing whose sound is not "(OFF)" sounds.
  TVyrAnimationItem& animation = DbAnimations->FindOrCreate(1);
  animation.Timings.FindOrCreate(1).Sound.Name = "(OFF)";
  animation.Timings.FindOrCreate(2).Sound.Name = "Chime";
  animation.Timings.FindOrCreate(3).Sound.Name = "Bell";
  f().DbItem(1).Name = "Holy Water";
  f().DbItem(1).Kind = 9;
  f().DbItem(1).SkillID = 1;
  f().DbItem(2).Name = "Lever";
  f().DbItem(2).Kind = 10;
  f().DbItem(2).SwitchID = 3;
  NewGame(kSceneMenu, {1, 2});
  GamePartyInfo->AddItem(1, 1);
  GamePartyInfo->AddItem(2, 1);
  // Both are wounded, so a heal that reached one member alone would fail the checks below.
  f().Actor(1).HP = 10;
  f().Actor(2).HP = 10;
  Step();
  Choose(0);
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemTarget);
  EXPECT_EQ((std::vector<int32_t>{menu.TargetWindow.ItemCount, menu.TargetWindow.CursorHeight}),
            (std::vector<int32_t>{1, 2 * 58 - 10}));
  Step(InputDecision);
  EXPECT_GT(f().Actor(1).HP, 10);
  EXPECT_GT(f().Actor(2).HP, 10);
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 0);
  // Timing 2 is the first that is not off; timing 3 must stay silent, so one cast gives one sound.
  EXPECT_EQ((std::vector<int>{Sounds("Chime"), Sounds("Bell")}), (std::vector<int>{1, 0}));
  // The switch item: used up, its switch on, back to the field.
  Step(InputCancel);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemList);
  menu.ItemWindow.SetIndex(0);  // the lever is all that is left
  Step(InputDecision);
  EXPECT_EQ(GameSystem->GetSwitch(3), 1);
  EXPECT_EQ(GamePartyInfo->GetItemCount(2), 0);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneField);
}


// The caster shows in who is healed, because the skill acts on its user: the one member whose HP
// rises is the one the menu picked.
TEST_F(MenuScene, AnItemsSkillIsCastByTheFirstOfTheHighestLevelWhoMayUseItAndCanAct) {
  Actor(1, "Ann", 0).InitialLevel = 2;
  Actor(2, "Bob", 1).InitialLevel = 5;
  Actor(3, "Cid", 2).InitialLevel = 5;
  Actor(4, "Dee", 3).InitialLevel = 9;  // knocked out: cannot act
  TVyrSkillItem& mend = f().DbSkill(1);
  mend.Name = "Mend";
  mend.Scope = 2;  // the user
  mend.AffectsHP = true;
  mend.BasePower = 30;
  f().DbItem(1).Name = "Charm";
  f().DbItem(1).Kind = 9;
  f().DbItem(1).SkillID = 1;
  NewGame(kSceneMenu, {1, 2, 3, 4});
  GamePartyInfo->AddItem(1, 1);
  for (int32_t id = 1; id <= 3; ++id) f().Actor(id).HP = 10;
  // Without the knock-out, Dee's level 9 would beat the two at level 5.
  f().Actor(4).AddState(1);
  Step();
  Choose(0);
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kItemTarget);
  Step(InputDecision);
  // Bob and Cid tie at level 5: the first, Bob, casts on himself.
  EXPECT_EQ((std::vector<bool>{f().Actor(1).HP > 10, f().Actor(2).HP > 10, f().Actor(3).HP > 10}),
            (std::vector<bool>{false, true, false}));
  EXPECT_EQ(f().Actor(4).HP, 0);
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 0);
}


TEST_F(MenuScene, BooksTeachOnceSeedsRaiseAndTeleportGoesToTheChosenPlace) {
  Actor(1, "Ann", 0);
  f().DbSkill(1).Name = "Fire";
  TVyrSkillItem& homeward = f().DbSkill(2);
  homeward.Name = "Homeward";
  homeward.Kind = 1;
  homeward.SPCost = 6;
  f().DbItem(1).Name = "Book";
  f().DbItem(1).Kind = 7;
  f().DbItem(1).SkillID = 1;
  f().DbItem(2).Name = "Seed";
  f().DbItem(2).Kind = 8;
  f().DbItem(2).AttackGain = 3;
  TMapTreeBuilder tree;
  tree.Node(0, 0, "Root").Node(1, 0, "Town").Node(2, 0, "Cave");
  ScopedGlobal<TVyrMapTree*> loaded(LoadedMapTree, &tree.Tree());
  NewGame();
  TScriptTestWorld world;
  GameTeleports->SetTarget(1, 3, 4, false, 0);
  GameTeleports->SetTarget(2, 5, 6, false, 0);
  GameSystem->TeleportAllowed = true;
  GamePartyInfo->AddItem(1, 2);
  GamePartyInfo->AddItem(2, 1);
  f().Actor(1).LearnSkill(2);
  // Read before anything is used, as the later checks are differences from these values.
  const int32_t attack = f().Actor(1).GetAttack(), sp = f().Actor(1).SP;
  Step();
  Choose(0);
  Step(InputDecision);  // the book
  Step(InputDecision);
  EXPECT_TRUE(f().Actor(1).KnowsSkill(1));
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 1);
  Step(InputDecision);  // known already: buzz, the second book stays
  EXPECT_EQ(GamePartyInfo->GetItemCount(1), 1);
  EXPECT_EQ(Sounds("Buzz"), 1);
  Step(InputCancel);
  // One book is left and keeps row 0, so the seed is on row 1.
  menu.ItemWindow.SetIndex(1);
  Step(InputDecision);  // the seed
  Step(InputDecision);
  EXPECT_EQ(f().Actor(1).GetAttack(), attack + 3);
  EXPECT_EQ(GamePartyInfo->GetItemCount(2), 0);
  // Two cancels: from the target to the item list, then to the main screen.
  Step(InputCancel);
  Step(InputCancel);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kMain);
  // Homeward from the skill list: the list of places (entry 0, the escape point, left out).
  Choose(1);
  Step(InputDecision);
  // Fire, just learned from the book, stands before Homeward although it was learned later, so
  // this row depends on the book having worked.
  menu.SkillWindow.SetIndex(1);
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kTeleportList);
  EXPECT_EQ(menu.TeleportWindow.ItemCount, 2);
  menu.TeleportWindow.SetIndex(1);  // the cave
  Step(InputDecision);
  EXPECT_EQ(GameSystem->SceneRequest, kSceneField);
  // The place chosen is the second target set above, map 2 at 5, 6.
  EXPECT_EQ(world.Calls.at(1), "Place 2 5 6");
  EXPECT_EQ(f().Actor(1).SP, sp - 6);
}


TEST_F(MenuScene, ASkillCuringTheKnockOutAndMoreRevivesWithOneGain) {
  Actor(1, "Ann", 0);
  Actor(2, "Bob", 1, 200);  // max HP 200
  f().DbState(1).Name = "Down";
  f().DbState(2).Name = "Sleep";
  f().DbState(1).Priority = f().DbState(2).Priority = 50;  // both held at once
  TVyrSkillItem& raise = f().DbSkill(1);
  raise.Name = "Raise";
  raise.Scope = 3;
  raise.BasePower = 50;
  raise.Variance = 0;  // the same effect when worked out here
  TPartyFixture::Flag(raise.StateFlags, raise.StateCount, 1);
  TPartyFixture::Flag(raise.StateFlags, raise.StateCount, 2);
  NewGame(kSceneMenu, {1, 2});
  f().Actor(1).LearnSkill(1);
  f().Actor(2).AddState(1);
  f().Actor(2).AddState(2);
  ASSERT_TRUE(f().Actor(2).HoldsState(2));
  // Worked out before the cast, while Bob still holds both states, so that it matches what the
  // menu will compute.
  const int32_t e = f().Actor(1).GetSkillEffect(1, f().Actor(2));
  Step();
  Choose(1);
  Step(InputDecision);
  Step(InputDecision);
  ASSERT_EQ(menu.SubScreen, TVyrMenuScene::kSkillTarget);
  menu.TargetWindow.SetIndex(1);
  Step(InputDecision);
  // Both states go; the knock-out's removal leaves 1 HP, then one gain of 200 x e div 100 - 1
  // (a second for the sleep would count the revival twice).
  EXPECT_FALSE(f().Actor(2).HoldsState(1));
  EXPECT_FALSE(f().Actor(2).HoldsState(2));
  // If e were 50, this would be 1 + 100 - 1 = 100. The bounds keep the result from 1 to his
  // maximum of 200: an e of 0 would give 0 and is raised to 1.
  EXPECT_EQ(f().Actor(2).HP, std::min(200, std::max(1, 1 + 200 * e / 100 - 1)));
}

}  // namespace
}  // namespace golvin::test
