// Side-view battle placement against the table that tests/data/battle_placement_reference.py
// computes on its own from the same formulas.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "data/vyr_battle.h"
#include "data/vyr_data_base.h"
#include "data/vyr_ground.h"
#include "platform/exceptions.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

TEST(BattlePlacement, MatchesTheIndependentTable) {
  TVyrDataBase database;
  // Terrain 1 at its initial grid, terrain 2 as the script's second terrain.
  DbGrounds->SetCount(2);
  TVyrGroundItem& second = DbGrounds->ItemByID(2);
  second.GridTop = 100;
  second.GridDepth = 500;
  second.GridWidth = 20000;

  std::ifstream file(test::SourceDir() / "tests/data/battle_placement_expected.txt");
  ASSERT_TRUE(file) << "expected table missing";
  std::string line;
  int rows = 0;
  while (std::getline(file, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream in(line);
    int32_t c, f, n, i, t, h, ax, ay, mx, my, facing;
    ASSERT_TRUE(in >> c >> f >> n >> i >> t >> h >> ax >> ay >> mx >> my >> facing) << line;
    SCOPED_TRACE(line);
    EXPECT_EQ(TVyrBattle::ActorPositionX(c, f, h, i, n, t), ax);
    EXPECT_EQ(TVyrBattle::ActorPositionY(c, f, i, n, t), ay);
    EXPECT_EQ(TVyrBattle::MonsterPositionX(c, f, h, i, n, t), mx);
    EXPECT_EQ(TVyrBattle::MonsterPositionY(c, f, i, n, t), my);
    EXPECT_EQ(TVyrBattle::MonsterFacing(c, i), facing);
    ++rows;
  }
  EXPECT_EQ(rows, 5 * 3 * 3 * 2 * 36);
}

TEST(BattlePlacement, NamedCases) {
  TVyrDataBase database;
  // A lone actor, no terrain, formation 0, normal battle.
  EXPECT_EQ(TVyrBattle::ActorPositionX(0, 0, 10, 0, 1, 0), 288 - 10);
  EXPECT_EQ(TVyrBattle::ActorPositionY(0, 0, 0, 1, 0), 134);
  // Troop of three, member 0.
  EXPECT_EQ(TVyrBattle::MonsterPositionX(0, 0, 10, 0, 3, 0), 64 + 10);
  // Surround: alternately 144 and 176.
  for (int32_t i = 0; i < 8; ++i)
    EXPECT_EQ(TVyrBattle::MonsterPositionX(3, 0, 10, i, 8, 0), i % 2 == 0 ? 144 : 176);
}

TEST(BattlePlacement, MissingTerrainRaisesItsErrorAndOddGroupsStayInTheTables) {
  TVyrDataBase database;
  EXPECT_THROW(TVyrBattle::ActorPositionX(0, 0, 0, 0, 1, 5), Exception);
  // Outside the tables the nearest entry is used, never memory beyond them.
  EXPECT_EQ(TVyrBattle::ActorPositionX(0, 0, 0, 9, 12, 0), TVyrBattle::ActorPositionX(0, 0, 0, 7, 8, 0));
  EXPECT_EQ(TVyrBattle::MonsterPositionY(0, 0, -3, 0, 0), TVyrBattle::MonsterPositionY(0, 0, 0, 1, 0));
}

}  // namespace
}  // namespace golvin
