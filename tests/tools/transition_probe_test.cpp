// The harness's transition probe on both sample games: where each effect begins, what it waits,
// and a frame of every type (mostly frame 20) as golden pictures.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "media/nimbra_board.h"
#include "tests/support/golden_image.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

struct Line {
  int64_t W;
  int Type;
  std::string Kind;
};

class TransitionProbeTest : public ::testing::TestWithParam<const char*> {
 protected:
  fs::path Game() const { return test::BinaryDir() / "sample-game" / GetParam(); }

  // Runs the probe with these extra harness arguments; the log's lines.
  std::vector<Line> Probe(const std::string& extra) {
    const fs::path dir = test::FreshTempDir(std::string("probe-") + GetParam());
    const fs::path log = dir / "probe.txt";
    const test::TToolRun run = test::RunCommand("'" + test::ToolPath("golvin-harness").string() + "' --game '" +
                                                    Game().string() + "' --edition " + GetParam() +
                                                    " --seed 3 --probe-transitions '" + log.string() + "' " + extra,
                                                dir);
    EXPECT_EQ(run.ExitCode, 0) << run.Err;
    std::ifstream in(log);
    std::vector<Line> lines;
    Line l;
    while (in >> l.W >> l.Type >> l.Kind) lines.push_back(l);
    return lines;
  }
};

// The frames an effect of this type waits, then the ten frames shown after an in.
int64_t Frames(const Line& line, bool firstOut) {
  const int t = line.Type;
  if (line.Kind == "out") {
    // Out of type 0 fades from 100 by 3 (34 frames), but the very first starts at the black of the
    // restart and runs no frame.
    if (t == 0) return firstOut ? 0 : 34;
    return t == 19 ? 0 : 41;
  }
  if (t == 19) return 10;
  if (t == 0 && line.Kind == "in-dark") return 34 + 10;
  return 41 + 10;  // in-lit type 0 is the cross-fade
}

TEST_P(TransitionProbeTest, EveryTypeOutAndInWithTheFramesItWaits) {
  ASSERT_TRUE(fs::exists(Game() / "GOLVIN.vdb")) << "build the sample-game target first";
  const std::vector<Line> lines = Probe("");
  ASSERT_EQ(lines.size(), 21u * 3 + 1);
  // The restart's 20 frames come first.
  EXPECT_EQ(lines[0].W, 20);
  const char* kinds[] = {"out", "in-dark", "in-lit"};
  for (size_t k = 0; k + 1 < lines.size(); ++k) {
    EXPECT_EQ(lines[k].Type, static_cast<int>(k / 3)) << k;
    EXPECT_EQ(lines[k].Kind, kinds[k % 3]) << k;
    EXPECT_EQ(lines[k + 1].W - lines[k].W, Frames(lines[k], k == 0)) << k;
  }
  EXPECT_EQ(lines.back().Kind, "flash");
  EXPECT_EQ(lines.back().Type, 0);
}

TEST_P(TransitionProbeTest, GoldenFramesOfEveryType) {
  ASSERT_TRUE(fs::exists(Game() / "GOLVIN.vdb")) << "build the sample-game target first";
  const std::vector<Line> lines = Probe("");
  ASSERT_EQ(lines.size(), 64u);
  // Frame 20 of each effect (type 19 has none: what follows it), and frame 5 of the flash. The
  // middle frames of types 1, 2 and 17 depend on every draw of the generator since start-up,
  // which other parts of the game make too: those show a frame that does not (1 and 2 their
  // last, 17 the one-pixel mosaic, out frame 0 and in frame 40); their pieces are tested with a
  // scripted generator in the scene tests.
  const auto pick = [](const Line& line) -> int64_t {
    if (line.Kind == "flash") return 5;
    if (line.Type == 19) return 1;
    if (line.Type == 1 || line.Type == 2) return 41;
    if (line.Type == 17) return line.Kind == "out" ? 1 : 41;
    return 21;
  };
  const fs::path dir = test::FreshTempDir(std::string("probe-snaps-") + GetParam());
  std::string snaps;
  std::vector<fs::path> files;
  for (size_t k = 0; k < lines.size(); ++k) {
    const int64_t frame = lines[k].W + pick(lines[k]);
    files.push_back(dir / ("snap" + std::to_string(k) + ".png"));
    snaps += " --snap " + std::to_string(frame) + "='" + files.back().string() + "'";
  }
  Probe(snaps);
  // Half size, types in rows of seven, each type's out, in-dark and in-lit one above the other.
  TNimbraBoard sheet;
  sheet.SetSize(160 * 7, 120 * 3 * 3 + 120);
  for (size_t k = 0; k < files.size(); ++k) {
    test::RgbImage image;
    ASSERT_TRUE(test::ReadPng(files[k], image)) << files[k];
    ASSERT_EQ(image.Width, 320);
    const int type = static_cast<int>(k / 3), kind = static_cast<int>(k % 3);
    const int x0 = k + 1 == files.size() ? 0 : type % 7 * 160;
    const int y0 = k + 1 == files.size() ? 120 * 9 : (type / 7 * 3 + kind) * 120;
    for (int y = 0; y < 120; ++y) {
      for (int x = 0; x < 160; ++x) {
        const uint8_t* p = &image.Pixels[static_cast<size_t>((2 * y * 320 + 2 * x) * 3)];
        sheet.ScanLine(y0 + y)[x0 + x] = static_cast<uint16_t>((p[0] >> 3) << 11 | (p[1] >> 2) << 5 | p[2] >> 3);
      }
    }
  }
  EXPECT_TRUE(test::MatchesGolden(sheet, std::string("tools/transition_probe_") + GetParam()));
}

INSTANTIATE_TEST_SUITE_P(Editions, TransitionProbeTest, ::testing::Values("newer", "older"));

}  // namespace
}  // namespace golvin
