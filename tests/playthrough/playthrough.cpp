/*
 * Runs the sample game in the harness program with scripted input and collects what it leaves
 * behind. A test fills in a TPlaythrough, and Run builds a private folder and a command line from
 * it. Snapshots, saves, the audio log and the trace all land in that folder, where the tests read
 * them afterwards. SnapMatchesGolden compares a snapshot with its stored picture, or replaces the
 * stored one on request.
 */
#include "tests/playthrough/playthrough.h"

#include <cstdlib>
#include <sstream>

#include "tests/support/golden_image.h"
#include "tests/support/test_paths.h"

namespace golvin::test {

namespace fs = std::filesystem;

namespace {

// Noon of a fixed day: save headers and the clock read it.
constexpr char kNow[] = "2026-03-14T12:00:00";
// Fixed so that random draws come out the same on every run; the golden pictures and expected
// frames rest on that.
constexpr int kSeed = 19;

// A newline at the end of the file adds no empty last line.
std::vector<std::string> Lines(const fs::path& path) {
  std::vector<std::string> lines;
  std::istringstream in(ReadFileBytes(path));
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

// Folder is set here, so AudioLog and Trace make sense only after Run.
TToolRun TPlaythrough::Run(const std::string& name) {
  Folder = FreshTempDir("playthrough-" + name);
  const fs::path game = Folder / "game";
  // A copy, so that the run's saves and settings never reach the built sample game.
  fs::copy(BinaryDir() / "sample-game" / Edition, game, fs::copy_options::recursive);
  // Written after the copy, so that a test's file replaces the sample game's file of the same
  // name.
  for (const auto& [name, bytes] : GameFiles) WriteFileBytes(game / name, bytes);
  fs::create_directories(Folder / "home");
  fs::create_directories(Folder / "config");
  // HOME and XDG_CONFIG_HOME point into the run's folder, which keeps the user's own settings out
  // of the result. The quotes hold paths with spaces together.
  std::string command = "HOME='" + (Folder / "home").string() + "' XDG_CONFIG_HOME='" +
                        (Folder / "config").string() + "' '" + ToolPath("golvin-harness").string() +
                        "' --game '" + game.string() + "' --edition " + Edition + " --seed " +
                        std::to_string(kSeed) + " --now " + kNow + " --audio-log '" +
                        (Folder / "audio.log").string() + "' --trace '" + (Folder / "trace.txt").string() + "'";
  if (!Script.empty()) command += " --input '" + (SourceDir() / "tests/playthrough" / Script).string() + "'";
  if (Frames > 0) command += " --frames " + std::to_string(Frames);
  // A snapshot is named after its golden picture: {1420, "elder_notice"} becomes --snap
  // 1420='.../elder_notice.png'. Save names below already carry their extension.
  for (const auto& [frame, golden] : Snaps) {
    command += " --snap " + std::to_string(frame) + "='" + (Folder / (golden + ".png")).string() + "'";
  }
  for (const auto& [frame, file] : SaveAt) {
    command += " --save-at " + std::to_string(frame) + "='" + (Folder / file).string() + "'";
  }
  // The -- separates these arguments from the harness's own options.
  if (!Arguments.empty()) {
    command += " --";
    for (const std::string& a : Arguments) command += " '" + a + "'";
  }
  return RunCommand(command, Folder);
}

std::vector<std::string> TPlaythrough::AudioLog() const { return Lines(Folder / "audio.log"); }
std::vector<std::string> TPlaythrough::Trace() const { return Lines(Folder / "trace.txt"); }

::testing::AssertionResult SnapMatchesGolden(const fs::path& snap, const std::string& golden) {
  const fs::path expected = SourceDir() / "tests/golden/playthrough" / (golden + ".png");
  const char* update = std::getenv("GOLVIN_UPDATE_GOLDEN");
  // Only the value 1 turns on updating. The snapshot then overwrites the golden picture and the
  // check passes without comparing anything.
  if (update && std::string(update) == "1") {
    fs::create_directories(expected.parent_path());
    fs::copy_file(snap, expected, fs::copy_options::overwrite_existing);
    return ::testing::AssertionSuccess();
  }
  RgbImage actual, wanted;
  if (!ReadPng(snap, actual)) return ::testing::AssertionFailure() << "no snapshot " << snap;
  if (!ReadPng(expected, wanted)) return ::testing::AssertionFailure() << "no golden " << expected;
  // The match is exact, with no tolerance: one differing pixel fails it.
  if (actual.Width != wanted.Width || actual.Height != wanted.Height || actual.Pixels != wanted.Pixels) {
    return ::testing::AssertionFailure() << snap << " differs from " << expected;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace golvin::test
