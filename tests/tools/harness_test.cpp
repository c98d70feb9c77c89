// The harness as outside checks use it: its command line, exit codes, stderr and snapshots.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/minimal_game.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

class HarnessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = test::FreshTempDir("harness");
    std::filesystem::create_directories(dir_ / "game");
    std::filesystem::create_directories(dir_ / "bare");
    std::filesystem::create_directories(dir_ / "config");
    test::WriteFileBytes(dir_ / "game" / "GOLVIN.ini", "[GOLVIN]\nFullPackageFlag=1\n");
    test::WriteMinimalGame(dir_ / "game");  // the form loads it at start-up
  }

  // Runs the harness with these arguments (shell words) in the test's folder; returns the exit
  // status.
  int Run(const std::string& arguments) {
    run_ = test::RunCommand("cd '" + dir_.string() + "' && XDG_CONFIG_HOME='" + (dir_ / "config").string() +
                                "' '" + test::ToolPath("golvin-harness").string() + "' " + arguments,
                            dir_);
    return run_.ExitCode;
  }
  const std::string& Stderr() const { return run_.Err; }
  void Write(const std::string& name, const std::string& text) { test::WriteFileBytes(dir_ / name, text); }

  std::filesystem::path dir_;
  test::TToolRun run_;
};

TEST_F(HarnessTest, BadUsageExitsTwo) {
  Write("bad.txt", "10 Zap down\n");
  const char* cases[] = {
      "",
      "--frames 10",
      "--game",
      "--game game --frames x",
      "--game game --frames -1",
      "--game game --edition middle",
      "--game game --seed -3",
      "--game game --seed 4294967296",
      "--game game --snap 5",
      "--game game --snap x=a.png",
      "--game game --snap 5=",
      "--game game --save-at 5",
      "--game game --save-at x=a.vsd",
      "--game game --now 2024-13-01T00:00:00",
      "--game game --now 2023-02-29T00:00:00",
      "--game game --now 2024-01-01T24:00:00",
      "--game game --now 2024-01-01",
      "--game game --fast",
      "--game game -- 1 2 3 4 5 6 7 8",
      "--game missing",
      "--game game --input none.txt",
      "--game game --input bad.txt",
  };
  for (const char* args : cases) {
    EXPECT_EQ(Run(args), 2) << args;
    EXPECT_FALSE(Stderr().empty()) << args;
  }
  Run("--game game --input bad.txt");
  EXPECT_NE(Stderr().find("input line 1: unknown key \"Zap\""), std::string::npos) << Stderr();
}

TEST_F(HarnessTest, AGameWithoutPackageShowsTheEditionsTextAndExitsOne) {
  EXPECT_EQ(Run("--game bare --frames 5"), 1);
  EXPECT_NE(Stderr().find("Mirelda: Mireldaのランタイムパッケージがセットアップされていません。"),
            std::string::npos)
      << Stderr();
  EXPECT_EQ(Run("--game bare --edition older"), 1);
  EXPECT_NE(Stderr().find("Sorelan: Sorelanのランタイムパッケージがセットアップされていません。"),
            std::string::npos)
      << Stderr();
}

TEST_F(HarnessTest, AnErrorThatReachesTheHandlerExitsOneWithItsText) {
  EXPECT_EQ(Run("--game game --frames 100 -- BattleTest"), 1);
  EXPECT_NE(Stderr().find("無効な敵グループが指定されました。"), std::string::npos) << Stderr();
}

