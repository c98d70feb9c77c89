// The teleport list: one target per map, the escape point kept at index 0, the transfer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/vyr_map_tree.h"
#include "game/vyrg_teleport.h"
#include "platform/exceptions.h"
#include "tests/support/map_builder.h"
#include "tests/support/record_bytes.h"
#include "tests/support/scoped_global.h"
#include "tests/support/script_test_world.h"

namespace golvin {
namespace {

using test::B;

std::vector<int32_t> IDs(const TVyrgTeleport& list) {
  std::vector<int32_t> ids;
  for (int i = 0; i < list.Count(); ++i) ids.push_back(list.GetItem(i)->ID);
  return ids;
}

TEST(Teleport, TargetsByMapAndTheEscapePoint) {
  TVyrgTeleport list;
  EXPECT_EQ(IDs(list), std::vector<int32_t>{0});
  EXPECT_EQ(list.GetEscapePoint().MapID, 0);  // no escape before an escape-point command
  list.SetTarget(5, 1, 2, false, 0);
  list.SetTarget(3, 4, 4, true, 9);
  list.SetTarget(5, 7, 8, false, 0);  // the later place wins
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{0, 3, 5}));
  EXPECT_EQ(list.ItemByID(5).X, 7);
  EXPECT_EQ(list.ItemByID(5).MapID, 5);
  // Map IDs below 1 would reach the escape point: refused.
  list.SetTarget(0, 9, 9, false, 0);
  list.SetTarget(-2, 9, 9, false, 0);
  list.RemoveTarget(0);
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{0, 3, 5}));
  EXPECT_EQ(list.GetEscapePoint().X, 0);
  // Removing keeps the other IDs.
  list.RemoveTarget(3);
  list.RemoveTarget(4);
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{0, 5}));
  list.Reset();
  EXPECT_EQ(IDs(list), std::vector<int32_t>{0});
}

TEST(Teleport, ALoadKeepsTheEscapePointFirst) {
  // Items -3 and 4 (map 4 at x 6); no item 0. Negative IDs are dropped, an empty escape point
  // is made.
  const std::string bytes = B({2, 0x8F, 0xFF, 0xFF, 0xFF, 0x7D, 0, 4, 1, 1, 4, 2, 1, 6, 0});
  TVyrgTeleport list;
  TReadStream in(bytes);
  list.LoadFromStream(in);
  EXPECT_TRUE(in.AtEnd());
  EXPECT_EQ(IDs(list), (std::vector<int32_t>{0, 4}));
  EXPECT_EQ(list.ItemByID(4).X, 6);
  EXPECT_EQ(list.GetEscapePoint().MapID, 0);
}

TEST(Teleport, TheTransferGoesToTheMapOfAnArea) {
  test::TMapTreeBuilder tree;
  tree.Node(0, 0, "Root").Node(1, 0, "Town").Area(2, 1, 0, 0, 5, 5);
  test::ScopedGlobal<TVyrMapTree*> loaded(LoadedMapTree, &tree.Tree());
  struct Case {
    int32_t MapID;
    bool Switch;
    std::vector<std::string> Calls;
  };
  const std::vector<Case> cases = {
      {1, false, {"LeaveVehicle", "Place 1 3 4", "Direction 2", "Refresh"}},
      {2, true, {"LeaveVehicle", "Place 1 3 4", "Direction 2", "Switch 7 on", "Refresh"}},
  };
  for (const Case& c : cases) {
    test::TScriptTestWorld world;
    TVyrgTeleportItem item;
    item.MapID = c.MapID;
    item.X = 3;
    item.Y = 4;
    item.SwitchOption = c.Switch;
    item.SwitchID = 7;
    item.TransferParty();
    EXPECT_EQ(world.Calls, c.Calls);
  }
  test::TScriptTestWorld world;
  TVyrgTeleportItem missing;
  missing.MapID = 9;
  EXPECT_THROW(missing.TransferParty(), Exception);
}

}  // namespace
}  // namespace golvin
