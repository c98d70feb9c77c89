#include "data/file_name_resolver.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

class ResolverTest : public ::testing::Test {
 protected:
  void SetUp() override { ForgetGamePathListings(); }
  // A game folder whose own path holds a non-ASCII (UTF-8) name, as folders on Linux do.
  fs::path root_ = test::FreshTempDir("resolver") / "ゲーム";
  std::string game_ = root_.string() + "/";
};

TEST_F(ResolverTest, MatchesCp932NamesBackslashesAndLetterCase) {
  // "ソ" is 0x83 0x5C in CP932: its trail byte is a backslash and must not split the name.
  test::TouchFile(root_ / "Picture" / "ソード.png");
  test::TouchFile(root_ / "CharSet" / "Hero.XYZ");
  test::TouchFile(root_ / "Music" / "表" / "Theme.mid");  // "表" is 0x95 0x5C
  test::TouchFile(root_ / "plain.txt");
  struct Case {
    std::string name;  // game bytes after the game folder
    fs::path expected;
  } cases[] = {
      {"Picture\\\x83\x5C\x81[\x83h.png", root_ / "Picture" / "ソード.png"},
      {"picture\\\x83\x5C\x81[\x83h.PNG", root_ / "Picture" / "ソード.png"},
      {"PICTURE/\x83\x5C\x81[\x83h.png", root_ / "Picture" / "ソード.png"},
      {"charset\\hero.xyz", root_ / "CharSet" / "Hero.XYZ"},
      {"CharSet\\\\.\\Hero.XYZ", root_ / "CharSet" / "Hero.XYZ"},
      {"MUSIC\\\x95\x5C\\theme.MID", root_ / "Music" / "表" / "Theme.mid"},
      {"plain.txt", root_ / "plain.txt"},
      {"PLAIN.TXT", root_ / "plain.txt"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ResolveGamePath(game_ + c.name), c.expected.string()) << c.name;
    EXPECT_TRUE(GameFileExists(game_ + c.name)) << c.name;
    EXPECT_EQ(ResolveGameFile(game_ + c.name), c.expected.string()) << c.name;
  }
  EXPECT_EQ(ResolveGameFile(game_ + "picture"), "");
  EXPECT_EQ(ResolveGameFile(game_ + "picture\none.png"), "");
  EXPECT_TRUE(GameFolderExists(game_ + "picture"));
  EXPECT_FALSE(GameFileExists(game_ + "picture"));
  EXPECT_FALSE(GameFolderExists(game_ + "plain.txt"));
}

TEST_F(ResolverTest, MissingNamesComeBackAsTheyAre) {
  test::TouchFile(root_ / "Picture" / "a.png");
  const std::string names[] = {"Picture\\b.png",
                               "Nowhere\\a.png",
                               "Picture\\a.png\\deeper",
                               "Picture\\\x83",
                               "\xFF\xFE\\a.png",
                               std::string("Pic\0ture", 8),
                               std::string("Picture\\a.png\0", 14)};
  for (const std::string& name : names) {
    EXPECT_EQ(ResolveGamePath(game_ + name), game_ + name);
    EXPECT_FALSE(GameFileExists(game_ + name));
  }
  EXPECT_EQ(ResolveGamePath(""), "");
}

TEST_F(ResolverTest, AnExactNameWinsOverOneInAnotherCase) {
  test::TouchFile(root_ / "Sound" / "hit.wav", "lower");
  test::TouchFile(root_ / "Sound" / "HIT.wav", "upper");
  test::TouchFile(root_ / "Sound" / "Hit.WAV", "mixed");
  EXPECT_EQ(ResolveGamePath(game_ + "Sound\\HIT.wav"), (root_ / "Sound" / "HIT.wav").string());
  EXPECT_EQ(ResolveGamePath(game_ + "Sound\\hit.wav"), (root_ / "Sound" / "hit.wav").string());
  // No exact match: the first of the others in byte order, every time.
  EXPECT_EQ(ResolveGamePath(game_ + "sound\\hIT.wAV"), (root_ / "Sound" / "HIT.wav").string());
}

TEST_F(ResolverTest, FindsNamesStoredAsRawCp932Bytes) {
  // A file unpacked without converting its name keeps the CP932 bytes.
  std::string raw = "\x83\x5C\x81[\x83h.png";
  test::TouchFile(fs::path(game_ + "Picture/" + raw));
  EXPECT_EQ(ResolveGamePath(game_ + "Picture\\" + raw), game_ + "Picture/" + raw);
  EXPECT_EQ(ResolveGamePath(game_ + "picture\\\x83\x5C\x81[\x83h.PNG"), game_ + "Picture/" + raw);
}

TEST_F(ResolverTest, SeesFilesMadeAfterTheFirstLookUp) {
  test::TouchFile(root_ / "Save" / "one.dat");
  EXPECT_EQ(ResolveGamePath(game_ + "SAVE\\TWO.DAT"), game_ + "SAVE\\TWO.DAT");
  test::TouchFile(root_ / "Save" / "two.dat");
  EXPECT_EQ(ResolveGamePath(game_ + "SAVE\\TWO.DAT"), (root_ / "Save" / "two.dat").string());
  fs::remove(root_ / "Save" / "two.dat");
  EXPECT_FALSE(GameFileExists(game_ + "SAVE\\TWO.DAT"));
}

TEST_F(ResolverTest, ResolvesRelativeToTheCurrentFolder) {
  test::TouchFile(root_ / "Movie" / "Intro.avi");
  fs::path old = fs::current_path();
  fs::current_path(root_);
  std::string resolved = ResolveGamePath("movie\\intro.AVI");
  fs::current_path(old);
  EXPECT_EQ(resolved, "Movie/Intro.avi");
}

TEST_F(ResolverTest, ReadsThroughTheResolverOnlyRegularFiles) {
  test::TouchFile(root_ / "System" / "Skin.bmp", "BM..");
  std::string bytes;
  ASSERT_TRUE(ReadGameFile(game_ + "system\\SKIN.bmp", bytes));
  EXPECT_EQ(bytes, "BM..");
  ASSERT_TRUE(ReadGameFile(game_ + "system\\SKIN.bmp", bytes, 2));
  EXPECT_EQ(bytes, "BM");
  // A folder, a FIFO without a writer and an endless device are refused at once, like a missing
  // file; the FIFO would block an ordinary open and the device would read without end.
  ASSERT_EQ(mkfifo((root_ / "System" / "Pipe.bmp").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", root_ / "System" / "Zero.bmp");
  for (const char* name : {"none.bmp", "PIPE.bmp", "zero.bmp"})
    EXPECT_FALSE(ReadGameFile(game_ + "system\\" + name, bytes)) << name;
  EXPECT_FALSE(ReadGameFile(game_ + "SYSTEM", bytes));
}

}  // namespace
}  // namespace golvin
