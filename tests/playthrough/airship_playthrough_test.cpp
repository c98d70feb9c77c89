// The airship: boarded where it waits on the meadows, flown north and landed on the road.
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

TEST(AirshipPlaythrough, BoardFlyNorthAndLand) {
  test::TPlaythrough p;
  p.Script = "airship_flight.input";
  p.Frames = 1150;
  // In flight over the road with its shadow below; landed on the road at (34, 12).
  p.Snaps = {{1045, "airship_flying"}, {1140, "airship_landed"}};
  p.SaveAt = {{960, "before.vsd"}, {1045, "flying.vsd"}, {1140, "landed.vsd"}};
  const test::TToolRun run = p.Run("airship");
  ASSERT_EQ(run.ExitCode, 0) << run.Err;
  for (const auto& [frame, golden] : p.Snaps) EXPECT_TRUE(test::SnapMatchesGolden(p.Folder / (golden + ".png"), golden));

  // The hero (104): map, x, y are chunks 11 to 13, riding 102 and the vehicle kind 103 (3 the
  // airship); the airship (107) keeps its place in the same chunks.
  struct TCase {
    const char* File;
    int64_t X, Y;
    bool Riding;
  };
  // On the airship's tile before boarding; eight tiles north in flight; landed and stepped off
  // where it landed.
  for (const TCase& c : {TCase{"before.vsd", 34, 20, false}, TCase{"flying.vsd", 34, 12, true},
                         TCase{"landed.vsd", 34, 12, false}}) {
    const test::TJsonValue save = Inspect(p.Folder / c.File);
    EXPECT_EQ(save["104"]["11"].Int(), 2) << c.File;
    EXPECT_EQ(save["104"]["12"].Int(), c.X) << c.File;
    EXPECT_EQ(save["104"]["13"].Int(), c.Y) << c.File;
    EXPECT_EQ(save["104"]["102"].BoolValue, c.Riding) << c.File;
    EXPECT_EQ(save["104"]["103"].Int(), c.Riding ? 3 : 0) << c.File;
    EXPECT_EQ(save["107"]["11"].Int(), 2) << c.File;
    EXPECT_EQ(save["107"]["12"].Int(), 34) << c.File;
    EXPECT_EQ(save["107"]["13"].Int(), c.Y) << c.File;
  }

  // The airship's music is the field music at tempo 120: the piece already plays, so only its
  // tempo changes aboard, and back to 100 when the party steps down.
  const std::vector<std::string> audio = p.AudioLog();
  EXPECT_TRUE(HasLineStarting(audio, "966 SetMusicTempo(120)"));
  EXPECT_FALSE(HasLineStarting(audio, "966 PlayMusic("));
  EXPECT_TRUE(std::any_of(audio.begin(), audio.end(), [](const std::string& l) {
    const int64_t frame = std::stoll(l);
    return frame > 1051 && frame < 1140 && l.find(" SetMusicTempo(100)") != std::string::npos;
  })) << "the tempo back after landing";
}

}  // namespace
}  // namespace golvin
