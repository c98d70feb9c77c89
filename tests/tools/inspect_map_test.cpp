// golvin-inspect on map files and map trees the fixture builder wrote.
#include <gtest/gtest.h>

#include "platform/cp932.h"
#include "tests/support/json_value.h"
#include "tests/support/map_builder.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

using test::TJsonValue;

using TRun = test::TToolRun;
using test::RunInspect;

TEST(InspectMap, ShowsTheMapRecordWithLayersAndEvents) {
  const auto folder = test::FreshTempDir("inspect_map");
  const auto path = test::TMapBuilder(3, 2)
                        .FillLower(5001)
                        .Upper(2, 1, 10007)
                        .Event(2, 1, 1, "Hero1", {{10110, 0, Utf8ToCp932("やあ"), {}}})
                        .WriteTo(folder, 3);
  const TRun run = RunInspect(path);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TJsonValue json = test::ParseJson(run.Out);
  // The map's chunk list stands beside the signature, ids ascending, without a catalog ID.
  const std::vector<std::string> keys = json.Keys();
  ASSERT_GT(keys.size(), 1u);
  EXPECT_EQ(keys[0], "signature");
  // Starts at 2 because keys[0] is the signature, which is no number. The ids are compared as
  // numbers, since as text 11 would sort before 2.
  for (size_t i = 2; i < keys.size(); ++i) EXPECT_LT(std::stoi(keys[i - 1]), std::stoi(keys[i]));
  EXPECT_EQ(json["signature"].Text, "VyrMapUnit");
  const TJsonValue& map = json;
  EXPECT_EQ(map["2"].Number, 3);
  // A 3 by 2 map has six cells, stored row by row, so the upper tile set at (2, 1) is found at 1 *
  // 3 + 2 = 5.
  ASSERT_EQ(map["71"].Elements.size(), 6u);
  EXPECT_EQ(map["71"][5].Number, 5001);
  EXPECT_EQ(map["72"][5].Number, 10007);
  EXPECT_EQ(map["50"].Number, 2);
  // Array places are not ids: the event made with ID 2 stands at place 0.
  const TJsonValue& event = map["81"][0];
  EXPECT_EQ(event["ID"].Number, 2);
  EXPECT_EQ(event["5"][0]["21"].Text, "Hero1");
}

TEST(InspectMap, ShowsTheTreeAndReportsItsErrors) {
  const auto folder = test::FreshTempDir("inspect_map_tree");
  const auto path = test::TMapTreeBuilder()
                        .Node(0, 0, "Root")
                        .Node(2, 0, "Field")
                        .Area(5, 2, 1, 1, 4, 4)
                        .Encounter(5, 3)
                        .Order({2, 0, 5})
                        .Start(0, 2, 7, 8)
                        .WriteTo(folder);
  const TRun run = RunInspect(path);
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  const TJsonValue json = test::ParseJson(run.Out);
  // Comparing the whole list pins the order of the keys as well as their names.
  EXPECT_EQ(json.Keys(),
            (std::vector<std::string>{"signature", "nodes", "displayOrder", "value", "startPosition"}));
  ASSERT_EQ(json["nodes"].Elements.size(), 3u);
  EXPECT_EQ(json["nodes"][2]["4"][0].Number, 2);
  EXPECT_EQ(json["nodes"][2]["41"][0]["1"].Number, 3);
  // The display order is kept as given, 2 before 0, and not sorted by id.
  EXPECT_EQ(json["displayOrder"][0].Number, 2);
  EXPECT_EQ(json["startPosition"]["3"].Number, 8);

  // Replaces the tree that path names with one whose order lists 4, though only node 1 was added.
  // The tool refuses it with its message alone on stderr.
  test::TMapTreeBuilder().Node(1, 0).Order({1, 4}).WriteTo(folder);
  const TRun bad = RunInspect(path);
  EXPECT_EQ(bad.ExitCode, 1);
  EXPECT_EQ(bad.Err, "無効なマップが指定されました。\n");
}

}  // namespace
}  // namespace golvin
