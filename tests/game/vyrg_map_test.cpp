#include "game/vyrg_map.h"

#include <gtest/gtest.h>

#include "tests/support/walker_world.h"
#include "data/string_table.h"
#include "tests/support/error_of.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TWalkerWorld;

// Chip flags: 0x01 down, 0x02 left, 0x04 right, 0x08 up, 0x10 star, 0x20 wall top, 0x40 counter.
// Lower tile 5000 + k is chip index 18 + k; upper tile 10000 + k is upper chip k.
class PassabilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TVyrChipSetItem& c = world_.Chips();
    c.LowerFlags[18 + 1] = 0x01;  // 5001: only its lower edge
    c.LowerFlags[18 + 2] = 0x20;  // 5002: wall-top flag, variant 2
    c.LowerFlags[18 + 3] = 0x00;  // 5003: closed
    c.LowerFlags[18 + 20] = 0x20; // 5020: wall-top flag, 5020 mod 50 = 20
    c.LowerFlags[6] = 0x20;       // autotile kind 4000-4049: wall-top flag
    c.LowerFlags[3] = 0x00;       // animated tile 3000-3049: closed
    c.UpperFlags[1] = 0x0F;       // a bridge: all edges, not a star
    c.UpperFlags[2] = 0x01;       // only the lower edge, not a star
    c.UpperFlags[3] = 0x1F;       // a star open on all edges
    c.UpperFlags[4] = 0x00;       // closed
    TMapBuilder map(8, 4);
    map.FillLower(5000)
        .Lower(0, 0, 5001)
        .Lower(1, 0, 5003).Upper(1, 0, 10001)
        .Upper(2, 0, 10002)
        .Lower(3, 0, 5002).Upper(3, 0, 10003)
        .Lower(4, 0, 4020).Upper(4, 0, 10003)
        .Lower(5, 0, 4000).Upper(5, 0, 10003)
        .Lower(6, 0, 5020).Upper(6, 0, 10003)
        .Lower(7, 0, 5003)
        .Lower(0, 1, 3003)
        .Upper(3, 1, 10150)
        .Event(1, 1, 1).Event(2, 1, 1)  // two tile events on one tile: 2 comes last
        .Event(3, 2, 1).Event(4, 2, 1)  // a star tile event and an erased closed one
        .Event(5, 7, 3);                // the hero's neighbour, on the hero's layer
    for (auto [id, tile] : {std::pair{1, 4}, {2, 1}, {3, 3}, {4, 4}}) test::PageOf(map, id).GraphicIndex = tile;
    test::PageOf(map, 5).Layer = 1;
    world_.Enter(1, map, 6, 3);
    world_.Event(4).Active = false;
  }
  TWalkerWorld world_;
};

