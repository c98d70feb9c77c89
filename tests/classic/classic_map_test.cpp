// The older edition's map, walker and tile differences.
#include "classic/classic_map.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "data/vyr_mon_group.h"
#include "game/vyrg_map_classes.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/random_hook.h"
#include "tests/support/record_bytes.h"
#include "tests/support/walker_world.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TWalkerWorld;

// The older edition with its own classes registered, for the test's life.
class OlderMapTest : public ::testing::Test {
 protected:
  OlderMapTest() : edition_(OlderEdition()) { RegisterClassicMapClasses(); }
  ~OlderMapTest() override { RegisterMapClasses(OlderEdition(), nullptr); }
  TEditionScope edition_;
};

TEST_F(OlderMapTest, PageConditionsKnowNoOperatorAndNoSecondTimer) {
  struct Case { uint8_t flags; int32_t variable; int32_t page; const char* why; };
  const Case cases[] = {
      {0x04, 5, 2, "bit 2: variable 5 is at least 5"},
      {0x04, 4, 1, "bit 2: variable 4 is not"},
      {0x40, 0, 2, "bit 6 alone always holds"},
  };
  for (const Case& c : cases) {
    TWalkerWorld world;
    world.Links.Variables[3] = c.variable;
    world.Links.Timers[0] = 99;  // timer 2 far past any limit
    TMapBuilder map(20, 15, OlderEdition());
    map.Event(1, 3, 3).Page(1, 2, "");
    TVyrEventCondition& cond = test::PageOf(map, 1, 2).Condition;
    cond.Flags = c.flags;
    cond.VariableID = 3;
    cond.VariableValue = 5;
    cond.VariableCompare = 3;  // the newer edition's "greater": not read here
    world.Enter(1, map, 1, 1);
    EXPECT_EQ(world.Event(1).PageID(), c.page) << c.why;
  }
}

TEST_F(OlderMapTest, ASavedEventCarriesMapIdZero) {
  TWalkerWorld world;
  TMapBuilder map(20, 15, OlderEdition());
  map.Event(1, 3, 3);
  world.Enter(1, map, 1, 1);
  EXPECT_NE(dynamic_cast<TVyrgClassicEventItem*>(&world.Event(1)), nullptr);
  EXPECT_EQ(world.Event(1).MapID, 0);
  TVyrgClassicEventItem copy(1);
  test::Read(copy, test::Write(world.Event(1)));
  EXPECT_EQ(copy.MapID, 0);
}

TEST_F(OlderMapTest, ThePanoramaReadsTheLiveMap) {
  TWalkerWorld world;
  IndexedBitmap sky;
  sky.Width = 64;
  sky.Height = 32;
  sky.Pixels.assign(64 * 32, 1);
  test::WritePicture(world.Folder(), "Panorama", "sky", sky);
  TMapBuilder map(20, 15, OlderEdition());
  map.Edit([](TVyrMap& m) {
    m.PanoramaEnabled = true;
    m.PanoramaName = "sky";
  });
  world.Enter(1, map, 1, 1);
  ASSERT_EQ(GamePanorama->PictureWidth, 64);
  // The same name as the map file's: stored, the picture not read again (it is gone now).
  std::filesystem::remove(world.Folder() / "Panorama" / "sky.png");
  GameMap->SetPanorama("sky");
  EXPECT_EQ(GameMap->PanoramaOverrideName, "sky");
  EXPECT_EQ(GamePanorama->PictureWidth, 64);
  // A speed set on the override acts on the next frame, without a reload.
  GameMap->SetPanoramaHLoop(true);
  GameMap->SetPanoramaHAutoScroll(true);
  GameMap->SetPanoramaHSpeed(3);
  GamePanorama->SetOffsetX(100);
  GamePanorama->Update();
  EXPECT_EQ(GamePanorama->OffsetX, 100 - 9);
}

