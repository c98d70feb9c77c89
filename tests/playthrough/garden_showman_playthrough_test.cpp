// The sample game's garden showman: dice at random, a picture that turns and waves, snow, fog and
// a sandstorm, a repeating flash and an endless shake (each stopped), the place and the music
// memorized and gone back to, the airship and a stone placed by variables, the inn music changed.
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

// The catalog entry with this ID (catalogs print as a list of records, each with its "ID").
const test::TJsonValue* ById(const test::TJsonValue& list, int64_t id) {
  for (size_t i = 0; i < list.Elements.size(); ++i) {
    if (list[i]["ID"].Int() == id) return &list[i];
  }
  return nullptr;
}

TEST(GardenPlaythrough, TheShowmansShowFromStartToEnd) {
  test::TPlaythrough p;
  p.Script = "garden_showman.input";
  p.Frames = 1720;
  // The showman's script, line by line, from the trace of the run's event lines (each wait of
  // 10 tenths is 60 frames):
  //   1081 the dice; 1088 the notice shown turning (effect 1, power 8), wait to 1148;
  //   1148 the notice moved in a second to waving (effect 2, power 6), waited for, to 1208;
  //   1208 erased, snow; 1268 fog; 1328 sandstorm; 1388 no weather and the yellow flash of 3
  //   tenths, repeating; 1448 the flash stopped and the endless shake; 1508 the shake stopped,
  //   place and music memorized, the inn music played; 1568 the memorized music, the variables,
  //   the airship and the stone placed, the inn music changed and the memorized place gone to;
  //   1650 the last message.
  // The opening tint (100, 80, 70) goes back to normal over 120 frames from 641.
  p.Snaps = {{699, "tint_lifting"},   {1120, "picture_turning"}, {1180, "picture_waving"},
             {1260, "snow"},          {1320, "fog"},             {1380, "sandstorm"},
             {1400, "flash_repeating"}, {1470, "shake"},          {1700, "show_over"}};
  p.SaveAt = {{1090, "dice.vsd"}, {1700, "show_over.vsd"}};
  const test::TToolRun run = p.Run("garden-showman");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));

  const std::vector<std::string> trace = p.Trace();
  EXPECT_TRUE(HasLineStarting(trace, "876 map 20 1 0 10810")) << "the garden gate";
  EXPECT_TRUE(HasLineStarting(trace, "1011 map 7 1 0 10110")) << "the showman spoken to";
  EXPECT_TRUE(HasLineStarting(trace, "1568 map 7 1 30 10830")) << "to the memorized place";

  // The inn music for a second, then the memorized town music again, not faded in.
  const std::vector<std::string> audio = p.AudioLog();
  EXPECT_TRUE(HasLineStarting(audio, "1508 PlayMusic(\"" + (p.Folder / "game/Music/inn.mid").string() + "\")"));
  EXPECT_TRUE(HasLineStarting(audio, "1568 PlayMusic(\"" + (p.Folder / "game/Music/town.mid").string() + "\")"));
  EXPECT_TRUE(HasLineStarting(audio, "1568 FadeInMusic(0)"));

  // Just after the dice: variables 11 to 13 each 1 to 6 (one draw each), the notice shown.
  const test::TToolRun dice = test::RunInspect(p.Folder / "dice.vsd");
  ASSERT_EQ(dice.ExitCode, 0) << dice.Err;
  const test::TJsonValue atDice = test::ParseJson(dice.Out);
  const test::TJsonValue& variables = atDice["101"]["34"];  // the system's variables, from 1
  ASSERT_GE(variables.Elements.size(), 13u);
  for (size_t v = 11; v <= 13; ++v) {
    EXPECT_GE(variables[v - 1].Int(), 1) << "variable " << v;
    EXPECT_LE(variables[v - 1].Int(), 6) << "variable " << v;
  }
  const test::TJsonValue* notice = ById(atDice["103"], 2);
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ((*notice)["1"].Text, "notice");

  const test::TToolRun over = test::RunInspect(p.Folder / "show_over.vsd");
  ASSERT_EQ(over.ExitCode, 0) << over.Err;
  const test::TJsonValue atEnd = test::ParseJson(over.Out);
  const test::TJsonValue& system = atEnd["101"];
  // Memorized place: the garden (map 8) where the gate set the party down, (10, 11); then the
  // spot the showman sets: map 8, (17, 12).
  const std::vector<int64_t> place = {8, 10, 11, 8, 17, 12};
  for (size_t i = 0; i < place.size(); ++i) EXPECT_EQ(system["34"][13 + i].Int(), place[i]) << "variable " << 14 + i;
  // The inn music is now the town's; the town music is the memorized one and plays again.
  EXPECT_EQ(system["74"]["1"].Text, "town");
  EXPECT_EQ(system["75"]["1"].Text, "town");
  EXPECT_EQ(system["78"]["1"].Text, "town");
  // Back at the memorized place.
  EXPECT_EQ(atEnd["104"]["11"].Int(), 8);
  EXPECT_EQ(atEnd["104"]["12"].Int(), 10);
  EXPECT_EQ(atEnd["104"]["13"].Int(), 11);
  // The airship on the garden at (17, 12), from variables 17 to 19.
  EXPECT_EQ(atEnd["107"]["11"].Int(), 8);
  EXPECT_EQ(atEnd["107"]["12"].Int(), 17);
  EXPECT_EQ(atEnd["107"]["13"].Int(), 12);
  // The stone (event 8) at (17, 12), from variables 18 and 19; an event's map reads back 0.
  const test::TJsonValue* stone = ById(atEnd["111"]["11"], 8);
  ASSERT_NE(stone, nullptr);
  EXPECT_EQ((*stone)["11"].Int(), 0);
  EXPECT_EQ((*stone)["12"].Int(), 17);
  EXPECT_EQ((*stone)["13"].Int(), 12);
}

}  // namespace
}  // namespace golvin
