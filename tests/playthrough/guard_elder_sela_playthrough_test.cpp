// The guard's number game, the elder's gifts and Sela joining: a variable, gold, items,
// experience, the party and switches, read back from the game state the run writes.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/playthrough/playthrough.h"

namespace golvin {
namespace {

std::vector<int64_t> Ints(const test::TJsonValue& list) {
  std::vector<int64_t> out;
  for (const test::TJsonValue& v : list.Elements) out.push_back(v.Int());
  return out;
}

TEST(TownPlaythrough, TheGuardsGoldTheEldersGiftsAndSelaJoining) {
  test::TPlaythrough p;
  p.Script = "guard_elder_sela.input";
  p.Frames = 1900;
  // The wanted notice rising and growing from (160, 100) at 100% towards (160, 80) at 120% over
  // a second from 1388.
  p.Snaps = {{1420, "elder_notice"}};
  p.SaveAt = {{700, "start.vsd"}, {1100, "after_guard.vsd"}, {1890, "after_sela.vsd"}};
  const test::TToolRun run = p.Run("guard-elder-sela");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / "elder_notice.png", "elder_notice"));

  // Event lines: frame, event, page, line, code.
  const std::vector<std::string> trace = p.Trace();
  EXPECT_TRUE(test::HasLineStarting(trace, "1051 map 5 1 5 10310")) << "the guard's gold";
  EXPECT_TRUE(test::HasLineStarting(trace, "1281 map 1 1 0 10130")) << "the elder";
  EXPECT_TRUE(test::HasLineStarting(trace, "1741 map 2 1 2 10330")) << "Sela joins";

  // Sections: 101 the system (switches 32, variables 34), 108 the actors (level 31,
  // experience 32), 109 the party (members 2, item ids 12 and counts 13, gold 21).
  // A new game: the two starting members, nothing carried, no gold.
  const test::TJsonValue start = test::InspectSave(p.Folder / "start.vsd");
  EXPECT_EQ(Ints(start["109"]["2"]), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(Ints(start["109"]["12"]), std::vector<int64_t>{});
  EXPECT_EQ(start["109"]["21"].Int(), 0);

  // Seven guessed into variable 1, which is what the guard asks for: 50 gold.
  const test::TJsonValue guard = test::InspectSave(p.Folder / "after_guard.vsd");
  EXPECT_EQ(guard["101"]["34"][0].Int(), 7);
  EXPECT_EQ(guard["109"]["21"].Int(), 50);

  const test::TJsonValue end = test::InspectSave(p.Folder / "after_sela.vsd");
  // The key (item 12) once and the lantern oil (13) twice; the gold kept.
  EXPECT_EQ(Ints(end["109"]["12"]), (std::vector<int64_t>{12, 13}));
  EXPECT_EQ(Ints(end["109"]["13"]), (std::vector<int64_t>{1, 2}));
  EXPECT_EQ(end["109"]["21"].Int(), 50);
  // Sela (actor 4) joined after the two.
  EXPECT_EQ(Ints(end["109"]["2"]), (std::vector<int64_t>{1, 2, 4}));
  // Switches 1 (opening seen), 2 (met the elder) and 12 (Sela joined), no other up to 12.
  const std::vector<int64_t> switches = Ints(end["101"]["32"]);
  ASSERT_GE(switches.size(), 12u);
  for (size_t s = 1; s <= 12; ++s) EXPECT_EQ(switches[s - 1], s == 1 || s == 2 || s == 12 ? 1 : 0) << "switch " << s;
  // The elder's 20 experience went to the party of the time, actors 1 and 2; level 1 still,
  // as the sample's actors need at least their base of 25 for level 2.
  // Sela joined afterwards and the others never did: none.
  for (int64_t id = 1; id <= 4; ++id) {
    const test::TJsonValue& actor = end["108"][static_cast<size_t>(id - 1)];
    ASSERT_EQ(actor["ID"].Int(), id);
    EXPECT_EQ(actor["32"].Int(), id <= 2 ? 20 : 0) << "actor " << id;
    EXPECT_EQ(actor["31"].Int(), 1) << "actor " << id;
  }
}

}  // namespace
}  // namespace golvin
