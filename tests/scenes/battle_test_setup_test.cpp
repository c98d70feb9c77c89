// The battle-test set-up on the sample game: the background by formation and terrain, the
// battle-test party at its level with only its listed equipment, 99 of each item usable in
// battle, and a terrain without a record refused.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/vyrg_party_info.h"
#include "game/vyrg_player.h"
#include "game/vyrg_system.h"
#include "scenes/stand_in_scene.h"
#include "tests/scenes/program_run.h"

namespace golvin {
namespace {

// The battle's stand-in that notes what it was given, then ends the battle test.
struct SetUpSeen {
  std::string Backdrop;
  int32_t Troop = 0, Terrain = 0;
  bool EscapeAllowed = false;
  std::vector<int32_t> Actors, Levels, Weapons, Shields, Armours, Helmets;
  bool FullHP = true;
  int32_t Potions = 0, Bucklers = 0;
};

class SeeingBattle : public TStandInScene {
 public:
  explicit SeeingBattle(SetUpSeen& seen) : TStandInScene(kSceneField), seen_(seen) {}
  void Update() {
    seen_.Backdrop = Battle.BackdropName;
    seen_.Troop = Battle.TroopId;
    seen_.Terrain = Battle.TerrainId;
    seen_.EscapeAllowed = Battle.EscapeAllowed;
    for (int32_t i = 0; i < GamePartyInfo->MemberCount; ++i) {
      const TVyrgPlayerItem& a = *GamePartyInfo->GetMember(i);
      seen_.Actors.push_back(a.ID);
      seen_.Levels.push_back(a.Level);
      seen_.Weapons.push_back(a.Equipment[0]);
      seen_.Shields.push_back(a.Equipment[1]);
      seen_.Armours.push_back(a.Equipment[2]);
      seen_.Helmets.push_back(a.Equipment[3]);
      seen_.FullHP = seen_.FullHP && a.HP == a.GetMaxHP();
    }
    seen_.Potions = GamePartyInfo->GetItemCount(1);
    seen_.Bucklers = GamePartyInfo->GetItemCount(8);
    TStandInScene::Update();
  }

 private:
  SetUpSeen& seen_;
};

struct BattleTestRun : test::ProgramRun {
  explicit BattleTestRun(const char* name) : ProgramRun(name) {
    std::filesystem::copy(test::BinaryDir() / "sample-game" / "newer", Game(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    WriteSettings(test::kCompleteGame);
    makeScene = [this](uint8_t n) {
      return n == kSceneBattle ? TSceneSlot::Of(std::make_unique<SeeingBattle>(seen)) : TSceneSlot{};
    };
  }
  SetUpSeen seen;
};

TEST(BattleTestSetUp, TheBackgroundFollowsFormationAndTerrain) {
  struct Case {
    const char* Formation;
    const char* Terrain;
    const char* Backdrop;
  } cases[] = {
      // The sample's battle settings place battlers automatically (chunk 2 is 1); terrain 7 is
      // the cave with the cave backdrop; the battle-test background is the meadow.
      {"0", "7", "cave"},
      {"1", "7", "meadow"},
      {"0", "0", "meadow"},
  };
  for (const Case& c : cases) {
    BattleTestRun run("battle-test-backdrop");
    ASSERT_EQ(run.Run(200, NewerEdition(), {"BattleTest", "", "Window", "3", c.Formation, "0", c.Terrain}), 0);
    EXPECT_EQ(run.seen.Backdrop, c.Backdrop) << c.Formation << " " << c.Terrain;
    EXPECT_EQ(run.seen.Troop, 3);
    EXPECT_TRUE(run.seen.EscapeAllowed);
  }
}

TEST(BattleTestSetUp, ThePartyAtItsLevelWithItsListedEquipmentAndTheBattleItems) {
  BattleTestRun run("battle-test-party");
  ASSERT_EQ(run.Run(200, NewerEdition(), {"BattleTest", "", "Window", "3", "0", "0", "0"}), 0);
  // Four entries, actors 1 to 4 at level 5, each with its weapon (slot 0) and armour (slot 2)
  // only: Aren's own buckler and cap are gone, into no inventory.
  EXPECT_EQ(run.seen.Actors, (std::vector<int32_t>{1, 2, 3, 4}));
  EXPECT_EQ(run.seen.Levels, (std::vector<int32_t>{5, 5, 5, 5}));
  EXPECT_EQ(run.seen.Weapons, (std::vector<int32_t>{5, 6, 7, 6}));
  EXPECT_EQ(run.seen.Shields, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_EQ(run.seen.Armours, (std::vector<int32_t>{9, 9, 9, 0}));
  EXPECT_EQ(run.seen.Helmets, (std::vector<int32_t>{0, 0, 0, 0}));
  EXPECT_TRUE(run.seen.FullHP);
  // The potion is usable in battle; a shield is not.
  EXPECT_EQ(run.seen.Potions, 99);
  EXPECT_EQ(run.seen.Bucklers, 0);
}

TEST(BattleTestSetUp, ATerrainWithoutARecordIsRefused) {
  BattleTestRun run("battle-test-no-terrain");
  EXPECT_NE(run.Run(200, NewerEdition(), {"BattleTest", "", "Window", "3", "0", "0", "999"}), 0);
  EXPECT_TRUE(run.seen.Actors.empty());
  const auto& boxes = run.platform->RecordingMessageBox().ShownBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "無効な敵グループが指定されました。");
}

}  // namespace
}  // namespace golvin
