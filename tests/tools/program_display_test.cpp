// The real program started where no display can be reached: it must end with the display error
// instead of running on unseen.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tests/support/minimal_game.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

TEST(ProgramDisplayTest, WithoutADisplayTheProgramEndsWithTheDisplayError) {
  // A console with a graphics device is a display SDL can open; this check is for the rest.
  if (std::filesystem::exists("/dev/dri")) GTEST_SKIP() << "a graphics device is present";
  struct Case {
    const char* folder;
    const Edition& edition;
  } cases[] = {{"newer", NewerEdition()}, {"older", OlderEdition()}};
  for (const auto& c : cases) {
    const auto dir = test::FreshTempDir(std::string("program-display-") + c.folder);
    const auto game = dir / "game";
    std::filesystem::create_directories(game);
    std::filesystem::create_directories(dir / "config");
    std::ofstream(game / "GOLVIN.ini") << "[GOLVIN]\nFullPackageFlag=1\n";
    test::WriteMinimalGame(game, c.edition);
    std::filesystem::create_symlink(test::BinaryDir() / c.folder / "GOLVIN", game / "GOLVIN");
    // The time limit only keeps a wrong program from hanging the suite.
    const auto run = test::RunCommand(
        "cd '" + game.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER " +
            "SDL_AUDIODRIVER=dummy XDG_CONFIG_HOME='" + (dir / "config").string() +
            "' timeout 60 ./GOLVIN '' '' Window",
        dir);
    EXPECT_EQ(run.ExitCode, 1) << c.folder << ": " << run.Err;
    EXPECT_NE(run.Err.find("GOLVIN: DirectDraw Error"), std::string::npos) << c.folder << ": " << run.Err;
  }
}

}  // namespace
}  // namespace golvin
