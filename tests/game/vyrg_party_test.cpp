#include "game/vyrg_party.h"

#include <gtest/gtest.h>

#include <optional>

#include "game/field_links.h"
#include "game/vyrg_event.h"
#include "game/vyrg_system.h"
#include "game/vyrg_ship.h"
#include "platform/random.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/random_hook.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TScriptLine;
using test::TWalkerWorld;

const std::vector<TScriptLine> kScript = {{10110, 0, "Hi", {}}, {0, 0, "", {}}};

void StepAndSettle(TWalkerWorld& world, int32_t direction) {
  world.Links.Direction = direction;
  world.Frame();
  world.Links.Direction = 0;
  for (int i = 0; i < 100 && GameParty->Movement > 0; ++i) world.Frame();
}

TEST(HeroKeys, DecisionStartsTheEventAheadAndCancelCallsTheMenu) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.FillLower(5000).Event(1, 5, 4, "", kScript);
  test::PageOf(map, 1).Layer = 1;
  world.Enter(1, map, 5, 5);
  GameParty->Direction = GameParty->Facing = 0;
  world.Links.Decision = true;
  world.Frame();
  world.Links.Decision = false;
  EXPECT_TRUE(world.Event(1).Started);
  EXPECT_TRUE(world.Event(1).StartedByKey);
  // A started event holds the hero: no step this frame.
  world.Links.Direction = 2;
  world.Frame();
  EXPECT_EQ(GameParty->Y, 5);
  world.Event(1).Started = false;
  world.Links.Direction = 0;
  world.Links.Cancel = true;
  world.Frame();  // the cancel key asks for the menu ...
  world.Links.Cancel = false;
  EXPECT_TRUE(GameParty->MenuCall);
  world.Frame();  // ... which the next idle frame opens
  EXPECT_FALSE(GameParty->MenuCall);
  EXPECT_EQ(world.Links.Scene, 1);
  EXPECT_EQ(world.Links.Log.back(), "decision sound");
}

TEST(HeroKeys, CtrlInTestPlayWalksThroughWalls) {
  TWalkerWorld world;
  world.Chips().LowerFlags[18 + 1] = 0;
  TMapBuilder map(20, 15);
  map.FillLower(5000).Lower(6, 5, 5001);
  world.Enter(1, map, 5, 5);
  StepAndSettle(world, 6);
  EXPECT_EQ(GameParty->X, 5);
  world.Links.Ctrl = true;
  StepAndSettle(world, 6);
  EXPECT_EQ(GameParty->X, 5) << "Ctrl outside test play does nothing";
  world.Links.Test = true;
  StepAndSettle(world, 6);
  EXPECT_EQ(GameParty->X, 6);
  EXPECT_FALSE(GameParty->Through);
}

TEST(HeroTerrain, DamageNeverKillsFlashesPerMemberAndSoundsByTheRule) {
  struct Case { int32_t damage; const char* sound; bool onDamageOnly; int32_t damageable; std::vector<std::string> log; };
  const Case cases[] = {
      {5, "step", true, 2, {"terrain 5", "flash 31 10 10 20 6", "flash 31 10 10 20 6", "sound step"}},
      {5, "step", true, 0, {"terrain 5"}},
      {-3, "step", false, 2, {"terrain -3", "sound step"}},
      {-3, "step", true, 2, {"terrain -3"}},
      {0, "(OFF)", false, 2, {}},
  };
  for (const Case& c : cases) {
    TWalkerWorld world;
    world.Chips().Terrains[18 + 1] = 2;
    TVyrGroundItem& g = world.Ground(2);
    g.Damage = c.damage;
    g.FootstepSound.Name = c.sound;
    g.FootstepOnDamageOnly = c.onDamageOnly;
    world.Links.Damageable = c.damageable;
    TMapBuilder map(20, 15);
    map.FillLower(5000).Lower(6, 5, 5001);
    world.Enter(1, map, 5, 5);
    world.Links.Log.clear();
    ASSERT_TRUE(GameParty->MoveInDirection(1));
    EXPECT_EQ(world.Links.Log, c.log) << c.damage << " " << c.sound;
  }
}

