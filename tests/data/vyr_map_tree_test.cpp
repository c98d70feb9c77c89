// The map tree file, its lookups, the settings a node hands down, encounters, and the clean-up of
// temporary map files at load.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "data/game_folder.h"
#include "data/vyr_map_tree.h"
#include "platform/exceptions.h"
#include "tests/support/error_of.h"
#include "tests/support/map_builder.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"
#include "tests/support/scoped_global.h"

namespace golvin {
namespace {

using test::TMapTreeBuilder;

using test::ErrorOf;

TEST(MapTree, ReadsNodesDisplayOrderAndStartPositions) {
  TMapTreeBuilder builder;
  // The nodes are added as 0, 3, 1, 7 on purpose: catalog order by id and the display order of the
  // file then differ, so a mix-up of the two shows below.
  builder.Node(0, 0, "Root")
      .Node(3, 0, "Town", [](TVyrMapTreeItem& n) {
        n.MusicType = 2;
        n.Music.Name = "Town1";
        n.BackdropType = 2;
        n.BackdropName = "Grass";
        n.EncounterSteps = 0;
      })
      .Node(1, 3, "Inn")
      .Area(7, 3, 1, 2, 5, 6)
      .Encounter(3, 4)
      .Encounter(3, 0)
      .Start(0, 3, 10, 11)
      .Start(2, 5, 8, 9)
      .Start(3, 1, -2, 5);
  builder.Tree().StoredValue = 42;
  TVyrMapTree tree;
  tree.LoadFromBytes(builder.Bytes());

  ASSERT_EQ(tree.Count(), 4);
  EXPECT_EQ(tree.GetItem(1)->ID, 1);  // catalog order by id
  ASSERT_EQ(tree.DisplayOrder.size(), 4u);
  EXPECT_EQ(tree.DisplayOrder[1]->Name, "Town");  // file order
  // Compares addresses, not contents: DisplayOrder must point at the tree's own items instead of
  // holding copies of them.
  EXPECT_EQ(tree.DisplayOrder[1], &tree.ItemByID(3));
  const TVyrMapTreeItem& town = tree.ItemByID(3);
  EXPECT_EQ(town.Music.Name, "Town1");
  EXPECT_EQ(town.BackdropName, "Grass");
  EXPECT_EQ(town.EncounterSteps, 0);
  // The Inn sets no step count and reads 25, while the Town's 0 above is a real value that must
  // not turn into that default.
  EXPECT_EQ(tree.ItemByID(1).EncounterSteps, 25);
  ASSERT_EQ(town.Encounters.Count(), 2);
  EXPECT_EQ(town.Encounters.GetItem(1)->TroopID, 1) << "troop 0 is left out and reads as 1";
  EXPECT_EQ(tree.ItemByID(7).AreaRect[2], 5);
  EXPECT_EQ(tree.StoredValue, 42);
  const TVyrMapStartPosition& start = *tree.StartPosition;
  // Party, boat (none given), ship, airship.
  const int32_t positions[4][3] = {{3, 10, 11}, {0, 0, 0}, {5, 8, 9}, {1, -2, 5}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(start.MapID(i), positions[i][0]) << i;
    EXPECT_EQ(start.X(i), positions[i][1]) << i;
    EXPECT_EQ(start.Y(i), positions[i][2]) << i;
  }
  // An index outside 0 to 3 answers 0 instead of raising, on both sides of the range.
  EXPECT_EQ(start.MapID(4), 0);
  EXPECT_EQ(start.X(-1), 0);
  // Written again it reads the same.
  const std::string again = tree.SaveToBytes();
  TVyrMapTree copy;
  // A save is compared with a second save, not with the builder's bytes. This proves that writing
  // is stable, not that it matches the builder's own encoding.
  copy.LoadFromBytes(again);
  EXPECT_EQ(copy.SaveToBytes(), again);
}

TEST(MapTree, BadFilesRaiseTheirErrors) {
  const std::string invalidMap = Text(TextId::InvalidMap);
  TVyrMapTree tree;
  // The display order names node 2, which has no record, so the load itself must fail.
  EXPECT_EQ(ErrorOf([&] { tree.LoadFromBytes(TMapTreeBuilder().Node(1, 0).Order({1, 2}).Bytes()); }),
            invalidMap);
  EXPECT_EQ(ErrorOf([&] { tree.LoadFromBytes(TMapTreeBuilder().Signature("VyrMapUnit").Bytes()); }),
            Text(TextId::InvalidSignature));
  const std::string full = TMapTreeBuilder().Node(0, 0).Node(1, 0, "A").Start(0, 1, 2, 3).Bytes();
  // The loop ends before full.size() because the whole file is valid. Which error comes up may
  // depend on where the cut falls, so any error will do. One tree takes all these loads, so a
  // failed one must not upset the next.
  for (size_t cut = 0; cut < full.size(); ++cut)
    EXPECT_NE(ErrorOf([&] { tree.LoadFromBytes(full.substr(0, cut)); }), "(no error)") << cut;
  // A display order of a billion ids in a few bytes ends in the read error.
  std::string huge = test::StringBytes("VyrMapTree") + test::VarIntBytes(0) + test::VarIntBytes(1u << 30);
  EXPECT_EQ(ErrorOf([&] { tree.LoadFromBytes(huge); }), Text(TextId::StreamReadError));
  // The failed load must leave nothing half read: the order is empty, and with zero nodes in the
  // file even index 0 is out of range below.
  EXPECT_TRUE(tree.DisplayOrder.empty());
  EXPECT_EQ(ErrorOf([&] { tree.ItemByID(99); }), invalidMap);
  EXPECT_EQ(ErrorOf([&] { tree.ItemByIndex(0); }), invalidMap);

  // The first two zeros are the node count and the display order count, as in the huge file above.
  // A tree without nodes is valid, and StartPosition can still be asked.
  tree.LoadFromBytes(test::StringBytes("VyrMapTree") + std::string(4, '\0'));
  EXPECT_EQ(tree.StartPosition->MapID(0), 0) << "start positions without chunks";
}

// A tree for the inherited settings:
//   0 root ── 1 world ── 2 town ── 5 house
//                     └─ 6 area of 2
std::unique_ptr<TVyrMapTree> InheritanceTree(const std::function<void(TMapTreeBuilder&)>& edit = {}) {
  TMapTreeBuilder builder;
  builder.Node(0, 0, "root").Node(1, 0, "world").Node(2, 1, "town").Node(5, 2, "house").Area(6, 2, 0, 0, 4, 4);
  // An edit must run before Bytes() is taken, or its nodes would not reach the loaded tree. The
  // default is an empty function, and calling that would throw, hence the check.
  if (edit) edit(builder);
  auto tree = std::make_unique<TVyrMapTree>();
  tree->LoadFromBytes(builder.Bytes());
  return tree;
}

TEST(MapTree, MusicWalkEndsAtTheRoot) {
  struct {
    const char* Name;
    int Root, World, Town, House;
    int32_t Expected;  // node id, -1 none
  } cases[] = {
      {"all inherit: no change", 0, 0, 0, 0, -1},
      {"own type decides", 0, 0, 1, 2, 5},
      {"parent plays", 0, 0, 2, 0, 2},
      {"root is consulted", 1, 0, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto owned = InheritanceTree();
    TVyrMapTree& tree = *owned;
    tree.ItemByID(0).MusicType = static_cast<uint8_t>(c.Root);
    tree.ItemByID(1).MusicType = static_cast<uint8_t>(c.World);
    tree.ItemByID(2).MusicType = static_cast<uint8_t>(c.Town);
    tree.ItemByID(5).MusicType = static_cast<uint8_t>(c.House);
    // From the house the walk climbs 5, 2, 1, 0 and stops at the first type that is not 0. In
    // "parent plays" the house holds 0 and the town 2, so node 2 comes back.
    const TVyrMapTreeItem* node = tree.MusicNode(5);
    // No node maps to -1 because 0 is the root's real ID.
    EXPECT_EQ(node ? node->ID : -1, c.Expected);
  }
}

TEST(MapTree, PermissionsAndBackdropNeverAskTheRoot) {
  auto owned = InheritanceTree();
  TVyrMapTree& tree = *owned;
  tree.ItemByID(5).SaveAllowed = 2;
  tree.ItemByID(2).SaveAllowed = 1;
  // The house's own 2 forbids, although its parent allows with 1. An undecided result would not
  // compare equal to false, so this cannot pass by accident.
  EXPECT_EQ(tree.Permission(5, &TVyrMapTreeItem::SaveAllowed), false);
  EXPECT_EQ(tree.Permission(2, &TVyrMapTreeItem::SaveAllowed), true);
  tree.ItemByID(0).TeleportAllowed = 1;
  EXPECT_EQ(tree.Permission(5, &TVyrMapTreeItem::TeleportAllowed), std::nullopt);
  // Any value but 0 decides, and here 7 does not count as allowed. The house finds it two levels
  // up.
  tree.ItemByID(1).EscapeAllowed = 7;
  EXPECT_EQ(tree.Permission(5, &TVyrMapTreeItem::EscapeAllowed), false);
  tree.ItemByID(2).BackdropType = 1;
  EXPECT_EQ(tree.DecidingNode(5, &TVyrMapTreeItem::BackdropType), &tree.ItemByID(2));
  // Above the world there is only the root, which is not asked, so no node decides.
  EXPECT_EQ(tree.DecidingNode(1, &TVyrMapTreeItem::BackdropType), nullptr);
  EXPECT_EQ(ErrorOf([&] { tree.Permission(8, &TVyrMapTreeItem::SaveAllowed); }), Text(TextId::InvalidMap));
}

TEST(MapTree, AParentCycleRaisesInsteadOfHanging) {
  const std::string invalidMap = Text(TextId::InvalidMap);
  for (int32_t selfParent : {0, 1}) {
    SCOPED_TRACE(selfParent ? "node is its own parent" : "two nodes");
    TMapTreeBuilder builder;
    builder.Node(0, 0);
    if (selfParent) builder.Node(3, 3);
    else builder.Node(3, 4).Node(4, 3);
    TVyrMapTree tree;
    // Loading accepts the cycle. The error is due only when a walk climbs it, so each of the three
    // walks below needs its own guard.
    tree.LoadFromBytes(builder.Bytes());
    EXPECT_EQ(ErrorOf([&] { tree.MusicNode(3); }), invalidMap);
    EXPECT_EQ(ErrorOf([&] { tree.Permission(3, &TVyrMapTreeItem::SaveAllowed); }), invalidMap);
    EXPECT_EQ(ErrorOf([&] { tree.DecidingNode(3, &TVyrMapTreeItem::BackdropType); }), invalidMap);
  }
  // Without a root node the music walk cannot end either.
  TVyrMapTree rootless;
  // Node 1 names parent 0, but no node 0 exists.
  rootless.LoadFromBytes(TMapTreeBuilder().Node(1, 0).Bytes());
  EXPECT_EQ(ErrorOf([&] { rootless.MusicNode(1); }), invalidMap);
}

TEST(MapTree, EncounterTroopsOfTheMapAndOfTheAreasUnderTheHero) {
  auto owned = InheritanceTree([](TMapTreeBuilder& b) {
    b.Area(8, 5, 0, 0, 4, 4)  // an area of the house, not of the town
        .Encounter(2, 10)
        .Encounter(2, 11)
        .Encounter(6, 10)
        .Encounter(8, 12)
        .Encounter(5, 13);
  });
  TVyrMapTree& tree = *owned;
  // A map's own troops come together with those of areas whose parent is that map and whose
  // rectangle holds the point. At 3,3 the town gives 10 and 11, then area 6 adds 10. At x = 4 area
  // 6 drops out, since its right edge is 4. Area 8 covers the same square but belongs to the
  // house, so its 12 never shows up for the town.
  struct {
    int32_t Map, X, Y;
    std::vector<int32_t> Troops;
  } cases[] = {
      {2, 0, 0, {10, 11, 10}},  // inside area 6: duplicates stay
      {2, 3, 3, {10, 11, 10}},
      {2, 4, 3, {10, 11}},  // right edge is outside
      {2, 3, 4, {10, 11}},  // bottom edge is outside
      {2, -1, 0, {10, 11}},
      {5, 0, 0, {13, 12}},  // catalog order: node 5 before area 8
      {1, 0, 0, {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(tree.EncounterTroops(c.Map, c.X, c.Y), c.Troops) << c.Map << " " << c.X << "," << c.Y;
}

TEST(MapTree, LoadDeletesTheTemporaryMapsOfThePreviousTree) {
  const auto base = test::FreshTempDir("MapTreeLoad");
  // Must be set before GetTempFolder() is called, so that the test and the loader both work under
  // the test's own folder.
  test::ScopedEnv tmp("TMPDIR", (base / "tmp").string());
  std::filesystem::create_directories(base / "tmp");
  const std::filesystem::path golvtemp = std::filesystem::path(GetTempFolder()) / "GOLVTEMP";
  std::filesystem::create_directories(golvtemp);
  for (const char* name : {"Map0001.vmu", "Map0002.vmu", "Map0009.vmu"}) std::ofstream(golvtemp / name) << "x";

  const auto game = base / "game";
  std::filesystem::create_directories(game);
  TMapTreeBuilder().Node(0, 0).Node(1, 0).Node(2, 0).WriteTo(game);
  // Load() takes no path; it finds the tree file through GameFolder.
  test::ScopedGlobal folder(GameFolder, game.string() + "/");
  TVyrMapTree tree;
  tree.SecondList = {1, 2};
  tree.Load();
  EXPECT_TRUE(tree.SecondList.empty());
  EXPECT_TRUE(std::filesystem::exists(golvtemp / "Map0001.vmu")) << "no previous tree at the first load";
  tree.ItemByID(1).UseMark = 1;
  // The tree now holds nodes 0, 1 and 2 from the first load, so the files of maps 1 and 2 go. Map
  // 9 was never in the tree, and its file stays. The mark set by hand is lost with the old items.
  tree.Load();
  EXPECT_EQ(tree.ItemByID(1).UseMark, 0);
  EXPECT_FALSE(std::filesystem::exists(golvtemp / "Map0001.vmu"));
  EXPECT_FALSE(std::filesystem::exists(golvtemp / "Map0002.vmu"));
  EXPECT_TRUE(std::filesystem::exists(golvtemp / "Map0009.vmu"));

  std::filesystem::remove(game / "GOLVIN.vtr");
  const std::string error = ErrorOf([&] { tree.Load(); });
  // Only the file name is looked for, so the rest of the message may change freely.
  EXPECT_NE(error.find("GOLVIN.vtr"), std::string::npos) << error;
}

}  // namespace
}  // namespace golvin