TEST_F(HarnessTest, RunsTheFramesAndWritesSnapshots) {
  Write("keys.txt", "# nothing the empty loop reacts to\n3-5 Return\n7 JoyAxisX=0 down\n");
  ASSERT_EQ(Run("--game game --edition older --frames 30 --seed 7 --now 2024-05-06T07:08:09 "
                "--input keys.txt --snap 25=a.png --snap 25=b.png --snap 99=never.png "
                "--audio-log audio.txt -- TestPlay HideTitle Window"),
            0)
      << Stderr();
  EXPECT_NE(Stderr().find("frame 99 was not reached"), std::string::npos) << Stderr();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "never.png"));
  for (const char* name : {"a.png", "b.png"}) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, (dir_ / name).c_str())) << name;
    EXPECT_EQ(image.width, 320u);
    EXPECT_EQ(image.height, 240u);
    EXPECT_EQ(image.format, static_cast<png_uint_32>(PNG_FORMAT_RGB));
    std::vector<png_byte> pixels(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
    // The restart's black board, unchanged by an empty scene table.
    EXPECT_TRUE(std::all_of(pixels.begin(), pixels.end(), [](png_byte b) { return b == 0; }));
  }
  // The audio log: one operation a line, each led by its frame, from the start-up at frame 0
  // to the close after frame 30.
  std::istringstream audio(test::ReadFileBytes(dir_ / "audio.txt"));
  std::vector<int64_t> frames;
  for (std::string line; std::getline(audio, line);) {
    size_t end = 0;
    frames.push_back(std::stoll(line, &end));
    EXPECT_TRUE(end < line.size() && line[end] == ' ' && end + 1 < line.size()) << line;
  }
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(frames.front(), 0);
  EXPECT_EQ(frames.back(), 30);
  EXPECT_TRUE(std::is_sorted(frames.begin(), frames.end()));
}

TEST_F(HarnessTest, TheTraceHoldsTheScenesOfTheRun) {
  // No scene runs yet, so the title scene stays: one scene line, at the first pass, after the
  // restart's 20 frame waits.
  ASSERT_EQ(Run("--game game --frames 30 --trace trace.txt"), 0) << Stderr();
  EXPECT_EQ(test::ReadFileBytes(dir_ / "trace.txt"), "20 scene 6\n");
  EXPECT_EQ(Run("--game game --frames 1 --trace no/such/dir/trace.txt"), 2);
}

}  // namespace
}  // namespace golvin

namespace golvin {
namespace {

// Saves taken along a run of the sample game change nothing in it: the snapshots and the audio
// log are the same as without them.
TEST_F(HarnessTest, SaveAtWritesTheGameStateAndChangesNothing) {
  const std::filesystem::path sample = test::BinaryDir() / "sample-game" / "newer";
  ASSERT_TRUE(std::filesystem::exists(sample / "GOLVIN.vdb")) << "build the sample-game target first";
  std::filesystem::copy(sample, dir_ / "sample", std::filesystem::copy_options::recursive);
  const std::string common = "--game sample --frames 120 --seed 3 --now 2024-05-06T07:08:09 --snap 60=";
  ASSERT_EQ(Run(common + "plain.png --audio-log plain.txt"), 0) << Stderr();
  ASSERT_EQ(Run(common + "saved.png --audio-log saved.txt --save-at 1=one.vsd --save-at 60=a.vsd "
                "--save-at 60=b.vsd --save-at 500=never.vsd --save-at 0=zero.vsd"),
            0)
      << Stderr();
  EXPECT_EQ(test::ReadFileBytes(dir_ / "plain.png"), test::ReadFileBytes(dir_ / "saved.png"));
  EXPECT_EQ(test::ReadFileBytes(dir_ / "plain.txt"), test::ReadFileBytes(dir_ / "saved.txt"));
  EXPECT_NE(Stderr().find("frame 500 was not reached"), std::string::npos) << Stderr();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "never.vsd"));
  EXPECT_NE(Stderr().find("frame 0 was not reached"), std::string::npos) << Stderr();
  EXPECT_FALSE(std::filesystem::exists(dir_ / "zero.vsd"));
  // Two saves of one frame are alike; the file starts with the signature and section 100.
  const std::string a = test::ReadFileBytes(dir_ / "a.vsd");
  EXPECT_EQ(a, test::ReadFileBytes(dir_ / "b.vsd"));
  EXPECT_EQ(a.substr(0, 13), std::string("\x0bVyrSaveData\x64", 13));
  EXPECT_TRUE(std::filesystem::exists(dir_ / "one.vsd"));
  // The game's own slots are left alone.
  EXPECT_FALSE(std::filesystem::exists(dir_ / "sample" / "Save01.vsd"));
  // A file that cannot be written: exit 2.
  EXPECT_EQ(Run("--game sample --frames 5 --save-at 2=missing/folder/x.vsd"), 2);
  EXPECT_NE(Stderr().find("cannot write missing/folder/x.vsd"), std::string::npos) << Stderr();
}

}  // namespace
}  // namespace golvin