TEST(HeroEncounter, ScriptedRollsAtBothEndsOfTheFactors) {
  // 1/400 on the first step: p * 65536 = 163.84 beats a roll of 163, not one of 164. Past 4500:
  // 16/25, 41943.04 beats 41943, not 41944.
  struct Case { int32_t before, roll; bool due; };
  const Case cases[] = {{0, 163, true}, {0, 164, false}, {4500, 41943, true}, {4500, 41944, false}};
  for (const Case& c : cases) {
    TWalkerWorld world;
    TMapBuilder map(20, 15);
    map.FillLower(5000);
    world.Enter(1, map, 5, 5);
    GameParty->EncounterSum = c.before;
    test::RandomHook random;
    random.Script({c.roll});
    StepAndSettle(world, 6);
    EXPECT_EQ(random.Ranges(), (std::vector<int32_t>{65536}));
    EXPECT_EQ(GameParty->EncounterDue, c.due) << c.before << " " << c.roll;
  }
}

TEST(HeroEncounter, SetupPicksATroopThenRollsTheFirstStrike) {
  TWalkerWorld world;
  world.Tree().Encounter(1, 7).Encounter(1, 8).Encounter(1, 9);
  world.Ground(1).BackdropName = "Field";
  TMapBuilder map(20, 15);
  world.Enter(1, map, 5, 5);
  GameRandom().SetSeed(77);
  RandomGenerator probe = GameRandom();
  const int32_t pick = probe.Random(3);
  const bool first = probe.Random(32) == 0;
  GameParty->EncounterDue = true;
  world.Frame();
  ASSERT_EQ(world.Links.Battles.size(), 1u);
  const TVyrgBattleSetup& b = world.Links.Battles[0];
  EXPECT_EQ(b.TroopId, 7 + pick);
  EXPECT_EQ(b.FirstStrike, first);
  EXPECT_EQ(b.BackdropName, "Field");
  EXPECT_EQ(b.TerrainId, 1);
  EXPECT_TRUE(b.EscapeAllowed);
  EXPECT_FALSE(b.DefeatAllowed);
  EXPECT_FALSE(GameParty->EncounterDue);
  // The system state's battle background wins over the terrain's.
  world.Links.Background = "Cave";
  world.Links.BackgroundTerrain = 4;
  GameParty->SetupEncounterBattle();
  EXPECT_EQ(world.Links.Battles.back().BackdropName, "Cave");
  EXPECT_EQ(world.Links.Battles.back().TerrainId, 4);
}

TEST(HeroView, PanStopsAtTheEdgeAndJumpsSnapToWholeTiles) {
  TWalkerWorld world;
  TMapBuilder small(20, 15);
  world.Enter(1, small, 5, 5);
  GameParty->StartPan(1, 2, 4);  // right 2 tiles at 32 a frame: target 2304 - 512
  EXPECT_EQ(GameParty->PanTargetX, 1792);
  EXPECT_EQ(GameParty->PanFramesLeft(), 16);
  world.Frame();
  EXPECT_EQ(GameParty->PanX, 2304) << "the map cannot scroll: the pan keeps its value";
  TMapBuilder big(60, 40);
  world.Enter(2, big, 30, 20);
  GameParty->StartPan(1, 2, 4);
  const int32_t scroll = GameMap->ScrollX;
  world.Frame();
  EXPECT_EQ(GameParty->PanX, 2304 - 32);
  EXPECT_EQ(GameMap->ScrollX, scroll + 32);
  GameParty->ReturnPan(6);
  GameParty->SetPanX(2304);
  // A step right from the pan point scrolls the view along, 32 a frame at speed 4: one tile
  // (each frame while the hero's tile lies right of the pan point).
  GameMap->SetScrollX(30 * 256 - 2304);
  const int32_t before = GameMap->ScrollX;
  GameParty->Speed = 4;
  StepAndSettle(world, 6);
  EXPECT_EQ(GameMap->ScrollX, before + 256);
  GameParty->X = 30;
  // A jump two tiles right at speed 4 (24 a frame, 11 frames): the view scrolls 2 * 24 a frame
  // while the hero is right of the pan point, 528 in all, then snaps to whole tiles:
  // (5376 + 528) / 256 = 23.06 -> 23 tiles = 5888 = 32 * 256 - 2304.
  GameMap->SetScrollX(30 * 256 - 2304);
  GameParty->Speed = 4;
  ASSERT_TRUE(GameParty->JumpTo(32, 20));
  for (int i = 0; i < 11; ++i) world.Frame();
  EXPECT_FALSE(GameParty->Jumping);
  EXPECT_EQ(GameMap->ScrollX, 32 * 256 - 2304);
  // A tie: one tile at speed 6 (64 a frame, 4 frames) from half a tile off: the view scrolls 256
  // to 5376 - 128 + 256 = 5504 = 21.5 tiles, which snaps to the even 22 (5632).
  GameParty->X = 30;
  GameMap->SetScrollX(30 * 256 - 2304 - 128);
  GameParty->Speed = 6;
  ASSERT_TRUE(GameParty->JumpTo(31, 20));
  for (int i = 0; i < 4; ++i) world.Frame();
  EXPECT_EQ(GameMap->ScrollX, 22 * 256);
}

