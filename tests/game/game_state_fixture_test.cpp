// The test fixtures nest: each puts back every global it changed, so one test binary runs whole
// in one process.
#include <gtest/gtest.h>

#include "game/vyrg_base_scripter.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "game/vyrg_system.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

TEST(FixtureNesting, AGameStateInsideAWalkerWorldGivesTheWalkersObjectsBack) {
  test::TWalkerWorld walkers;
  TVyrgMap* const map = GameMap;
  TVyrgParty* const party = GameParty;
  {
    test::TGameStateFixture game;
    // A whole game state of its own: the walker world's map and hero are not freed with it.
    EXPECT_NE(GameMap, map);
    EXPECT_NE(GameParty, party);
    ASSERT_NE(GameSystem, nullptr);
    ASSERT_NE(GameScripter, nullptr);
  }
  EXPECT_EQ(GameMap, map);
  EXPECT_EQ(GameParty, party);
  EXPECT_EQ(GameSystem, nullptr);
  EXPECT_EQ(GameScripter, nullptr);
  GameMap->Clear();  // still alive
}

}  // namespace
}  // namespace golvin
