// Save sections 104 (hero), 105-107 (vehicles), 111 (live map with its events) and 112 (panorama):
// values at and off the defaults come back; saved events count only for the same map file.
#include <gtest/gtest.h>

#include <limits>

#include "data/string_table.h"
#include "game/vyrg_event.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/error_of.h"
#include "tests/support/record_bytes.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TWalkerWorld;

// Every test starts with the hero at 5,5 on a 30 by 20 map holding event 1 at 3,3 and event 2 at
// 8,8. The tests change the live objects, save and load them, and compare.
class MapStateRoundTrip : public ::testing::Test {
 protected:
  void SetUp() override {
    map_.FillLower(5000).Event(1, 3, 3).Event(2, 8, 8);
    test::PageOf(map_, 1).Layer = 1;
    world_.Enter(1, map_, 5, 5);
  }
  // Sections 104 and 111 saved, then read back in the save file's order.
  void SaveAndLoad() {
    // All three sections are written before the first is read, because reading the hero loads the
    // map again and would wipe the live state still to be saved.
    const std::string hero = test::Write(*GameParty);
    const std::string live = test::Write(*GameMap);
    const std::string panorama = test::Write(*GamePanorama);
    // The hero comes first: it brings in the map, and the live section then lays its saved values
    // over the fresh one. The other way round they would be lost.
    test::Read(*GameParty, hero);
    test::Read(*GameMap, live);
    test::Read(*GamePanorama, panorama);
  }
  TMapBuilder map_{30, 20};
  TWalkerWorld world_;
};

TEST_F(MapStateRoundTrip, AtTheDefaultsTheSectionsAreShortAndComeBack) {
  const std::string boat = test::Write(*GameBoat);
  test::Read(*GameBoat, boat);
  EXPECT_EQ(test::Write(*GameBoat), boat);
  // The panorama stores no chunks: the end mark alone.
  EXPECT_EQ(test::Write(*GamePanorama), std::string(1, '\0'));
  const std::string live = test::Write(*GameMap);
  // Comparing the whole written section covers its fields without naming them.
  SaveAndLoad();
  EXPECT_EQ(test::Write(*GameMap), live);
}

TEST_F(MapStateRoundTrip, OffTheDefaultsEveryFieldComesBack) {
  TVyrgParty& hero = *GameParty;
  hero.Speed = 6;
  hero.EncounterSum = 1234;
  hero.WalkSpeed = 2;
  hero.ViewFollows = false;
  hero.PanSpeed = 64;
  hero.FlashLevel = 12.5;
  hero.Transparency = 3;
  // Changes entry 3 of the lower substitution table, not the tile numbered 5000 that fills the
  // map; GetLowerTile therefore still gives 5000 after the load.
  GameMap->SubstituteTile(0, 3, 7);
  GameMap->SubstituteTile(1, 5, 9);
  GameMap->SetEncounterSteps(40);
  GameMap->SetScrollX(512);
  GameMap->PanoramaOverrideHSpeed = -3;
  TVyrgEventItem& e = world_.Event(1);
  e.X = 4;
  e.Direction = 6;
  e.Facing = 3;
  e.StopCount = 77;
  // The override names a picture, so the file is put into the game folder first.
  test::WritePicture(world_.Folder(), "CharSet", "Ships", test::MakeCodedCharSet());
  GameShip->SetGraphicOverride("Ships", 4);
  GameAirship->RisingCounter = 128;
  // SaveAndLoad leaves the vehicles out, so their sections are kept here and read separately.
  const std::string ship = test::Write(*GameShip);
  const std::string airship = test::Write(*GameAirship);
  SaveAndLoad();
  EXPECT_EQ(hero.Speed, 6);
  EXPECT_EQ(hero.EncounterSum, 1234);
  EXPECT_EQ(hero.WalkSpeed, 2);
  EXPECT_FALSE(hero.ViewFollows);
  EXPECT_EQ(hero.PanSpeed, 64);
  EXPECT_EQ(hero.FlashLevel, 12.5);
  EXPECT_EQ(GameMap->GetLowerTile(0, 0), 5000);
  EXPECT_EQ(GameMap->LowerTileMap[3], 7);
  EXPECT_EQ(GameMap->UpperTileMap[5], 9);
  EXPECT_EQ(GameMap->GetEncounterSteps(), 40);
  EXPECT_EQ(GameMap->ScrollX, 512);
  EXPECT_EQ(GameMap->PanoramaOverrideHSpeed, -3);
  EXPECT_EQ(world_.Event(1).X, 4);
  EXPECT_EQ(world_.Event(1).Direction, 6);
  EXPECT_EQ(world_.Event(1).Facing, 3);
  EXPECT_EQ(world_.Event(1).StopCount, 77);
  // New objects, so whatever they hold after reading came from the section or their own defaults.
  // The airship's speed 5 is such a value: the test does not set it.
  TVyrgShip ship2(TVyrgShip::kShip), airship2(TVyrgShip::kAirship);
  test::Read(ship2, ship);
  test::Read(airship2, airship);
  EXPECT_EQ(ship2.GraphicOverrideName, "Ships");
  EXPECT_EQ(ship2.GraphicName, "Ships");
  EXPECT_EQ(ship2.GraphicIndex, 4);
  EXPECT_EQ(airship2.RisingCounter, 128);
  EXPECT_EQ(airship2.Speed, 5);
}