// Terrain 2 is water: boats and ships pass, the airship too, no landing. Lower tile 5001 is water.
class VehicleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    world_.Chips().Terrains[18 + 1] = 2;
    world_.Chips().UpperFlags[1] = 0x0F;  // a non-star upper tile
    TVyrGroundItem& water = world_.Ground(2);
    water.BoatPass = water.ShipPass = true;
    water.AirshipLand = false;
    world_.System().BoatMusic.Name = "Boat";
    world_.System().AirshipMusic.Name = "Sky";
    // Land x < 6, water x >= 6; a non-star upper tile on the water at (8, 5).
    map_.FillLower(5000);
    for (int32_t y = 0; y < 15; ++y)
      for (int32_t x = 6; x < 20; ++x) map_.Lower(x, y, 5001);
    map_.Upper(8, 5, 10001).Event(1, 5, 3, "", kScript);
    test::PageOf(map_, 1).Layer = 1;
    world_.Enter(1, map_, 5, 5);
    GameBoat->SetPosition(1, 6, 5);
    GameAirship->SetPosition(1, 2, 2);
  }
  TWalkerWorld world_;
  TMapBuilder map_{20, 15};
};

TEST_F(VehicleTest, BoardSailAndLeave) {
  GameParty->Direction = GameParty->Facing = 1;
  world_.Links.Music.Name = "Town";
  ASSERT_TRUE(GameParty->BoardOrLeaveVehicle());
  EXPECT_TRUE(GameParty->Boarding);
  EXPECT_EQ(GameParty->VehicleKind, 1);
  EXPECT_EQ(world_.Links.Log.back(), "music Boat");
  for (int i = 0; i < 10 && GameParty->Movement > 0; ++i) world_.Frame();
  EXPECT_TRUE(GameParty->Riding);
  EXPECT_EQ(GameParty->Facing, 3);
  EXPECT_EQ(GameParty->Speed, 4);
  StepAndSettle(world_, 6);
  EXPECT_EQ(GameParty->X, 7);
  EXPECT_EQ(GameBoat->X, 7) << "the boat follows";
  StepAndSettle(world_, 6);
  EXPECT_EQ(GameParty->X, 7) << "a non-star upper tile blocks the boat";
  StepAndSettle(world_, 4);
  StepAndSettle(world_, 4);
  EXPECT_EQ(GameParty->X, 6) << "land is no water";
  // Leaving toward land held by an active event on the hero's layer does nothing.
  GameParty->Direction = GameParty->Facing = 3;
  world_.Event(1).X = 5;
  world_.Event(1).Y = 5;
  EXPECT_FALSE(GameParty->BoardOrLeaveVehicle());
  EXPECT_TRUE(GameParty->Riding);
  world_.Event(1).Y = 3;
  ASSERT_TRUE(GameParty->BoardOrLeaveVehicle());
  EXPECT_FALSE(GameParty->Riding);
  EXPECT_TRUE(GameParty->Leaving);
  EXPECT_EQ(GameParty->X, 5);
  EXPECT_EQ(world_.Links.Log.back(), "music Town no fade");
  EXPECT_EQ(GameBoat->X, 6);
  EXPECT_EQ(GameBoat->Facing, 3);
}