TEST_F(OlderMapTest, NoFootstepSoundAndTroopsByTerrain) {
  TWalkerWorld world;
  world.Ground(1).Damage = 4;
  world.Ground(1).FootstepSound.Name = "step";
  world.Links.Damageable = 1;
  TVyrMonGroup groups;
  for (int32_t id = 1; id <= 3; ++id) {
    TVyrMonGroupItem& g = groups.FindOrCreate(id);
    g.TerrainCount = 2;
    g.TerrainFlags.SetU8(0, id != 2);  // troop 2 never appears on terrain 1
    g.TerrainFlags.SetU8(1, 1);
  }
  test::ScopedGlobal installed(DbMonGroups, &groups);
  world.Tree().Encounter(1, 2).Encounter(1, 3);
  TMapBuilder map(20, 15, OlderEdition());
  map.FillLower(5000);
  world.Enter(1, map, 5, 5);
  world.Links.Log.clear();
  ASSERT_TRUE(GameParty->MoveInDirection(1));
  EXPECT_EQ(world.Links.Log, (std::vector<std::string>{"terrain 4", "flash 31 10 10 20 6"}));
  GameParty->SetupEncounterBattle();
  ASSERT_EQ(world.Links.Battles.size(), 1u);
  EXPECT_EQ(world.Links.Battles[0].TroopId, 3) << "troop 2 is filtered out by the terrain";
  EXPECT_EQ(world.Links.Battles[0].Formation, 0);
}

TEST_F(OlderMapTest, ARandomDungeonIsShownAsStored) {
  TWalkerWorld world;
  TGeneratorTiles tiles{};
  TMapBuilder map(20, 15, NewerEdition());
  map.FillLower(5000).Lower(2, 2, 5007).RandomDungeon(0, tiles);
  world.Enter(1, map, 1, 1);
  EXPECT_EQ(GameMap->GetLowerTile(2, 2), 5007);
  EXPECT_EQ(GameMap->GetLowerTile(3, 3), 5000);
}


TEST_F(OlderMapTest, BattleBackgroundInheritsTheNameAlone) {
  // Map 3 (type 0) under map 2 (type 2 "Cliff", terrain 5): the first node of a type other than 0
  // clears the background, type 2 then names it; there is no battle terrain to pass (0). Map 4 of
  // type 1 clears it. Map 5 of type 0 under the root: the root (type 2 "Root") is never asked and
  // the background stays as it was.
  struct Case { int32_t map; const char* background; };
  const Case cases[] = {{3, "Cliff"}, {4, ""}, {5, "Old"}};
  for (const Case& c : cases) {
    TWalkerWorld world;
    world.Tree().Tree().FindOrCreate(0).BackdropType = 2;
    world.Tree().Tree().FindOrCreate(0).BackdropName = "Root";
    world.Tree()
        .Node(2, 0, "Two", [](TVyrMapTreeItem& n) {
          n.BackdropType = 2;
          n.BackdropName = "Cliff";
          n.BattleTerrain = 5;
        })
        .Node(3, 2, "Three")
        .Node(4, 0, "Four", [](TVyrMapTreeItem& n) { n.BackdropType = 1; })
        .Node(5, 0, "Five");
    TMapBuilder one(20, 15, OlderEdition()), other(20, 15, OlderEdition());
    other.WriteTo(world.Folder(), c.map);
    world.Enter(1, one, 1, 1);
    world.Links.Background = "Old";
    world.Links.BackgroundTerrain = 7;
    GameParty->SetPosition(c.map, 2, 2);
    EXPECT_EQ(world.Links.Background, c.background) << "map " << c.map;
    if (c.map != 5) {
      EXPECT_EQ(world.Links.BackgroundTerrain, 0) << "map " << c.map;
    }
  }
}


TEST_F(OlderMapTest, AnEventIsMadeWithOnePageChoiceAndItsOneDraw) {
  // A live event takes its page once when it is made: for a random mover that is one draw of 4
  // for its first pause ((draw + 3) x StopLimits[frequency] div 5), and nothing else on entering.
  TWalkerWorld world;
  TMapBuilder map(20, 15, OlderEdition());
  map.Event(1, 3, 3);
  test::PageOf(map, 1).MoveType = 1;
  test::RandomHook random;
  world.Enter(1, map, 1, 1);
  EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{4}));
}

}  // namespace
}  // namespace golvin