TEST_F(MapStateRoundTrip, SavedPansDoNotSurviveALoad) {
  // The pan position alone is lost; PanSpeed comes back, as the test before shows.
  GameParty->SetPanX(1000);
  SaveAndLoad();
  EXPECT_EQ(GameParty->PanX, 2304) << "loading the hero loads the map, which puts the pan home";
}

TEST_F(MapStateRoundTrip, SavedEventsCountOnlyForTheSameMapFile) {
  world_.Event(1).X = 12;
  const std::string hero = test::Write(*GameParty);
  const std::string live = test::Write(*GameMap);
  // The map file is saved again by the editor: its counter moves on.
  map_.Map().SaveCount = 5;
  // Rewritten after the save and before the hero is read, since that read is what loads the file.
  // The counter in the save then differs from the file's, and the saved X of 12 is dropped for the
  // file's 3.
  map_.WriteTo(world_.Folder(), 1);
  test::Read(*GameParty, hero);
  test::Read(*GameMap, live);
  EXPECT_EQ(world_.Event(1).X, 3) << "the map file's event stays";
  EXPECT_EQ(GameMap->GetLowerTile(0, 0), 5000);
}

TEST_F(MapStateRoundTrip, ALoadInMidRouteGoesOnAsBefore) {
  // Two steps right at frequency 8; saved in the middle of the first step.
  const std::vector<uint8_t> route = test::RouteBytes({1, 1});
  world_.Event(1).ForceMoveRoute(route.data(), route.size(), 8, false, false);
  world_.Frame();
  // Proves that the save falls inside a step; with no movement left the test would cover nothing
  // but a standing event.
  ASSERT_GT(world_.Event(1).Movement, 0);
  SaveAndLoad();
  for (int i = 0; i < 40; ++i) world_.Frame();
  // Start 3 plus two steps: neither the half-done step nor the one still waiting is lost or
  // repeated.
  EXPECT_EQ(world_.Event(1).X, 5);
  EXPECT_FALSE(world_.Event(1).RouteForced);
  EXPECT_EQ(world_.Event(1).Frequency, 8) << "the loaded frequency stands in for the one before the route";
  EXPECT_EQ(world_.Event(1).StopLimit, 0);
}

TEST_F(MapStateRoundTrip, ASavedChipSetOverrideIsPutBackInForce) {
  // Chip set 2 closes every lower chip; after the override and a load the map passes by it.
  TVyrChipSetItem& closed = DbChipSets->FindOrCreate(2);
  for (auto& f : closed.LowerFlags) f = 0;
  GameMap->SetChipSet(2);
  EXPECT_FALSE(GameMap->IsPassable(5, 6, 4, 0));
  SaveAndLoad();
  EXPECT_EQ(GameMap->ChipSetOverride, 2);
  // The number alone could come back without taking effect, so the chip set in use is compared as
  // well.
  EXPECT_EQ(GameMap->ChipSet, &closed);
  EXPECT_FALSE(GameMap->IsPassable(5, 6, 4, 0));
}

TEST_F(MapStateRoundTrip, OutOfRangeWalkersLoadAndRun) {
  TVyrgEventItem& e = world_.Event(1);
  // Values outside a range come back at its nearer end: speed 99 as 6, frequency -5 as 1, Movement
  // 100000 as 256.
  e.Speed = 99;
  e.Frequency = -5;
  e.Direction = 200;
  e.Facing = 9;
  e.Pose = 9;
  e.Transparency = 40;
  e.AnimationType = 77;
  e.Movement = 100000;
  e.Jumping = true;
  // The distance between these two positions does not fit in 32 bits, and Jumping makes the event
  // travel between them. No position is expected afterwards; the frames and screen coordinates
  // just have to be computed.
  e.X = std::numeric_limits<int32_t>::max();
  e.JumpFromX = std::numeric_limits<int32_t>::min();
  SaveAndLoad();
  TVyrgEventItem& loaded = world_.Event(1);
  EXPECT_EQ(loaded.Speed, 6);
  EXPECT_EQ(loaded.Frequency, 1);
  EXPECT_EQ(loaded.Direction, 7);
  EXPECT_EQ(loaded.Facing, 3);
  EXPECT_EQ(loaded.Pose, 3);
  EXPECT_EQ(loaded.Transparency, 7);
  EXPECT_EQ(loaded.AnimationType, 5);
  EXPECT_EQ(loaded.Movement, 256);
  for (int i = 0; i < 40; ++i) world_.Frame();
  (void)loaded.ScreenX();
  (void)loaded.ScreenY();
  EXPECT_TRUE(GameParty->CanPass(5, 5, 5, 6));
}

TEST_F(MapStateRoundTrip, ASavedEventTheMapFileLacksRaisesTheEventError) {
  GameMap->Events.FindOrCreate(2);  // there
  const std::string live = test::Write(*GameMap);
  TMapBuilder fewer(30, 20);
  fewer.FillLower(5000).Event(1, 3, 3);
  fewer.WriteTo(world_.Folder(), 1);
  // Clearing the map id makes SetPosition enter map 1 as a new map, so the rewritten file with
  // event 1 alone is taken up. Neither builder sets SaveCount, so the saved events still count for
  // it and event 2 finds no match.
  GameParty->MapID = 0;
  GameParty->SetPosition(1, 5, 5);
  EXPECT_EQ(test::ErrorOf([&] { test::Read(*GameMap, live); }), Text(TextId::InvalidEvent));
}

}  // namespace
}  // namespace golvin