TEST_F(VehicleTest, TheAirshipRisesFliesLandsAndClimbsAgain) {
  GameParty->SetPosition(1, 2, 2);
  ASSERT_TRUE(GameParty->BoardOrLeaveVehicle());
  EXPECT_EQ(GameAirship->RisingCounter, 256);
  EXPECT_EQ(world_.Links.Log.back(), "music Sky");
  int frames = 0;
  while (GameAirship->RisingCounter > 0 && frames < 100) {
    world_.Frame();
    ++frames;
  }
  EXPECT_EQ(frames, 32) << "256 down by 8 a frame";
  // Flying with both counters at 0, the hero moves (over water and any tile).
  StepAndSettle(world_, 6);
  EXPECT_EQ(GameParty->X, 3);
  EXPECT_EQ(GameAirship->X, 3);
  // No touch triggers and no encounters while flying.
  EXPECT_FALSE(GameParty->TriggerEventsHere(1, false));
  // Land over water: refused at the end of the descent, the airship climbs again.
  GameParty->X = 7;
  ASSERT_TRUE(GameParty->BoardOrLeaveVehicle());
  for (int i = 0; i < 32; ++i) world_.Frame();
  EXPECT_EQ(GameAirship->LandingCounter, 0);
  EXPECT_EQ(GameAirship->RisingCounter, 256);
  EXPECT_TRUE(GameParty->Riding);
  for (int i = 0; i < 32; ++i) world_.Frame();
  GameParty->X = 3;
  ASSERT_TRUE(GameParty->BoardOrLeaveVehicle());
  for (int i = 0; i < 32; ++i) world_.Frame();
  EXPECT_FALSE(GameParty->Riding);
  EXPECT_FALSE(GameParty->Flying);
  EXPECT_EQ(GameParty->Facing, 2);
}

TEST_F(VehicleTest, PassingRulesAndPoses) {
  // The boat needs its terrain flag and a star upper tile; the airship only its terrain flag.
  GameBoat->SetPosition(1, 7, 5);
  EXPECT_TRUE(GameBoat->CanPass(0, 0, 7, 6));
  EXPECT_FALSE(GameBoat->CanPass(0, 0, 8, 5)) << "non-star upper tile";
  EXPECT_FALSE(GameBoat->CanPass(0, 0, 5, 5)) << "land";
  EXPECT_TRUE(GameAirship->CanPass(0, 0, 8, 5));
  EXPECT_TRUE(GameAirship->CanPass(0, 0, 5, 5)) << "over the hero and any tile";
  world_.Ground(1).AirshipPass = false;
  EXPECT_FALSE(GameAirship->CanPass(0, 0, 5, 5));
  // A parked boat changes pose every 16 frames; a grounded airship never.
  const int32_t boatPose = GameBoat->Pose;
  const int32_t airPose = GameAirship->Pose;
  std::vector<int32_t> poses;
  for (int i = 0; i < 32; ++i) {
    world_.Frame();
    poses.push_back(GameBoat->Pose);
    EXPECT_EQ(GameAirship->Pose, airPose);
  }
  EXPECT_EQ(poses[14], boatPose);
  EXPECT_EQ(poses[15], (boatPose + 1) % 4);
  EXPECT_EQ(poses[31], (boatPose + 2) % 4);
}

TEST(VehicleGraphic, AnOverrideEqualToTheDatabaseIsCleared) {
  TWalkerWorld world;
  world.System().ShipName = "Ships";
  world.System().ShipIndex = 2;
  GameShip->SetGraphicOverride("Other", 1);
  EXPECT_EQ(GameShip->GetGraphicName(), "Other");
  GameShip->SetGraphicOverride("Ships", 2);
  EXPECT_EQ(GameShip->GraphicOverrideName, "");
  EXPECT_EQ(GameShip->GetGraphicIndex(), 2);
}

}  // namespace
}  // namespace golvin

