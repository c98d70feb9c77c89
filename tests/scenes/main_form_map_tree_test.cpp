// The main form's first showing creates the map tree and the map, loads the tree and loads the
// database; a file that cannot be loaded ends the program with its message before the game starts.
#include <gtest/gtest.h>

#include "data/string_table.h"
#include "data/vyr_data_base.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "tests/scenes/program_run.h"
#include "tests/support/database_builder.h"
#include "tests/support/map_builder.h"

namespace golvin {
namespace {

// What one run left behind, copied out so the tests can check it after the program has ended. The
// -1 defaults stay wherever the first frame was never reached, which keeps them apart from a real
// map id of 0 or an empty tree.
struct TOutcome {
  int Status = -1;
  std::vector<HeadlessMessageBox::Shown> Boxes;
  int TreeNodes = -1;  // seen during the first frame
  int32_t MapId = -1;
  bool DataBaseLoaded = false;
  bool FreedAtTheEnd = false;
};

// The settings are written before prepare is called, so prepare has the last word on the folder's
// files: it can replace or remove one just before the program starts.
TOutcome RunWithGame(const std::string& name, const std::function<void(const std::filesystem::path&)>& prepare) {
  test::ProgramRun run(name);
  run.WriteSettings(test::kCompleteGame);
  prepare(run.Game());
  TOutcome outcome;
  // The loaded objects are read from inside frame 1 because they are expected to be gone once Run
  // returns; other frame numbers are passed over.
  outcome.Status = run.Run(1, NewerEdition(), {"", "", "Window"}, [&](int64_t n) {
    if (n != 1) return;
    outcome.TreeNodes = LoadedMapTree ? LoadedMapTree->Count() : -1;
    outcome.MapId = LoadedMap ? LoadedMap->ID : -1;
    outcome.DataBaseLoaded = LoadedDataBase != nullptr;
  });
  outcome.Boxes = run.platform->RecordingMessageBox().ShownBoxes();
  // True also when nothing was ever loaded, so it proves freeing only together with the values
  // seen in frame 1.
  outcome.FreedAtTheEnd = LoadedMapTree == nullptr && LoadedMap == nullptr && LoadedDataBase == nullptr;
  return outcome;
}

TEST(FormShowMapTree, LoadsTheTreeAndCreatesAnEmptyMap) {
  const TOutcome outcome = RunWithGame("formshow-tree", [](const std::filesystem::path& game) {
    test::TMapTreeBuilder().Node(0, 0).Node(1, 0, "Start").Node(2, 1).Start(0, 1, 3, 4).WriteTo(game);
  });
  EXPECT_EQ(outcome.Status, 0);
  EXPECT_TRUE(outcome.Boxes.empty());
  EXPECT_EQ(outcome.TreeNodes, 3);
  // 0 means a map object exists with ID 0; a null LoadedMap would have given -1.
  EXPECT_EQ(outcome.MapId, 0);
  EXPECT_TRUE(outcome.DataBaseLoaded);
  EXPECT_TRUE(outcome.FreedAtTheEnd);
}

TEST(FormShowMapTree, ATreeThatCannotBeLoadedEndsTheProgramWithItsMessage) {
  // The two signature cases give each file the other kind's signature; the display order lists 9,
  // though only node 1 is added here.
  struct {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Prepare;
    std::string Expected;  // part of the message
  } cases[] = {
      {"missing", [](const std::filesystem::path& g) { std::filesystem::remove(g / "GOLVIN.vtr"); }, "GOLVIN.vtr"},
      {"database missing", [](const std::filesystem::path& g) { std::filesystem::remove(g / "GOLVIN.vdb"); },
       "GOLVIN.vdb"},
      {"database signature", [](const std::filesystem::path& g) { test::TDatabaseBuilder().Signature("VyrMapTree").WriteTo(g); },
       TextUtf8(TextId::InvalidSignature)},
      {"signature", [](const std::filesystem::path& g) { test::TMapTreeBuilder().Signature("VyrDataBase").WriteTo(g); },
       TextUtf8(TextId::InvalidSignature)},
      {"display order", [](const std::filesystem::path& g) { test::TMapTreeBuilder().Node(1, 0).Order({1, 9}).WriteTo(g); },
       TextUtf8(TextId::InvalidMap)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const TOutcome outcome = RunWithGame(std::string("formshow-") + c.Name, c.Prepare);
    EXPECT_EQ(outcome.Status, 1);
    // Must stop here on failure, since the next check reads Boxes[0].
    ASSERT_EQ(outcome.Boxes.size(), 1u);
    EXPECT_NE(outcome.Boxes[0].text.find(c.Expected), std::string::npos) << outcome.Boxes[0].text;
    EXPECT_EQ(outcome.TreeNodes, -1) << "no frame of the game runs";
  }
}

}  // namespace
}  // namespace golvin
