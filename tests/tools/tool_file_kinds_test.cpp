// Every tool given what is not a readable game file: a folder, a FIFO without a writer, a link to
// the endless zero device, a missing file and an empty file. Each says so and exits 1 at once. A
// tool that opened the FIFO the ordinary way would wait for a writer, and one that read the
// device to its end would never finish: the run is bounded by `timeout`, whose status 124 fails
// the case instead of hanging the suite.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "tests/support/minimal_game.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

struct TKind {
  const char* Name;
  void (*Make)(const fs::path& path);
  // What stderr says: the file-open text naming the path, or what the reader makes of no bytes.
  bool OpenError;
};

const TKind kKinds[] = {
    {"folder", [](const fs::path& p) { fs::create_directories(p); }, true},
    {"fifo", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }, true},
    {"zero device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); }, true},
    {"missing", [](const fs::path&) {}, true},
    {"empty", [](const fs::path& p) { test::WriteFileBytes(p, ""); }, false},
};

struct TTool {
  const char* Name;
  // The command line for the bad file at path, run in folder.
  std::string (*Command)(const fs::path& path, const fs::path& folder);
  const char* EmptyText;  // stderr for the empty file
};

std::string Quoted(const fs::path& p) { return "'" + p.string() + "'"; }

const TTool kTools[] = {
    {"inspect", [](const fs::path& p, const fs::path&) { return Quoted(test::ToolPath("golvin-inspect")) + " " + Quoted(p); },
     "ストリームからの読み込みエラー"},
    {"audio trace",
     [](const fs::path& p, const fs::path&) { return Quoted(test::ToolPath("golvin-audio")) + " trace " + Quoted(p); },
     "Invalid MIDI File"},
    {"audio render",
     [](const fs::path& p, const fs::path& folder) {
       return Quoted(test::ToolPath("golvin-audio")) + " render " + Quoted(p) + " " + Quoted(folder / "out.wav");
     },
     "cannot be played"},
    // The bad file stands in for the game's database, which the program loads at start-up.
    {"harness",
     [](const fs::path& p, const fs::path& folder) {
       return "env XDG_CONFIG_HOME=" + Quoted(folder) + " " + Quoted(test::ToolPath("golvin-harness")) + " --game " +
              Quoted(p.parent_path()) + " --frames 5";
     },
     "ストリームからの読み込みエラー"},
};

TEST(ToolFileKinds, EveryToolRefusesWhatIsNoRegularFileAndStopsAtOnce) {
  for (const TTool& tool : kTools) {
    for (const TKind& kind : kKinds) {
      SCOPED_TRACE(std::string(tool.Name) + ", " + kind.Name);
      const fs::path folder = test::FreshTempDir("tool-kinds");
      const fs::path game = folder / "game";
      fs::create_directories(game);
      test::WriteMinimalGame(game);
      test::WriteFileBytes(game / "GOLVIN.ini", "[GOLVIN]\nFullPackageFlag=1\n");
      const fs::path path = game / "GOLVIN.vdb";
      fs::remove(path);
      kind.Make(path);
      const test::TToolRun run = test::RunCommand("timeout 20 " + tool.Command(path, folder), folder);
      EXPECT_EQ(run.ExitCode, 1) << run.Err;
      const std::string says =
          kind.OpenError ? "ファイル " + path.string() + " は開けません" : std::string(tool.EmptyText);
      EXPECT_NE(run.Err.find(says), std::string::npos) << run.Err;
    }
  }
}

TEST(ToolFileKinds, HelpPrintsTheUsageAndExitsZero) {
  for (const char* tool : {"golvin-inspect", "golvin-audio", "golvin-harness"}) {
    SCOPED_TRACE(tool);
    const test::TToolRun run = test::RunCommand(Quoted(test::ToolPath(tool)) + " --help", test::FreshTempDir("tool-help"));
    EXPECT_EQ(run.ExitCode, 0);
    EXPECT_EQ(run.Out.rfind("usage: ", 0), 0u) << run.Out;
    EXPECT_TRUE(run.Err.empty()) << run.Err;
  }
}

}  // namespace
}  // namespace golvin