namespace golvin {
namespace {

TEST(HeroPlacing, AnotherMapBringsItsMusicPermissionsAndBackground) {
  TWalkerWorld world;
  world.Tree().Node(3, 0, "Sea", [](TVyrMapTreeItem& n) {
    n.MusicType = 2;
    n.Music.Name = "Waves";
    n.SaveAllowed = 2;
    n.BackdropType = 2;
    n.BackdropName = "Shore";
    n.BattleTerrain = 4;
  });
  TMapBuilder one(20, 15), three(20, 15);
  three.WriteTo(world.Folder(), 3);
  world.Enter(1, one, 2, 2);
  // Walking: the map's music plays; riding: it waits as the music after the ride.
  GameParty->SetPosition(3, 4, 4);
  EXPECT_EQ(world.Links.Log.back(), "music Waves");
  EXPECT_EQ(world.Links.Background, "Shore");
  EXPECT_EQ(world.Links.BackgroundTerrain, 4);
  EXPECT_EQ(GameMap->GetCharacterCount(), 1) << "the vehicles stand on map 0";
  GameBoat->SetPosition(3, 5, 5);
  EXPECT_EQ(GameMap->GetCharacterCount(), 2);
  world.Links.Log.clear();
  GameParty->Riding = true;
  GameParty->VehicleKind = 1;
  GameParty->SetPosition(1, 2, 2);
  GameParty->SetPosition(3, 6, 6);
  EXPECT_TRUE(world.Links.Log.empty());
  EXPECT_EQ(world.Links.Before.Name, "Waves");
  EXPECT_EQ(GameBoat->X, 6) << "the ridden boat goes along";
}


TEST(HeroPlacing, PermissionsAndBackgroundFromTheFirstDecidingNodeBelowTheRoot) {
  // Map 3 under map 2 under the root. Each permission is decided by the first node from the map
  // upward with a value other than 0 (1 allows, anything else forbids); the root is never asked:
  // teleport: 3 has 0, 2 has 1 -> allowed; escape: 3 has 2 -> forbidden; save: 3 and 2 have 0 and
  // the root's 2 is not read -> left as it was. Background: 3 has type 0, 2 has type 1 (none) -> the
  // system state's background and terrain are cleared.
  TWalkerWorld world;
  world.Tree().Tree().FindOrCreate(0).SaveAllowed = 2;
  world.Tree().Tree().FindOrCreate(0).BackdropType = 2;
  world.Tree().Node(2, 0, "Two", [](TVyrMapTreeItem& n) {
    n.TeleportAllowed = 1;
    n.EscapeAllowed = 1;
    n.BackdropType = 1;
  });
  world.Tree().Node(3, 2, "Three", [](TVyrMapTreeItem& n) { n.EscapeAllowed = 2; });
  TMapBuilder one(20, 15), three(20, 15);
  three.WriteTo(world.Folder(), 3);
  world.Enter(1, one, 2, 2);
  world.Links.Teleport = world.Links.Escape = world.Links.Save = std::nullopt;
  world.Links.Background = "Old";
  world.Links.BackgroundTerrain = 7;
  GameParty->SetPosition(3, 4, 4);
  EXPECT_EQ(world.Links.Teleport, std::optional<bool>(true));
  EXPECT_EQ(world.Links.Escape, std::optional<bool>(false));
  EXPECT_EQ(world.Links.Save, std::nullopt);
  EXPECT_EQ(world.Links.Background, "");
  EXPECT_EQ(world.Links.BackgroundTerrain, 0);
  // The same map again is no map change: nothing is inherited anew.
  world.Links.Teleport = std::nullopt;
  GameParty->SetPosition(3, 5, 5);
  EXPECT_EQ(world.Links.Teleport, std::nullopt);
}


TEST(HeroPlacing, ClearingTheInheritedBackgroundClearsItsTerrainToo) {
  // A node of backdrop type 1 clears both the system state's battle background and its battle
  // terrain; a later battle command or save must not find the old terrain.
  test::TGameStateFixture game;
  GameSystem->BattleBackground = "Cave";
  GameSystem->BattleTerrain = 4;
  FieldLinks().ClearBattleBackground();
  EXPECT_EQ(GameSystem->BattleBackground, "");
  EXPECT_EQ(GameSystem->BattleTerrain, 0);
}

}  // namespace
}  // namespace golvin
