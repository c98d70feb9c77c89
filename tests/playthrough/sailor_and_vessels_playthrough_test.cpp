// The old sailor's ride to the harbour (the screen erased, the transfer, the screen shown; the
// town marked as teleport target and escape point), then the boat boarded, sailed and left, and
// the ship boarded and sailed out.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/playthrough.h"
#include "tests/support/json_value.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

bool HasLineStarting(const std::vector<std::string>& lines, const std::string& start) {
  return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
}

test::TJsonValue Inspect(const std::filesystem::path& file) {
  const test::TToolRun run = test::RunInspect(file);
  EXPECT_EQ(run.ExitCode, 0) << run.Err;
  return test::ParseJson(run.Out);
}

struct TPlace {
  int64_t Map, X, Y;
};

// The hero (section 104) or a vehicle (105 boat, 106 ship): map, x and y are chunks 11 to 13.
void ExpectAt(const test::TJsonValue& record, TPlace place, const char* what) {
  EXPECT_EQ(record["11"].Int(), place.Map) << what;
  EXPECT_EQ(record["12"].Int(), place.X) << what;
  EXPECT_EQ(record["13"].Int(), place.Y) << what;
}

TEST(SailorPlaythrough, TheSailorsRideThenBoatAndShip) {
  test::TPlaythrough p;
  p.Script = "sailor_and_vessels.input";
  p.Frames = 1250;
  // The sailor's question with its two choices; the beach once the screen is back (the boat at
  // (18, 22), the ship at (18, 26), rain over the meadows); the boat boarded at (18, 22); the
  // ship two tiles out at (16, 26), the boat left at (18, 25).
  p.Snaps = {{900, "sailor_asks"}, {990, "harbour_beach"}, {1055, "boat_boarded"}, {1240, "ship_at_sea"}};
  p.SaveAt = {{1055, "on_boat.vsd"}, {1115, "off_boat.vsd"}, {1240, "on_ship.vsd"}};
  const test::TToolRun run = p.Run("sailor-vessels");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));

  // The sailor (town event 8): "Yes" at 911, the erase from 918 and the transfer to the field
  // (map 2) at 952 with the show in the same script.
  const std::vector<std::string> trace = p.Trace();
  EXPECT_TRUE(HasLineStarting(trace, "918 map 8 1 5 11010"));
  EXPECT_TRUE(HasLineStarting(trace, "952 map 8 1 7 10810"));
  EXPECT_TRUE(HasLineStarting(trace, "952 map 0 0 8 11020"));

  const std::vector<std::string> audio = p.AudioLog();
  const std::string sound = "PlaySound(\"" + (p.Folder / "game/Sound/").string();
  EXPECT_TRUE(HasLineStarting(audio, "911 " + sound + "decide.wav\"")) << "the choice";
  EXPECT_TRUE(HasLineStarting(audio, "952 " + sound + "escape.wav\"")) << "the sailor's sound";
  EXPECT_TRUE(HasLineStarting(audio, "952 PlayMusic(\"" + (p.Folder / "game/Music/field.mid").string() + "\")"));
  // The boat's music is the field music already playing: not started again on boarding, nor
  // on leaving; the ship's is the voyage.
  EXPECT_FALSE(HasLineStarting(audio, "1041 PlayMusic("));
  EXPECT_FALSE(HasLineStarting(audio, "1101 PlayMusic("));
  EXPECT_TRUE(HasLineStarting(audio, "1146 PlayMusic(\"" + (p.Folder / "game/Music/voyage.mp3").string() + "\")"));

  // Riding flags of the hero: boarding 101, riding 102, vehicle kind 103 (1 boat, 2 ship).
  const test::TJsonValue onBoat = Inspect(p.Folder / "on_boat.vsd");
  ExpectAt(onBoat["104"], {2, 18, 22}, "hero on the boat");
  ExpectAt(onBoat["105"], {2, 18, 22}, "boat");
  EXPECT_TRUE(onBoat["104"]["102"].BoolValue);
  EXPECT_EQ(onBoat["104"]["103"].Int(), 1);
  // The sailor's marks: the escape point (teleport entry 0) and the town's teleport target
  // (entry 1, the town's map id), both the town's (15, 18) with switch 1 not required.
  for (size_t i = 0; i < 2; ++i) {
    const test::TJsonValue& mark = onBoat["110"][i];
    EXPECT_EQ(mark["ID"].Int(), static_cast<int64_t>(i));
    EXPECT_EQ(mark["1"].Int(), 1) << i;
    EXPECT_EQ(mark["2"].Int(), 15) << i;
    EXPECT_EQ(mark["3"].Int(), 18) << i;
    EXPECT_FALSE(mark["4"].BoolValue) << i;
    EXPECT_EQ(mark["5"].Int(), 1) << i;
  }

  // Three tiles down, then off to the right.
  const test::TJsonValue offBoat = Inspect(p.Folder / "off_boat.vsd");
  ExpectAt(offBoat["104"], {2, 19, 25}, "hero on the beach");
  ExpectAt(offBoat["105"], {2, 18, 25}, "boat left behind");
  EXPECT_FALSE(offBoat["104"]["102"].BoolValue);
  EXPECT_EQ(offBoat["104"]["103"].Int(), 0);

  // One down, aboard to the left, two more to the left.
  const test::TJsonValue onShip = Inspect(p.Folder / "on_ship.vsd");
  ExpectAt(onShip["104"], {2, 16, 26}, "hero on the ship");
  ExpectAt(onShip["106"], {2, 16, 26}, "ship");
  ExpectAt(onShip["105"], {2, 18, 25}, "boat");
  EXPECT_TRUE(onShip["104"]["102"].BoolValue);
  EXPECT_EQ(onShip["104"]["103"].Int(), 2);
}

}  // namespace
}  // namespace golvin