TEST_F(PassabilityTest, SixStepsOnEveryKindOfTile) {
  // Directions of IsPassable: 0 down, 1 left, 2 right, 3 up, 4 any.
  struct Case { int32_t x, y, d, excluded; bool expected; const char* why; };
  const Case cases[] = {
      {0, 0, 0, 0, true, "lower edge bit 0x01 under the empty star"},
      {0, 0, 1, 0, false, "no left-edge bit"},
      {0, 0, 2, 0, false, "no right-edge bit"},
      {0, 0, 3, 0, false, "no upper-edge bit"},
      {0, 0, 4, 0, true, "any: some edge bit"},
      {1, 0, 1, 0, true, "a non-star upper tile passes over a closed lower tile"},
      {2, 0, 0, 0, true, "the upper tile decides first: its down bit"},
      {2, 0, 3, 0, false, "the upper tile lacks the up bit"},
      {3, 0, 0, 0, false, "wall top, but variant 2 is no top edge"},
      {4, 0, 0, 0, true, "wall top on autotile variant 20"},
      {5, 0, 0, 0, false, "wall top on autotile variant 0"},
      {6, 0, 0, 0, true, "wall top tested on 5020 mod 50 = 20, whatever the range"},
      {7, 0, 0, 0, false, "closed lower tile 5003"},
      {0, 1, 0, 0, false, "closed animated tile 3003"},
      {1, 1, 0, 0, true, "the later tile event (a bridge) replaces the upper tile"},
      {1, 1, 0, 2, false, "with event 2 excluded the closed tile of event 1 counts"},
      {2, 1, 0, 0, true, "star tile events and erased ones are ignored"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GameMap->IsPassable(c.x, c.y, c.d, c.excluded), c.expected) << c.why;
}

TEST_F(PassabilityTest, SubstitutionsChainAndLeaveAnimatedTiles) {
  GameMap->SubstituteTile(0, 3, 7);
  // 5003 now shows 5007 (open); 3003 is an animated tile and stays closed.
  EXPECT_EQ(GameMap->GetLowerTile(7, 0), 5007);
  EXPECT_TRUE(GameMap->IsPassable(7, 0, 0, 0));
  EXPECT_EQ(GameMap->GetLowerTile(0, 1), 3003);
  EXPECT_FALSE(GameMap->IsPassable(0, 1, 0, 0));
  GameMap->SubstituteTile(0, 7, 9);
  EXPECT_EQ(GameMap->GetLowerTile(7, 0), 5009);
  EXPECT_EQ(GameMap->LowerTileMap[7], 9);
  // The upper id past the table stays as stored.
  GameMap->SubstituteTile(1, 150 % 256, 1);
  EXPECT_EQ(GameMap->GetUpperTile(3, 1), 10150);
}

TEST_F(PassabilityTest, WalkersAskTheTilesTheyLeaveAndEnter) {
  TVyrgParty& hero = *GameParty;
  // From (6,3) up: (6,3) is open, (6,2) is plain 5000 under an empty star.
  EXPECT_TRUE(hero.CanPass(6, 3, 6, 2));
  // Into the event on the hero's layer at (7,3): blocked; off the bottom edge: not a tile.
  EXPECT_FALSE(hero.CanPass(6, 3, 7, 3));
  EXPECT_FALSE(hero.CanPass(6, 3, 6, 4));
  // Onto (7,0) from below: 5003 is closed on its lower edge.
  EXPECT_FALSE(hero.CanPass(7, 1, 7, 0));
  hero.Through = true;
  EXPECT_TRUE(hero.CanPass(6, 3, 7, 3));
  EXPECT_FALSE(hero.CanPass(6, 3, 6, 4)) << "through passes walls, never off the map";
}

TEST(LiveMapScroll, ClampsOrLoops) {
  TWalkerWorld world;
  TMapBuilder small(20, 15);
  world.Enter(1, small, 5, 5);
  // 20 x 15 without looping: both limits are 0.
  for (int32_t v : {-100, 0, 5000}) {
    GameMap->SetScrollX(v);
    GameMap->SetScrollY(v);
    EXPECT_EQ(GameMap->ScrollX, 0);
    EXPECT_EQ(GameMap->ScrollY, 0);
  }
  TMapBuilder narrow(10, 5);
  world.Enter(2, narrow, 1, 1);
  GameMap->SetScrollX(-5);
  EXPECT_EQ(GameMap->ScrollX, 0);
  GameMap->SetScrollX(5);
  EXPECT_EQ(GameMap->ScrollX, 10 * 256 - 5120);  // negative: the narrow map is centred left
  TMapBuilder looping(30, 20);
  looping.ScrollType(2);
  world.Enter(1, looping, 1, 1);
  GameMap->SetScrollX(30 * 256 - 8);
  EXPECT_TRUE(GameMap->ScrollRight(16));
  EXPECT_EQ(GameMap->ScrollX, 8);
}

struct TCountingHook : TMapScrollHook {
  void ScrollDown(int32_t n) override { log.push_back(n); }
  void ScrollUp(int32_t n) override { log.push_back(-n); }
  void ScrollLeft(int32_t n) override { log.push_back(1000 - n); }
  void ScrollRight(int32_t n) override { log.push_back(1000 + n); }
  std::vector<int32_t> log;
};

TEST(LiveMapScroll, HooksHearOnlyRealScrolls) {
  TWalkerWorld world;
  TMapBuilder map(40, 15);
  world.Enter(1, map, 0, 5);
  TCountingHook hook;
  GameMap->AddScrollHook(&hook);
  EXPECT_FALSE(GameMap->ScrollLeft(16)) << "at the left edge already";
  EXPECT_FALSE(GameMap->ScrollDown(16)) << "15 rows: no vertical scroll";
  EXPECT_TRUE(GameMap->ScrollRight(16));
  GameMap->RemoveScrollHook(&hook);
  EXPECT_TRUE(GameMap->ScrollRight(16));
  EXPECT_EQ(hook.log, (std::vector<int32_t>{1016}));
}

TEST(LiveMapLoad, MapZeroAndMissingEventsRaise) {
  TWalkerWorld world;
  GameParty->MapID = 0;
  EXPECT_EQ(test::ErrorOf([] { GameMap->LoadMap(true); }), Text(TextId::InvalidMap));
  TMapBuilder map(20, 15);
  map.Event(1, 2, 2);
  world.Enter(1, map, 1, 1);
  EXPECT_EQ(test::ErrorOf([] { GameMap->Events.FindOrCreate(9); }), Text(TextId::InvalidEvent));
}

TEST(LiveMapLoad, EveryLoadPutsTheHeroAtThePanPoint) {
  TWalkerWorld world;
  TMapBuilder map(60, 40);
  GameParty->SetPanX(0);
  world.Enter(1, map, 30, 20);
  // The pan is back at (2304, 1792): scroll = 30 * 256 - 2304, 20 * 256 - 1792.
  EXPECT_EQ(GameParty->PanX, 2304);
  EXPECT_EQ(GameMap->ScrollX, 30 * 256 - 2304);
  EXPECT_EQ(GameMap->ScrollY, 20 * 256 - 1792);
  EXPECT_EQ(GameMap->GetCharacterCount(), 1);
}

}  // namespace
}  // namespace golvin
