/*
 * Tests how the game folder is derived from the program's path, how assets are searched for there
 * and then in a runtime package, and a few path helpers. SetupGameFolder changes process-wide
 * state (GameFolder, the program folder and PackageRegistry), so the fixture saves all three when
 * it is built and TearDown puts them back. The fixture tests run against a fresh temporary tree,
 * and a registry.ini below its configuration folder supplies the package path.
 */
#include "data/game_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "data/file_name_resolver.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

// A program folder (which is the game folder) and a package folder, with the registry stand-in in a
// configuration folder of the test's own.
class GameFolderTest : public ::testing::Test {
 protected:
  // The member initialisers have already saved the old globals by now, so SetupGameFolder may
  // overwrite them.
  void SetUp() override {
    ForgetGamePathListings();
    test::TouchFile(game_ / "GOLVIN", "#!");
    SetupGameFolder((game_ / "GOLVIN").string(), NewerEdition());
  }
  // The program folder is restored through SetupGameFolder, which also overwrites GameFolder and
  // PackageRegistry, so those two must be assigned after it. savedExeFolder_ is expected to end in
  // a slash already, hence the bare "GOLVIN".
  void TearDown() override {
    SetupGameFolder(savedExeFolder_ + "GOLVIN", NewerEdition());
    GameFolder = savedGameFolder_;
    PackageRegistry = savedRegistry_;
  }

  // Subfolder and section both come from the edition, so an entry written for one edition is not
  // found by the other. The path is stored without a trailing slash; GetRuntimePackagePath adds
  // it.
  void SetPackageInRegistry(const fs::path& package, const Edition& edition = NewerEdition()) {
    fs::create_directories(config_ / edition.ConfigSubdir);
    test::WriteFileBytes(config_ / edition.ConfigSubdir / "registry.ini",
                         std::string("[") + edition.RegistryKey + "]\nRuntimePackagePath=" +
                             package.string() + "\n");
  }

  // Declaration order matters from here on: the saved values must be read before SetUp changes
  // them, root_ must exist before the three paths built from it, and config_ before the
  // environment variable that points at it.
  std::string savedGameFolder_ = GameFolder;
  std::string savedExeFolder_ = GetExeFolder();
  Registry savedRegistry_ = PackageRegistry;
  fs::path root_ = test::FreshTempDir("game-folder");
  fs::path game_ = root_ / "game";
  fs::path package_ = root_ / "package";
  fs::path config_ = root_ / "config";
  test::ScopedEnv configEnv_{"XDG_CONFIG_HOME", config_.string()};
};

TEST_F(GameFolderTest, ProgramFolderIsTheGameFolder) {
  EXPECT_EQ(GameFolder, game_.string() + "/");
  EXPECT_EQ(GetExeFolder(), game_.string() + "/");
  // The path is relative to root_. "game/./sub/../GOLVIN" must come down to game/GOLVIN even
  // though no folder "sub" exists, so the dots have to be worked out on the text and not by
  // walking the disk.
  fs::path old = fs::current_path();
  fs::current_path(root_);
  SetupGameFolder("game/./sub/../GOLVIN", OlderEdition());
  fs::current_path(old);
  EXPECT_EQ(GameFolder, game_.string() + "/");
  EXPECT_EQ(PackageRegistry.Key(), "Software\\Tembral\\Sorelan");
}

TEST_F(GameFolderTest, ALinkToTheProgramMakesItsOwnFolderTheGameFolder) {
  fs::path installed = root_ / "install" / "bin" / "GOLVIN";
  test::TouchFile(installed, "#!");
  fs::permissions(installed, fs::perms::owner_all);
  fs::path linkGame = root_ / "linked game";
  fs::create_directories(linkGame);
  fs::create_symlink(installed, linkGame / "GOLVIN");

  // Following the link would give install/bin, where none of this game's files are.
  SetupGameFolder((linkGame / "GOLVIN").string(), NewerEdition());
  EXPECT_EQ(GameFolder, linkGame.string() + "/");

  // Started through $PATH, or by a relative name: still the link's folder.
  {
    // The first entry does not exist, so the search has to go on to the second one.
    test::ScopedEnv path("PATH", "/no/such/bin:" + linkGame.string());
    EXPECT_EQ(ProgramPathFromArgv0("GOLVIN"), (linkGame / "GOLVIN").string());
  }
  fs::path old = fs::current_path();
  fs::current_path(linkGame);
  std::string relative = ProgramPathFromArgv0("./GOLVIN");
  fs::current_path(old);
  EXPECT_EQ(relative, (linkGame / "GOLVIN").string());
}

// $PATH holds native folder names: one that ends in a backslash is still a folder to look in.
TEST_F(GameFolderTest, PathFolderEndingInABackslash) {
  // The folder's real name is "odd" plus one backslash, which Linux allows. AddTrailingBackslash
  // would take that as an ending delimiter and give "odd\GOLVIN", a single file name, so the $PATH
  // search must join with a slash of its own.
  fs::path odd = root_ / "odd\\";
  test::TouchFile(odd / "GOLVIN", "#!");
  fs::permissions(odd / "GOLVIN", fs::perms::owner_all);
  test::ScopedEnv path("PATH", odd.string());
  EXPECT_EQ(ProgramPathFromArgv0("GOLVIN"), (odd / "GOLVIN").string());
}

// The .png is made first, so neither creation order nor age can explain the .bmp winning.
TEST_F(GameFolderTest, ListOrderDecidesWithinAFolder) {
  test::TouchFile(game_ / "Picture" / "a.png");
  test::TouchFile(game_ / "Picture" / "a.bmp");
  EXPECT_EQ(FindAssetFile("a", "Picture", PictureExtensions),
            (game_ / "Picture" / "a.bmp").string());
}

// All extensions are tried in the game folder before the package is looked at, so x.mp3 here beats
// the package's x.mid whichever of the two extensions is listed first.
TEST_F(GameFolderTest, GameFolderBeforePackageForEveryExtension) {
  test::TouchFile(package_ / "Music" / "x.mid");
  test::TouchFile(game_ / "Music" / "x.mp3");
  SetPackageInRegistry(package_);
  EXPECT_EQ(FindAssetFile("x", "Music", MusicExtensions), (game_ / "Music" / "x.mp3").string());
}

TEST_F(GameFolderTest, PackageFoundThroughTheRegistry) {
  test::TouchFile(package_ / "ChipSet" / "World.png");
  EXPECT_EQ(FindAssetFile("world", "ChipSet", PictureExtensions), "world");
  SetPackageInRegistry(package_);
  EXPECT_EQ(GetRuntimePackagePath(), package_.string() + "/");
  // Read afresh on every look-up; the name is found in any letter case.
  EXPECT_EQ(FindAssetFile("world", "chipset", PictureExtensions),
            (package_ / "ChipSet" / "World.png").string());
  // The older edition reads its own key and finds nothing there.
  SetupGameFolder((game_ / "GOLVIN").string(), OlderEdition());
  EXPECT_EQ(GetRuntimePackagePath(), "");
  EXPECT_EQ(FindAssetFile("world", "ChipSet", PictureExtensions), "world");
  SetPackageInRegistry(package_, OlderEdition());
  EXPECT_EQ(FindAssetFile("world", "ChipSet", PictureExtensions),
            (package_ / "ChipSet" / "World.png").string());
}

TEST_F(GameFolderTest, QapFolderBesideTheProgramIsWrittenBack) {
  fs::create_directories(game_ / "QAP" / "Sound");
  test::TouchFile(game_ / "QAP" / "Sound" / "bell.wav");
  fs::path registryFile = config_ / "Quorvis/Mirelda/registry.ini";
  EXPECT_FALSE(fs::exists(registryFile));

  // With no registry entry, the look-up has a side effect: it stores the folder it found. The
  // stored value has no trailing slash, the returned one has.
  EXPECT_EQ(GetRuntimePackagePath(), (game_ / "QAP").string() + "/");
  EXPECT_EQ(PackageRegistry.ReadString("", "RuntimePackagePath", ""), (game_ / "QAP").string());
  EXPECT_TRUE(fs::exists(registryFile));
  // Later look-ups take it from the registry, even once the folder has moved away.
  fs::rename(game_ / "QAP", game_ / "moved");
  EXPECT_EQ(GetRuntimePackagePath(), (game_ / "QAP").string() + "/");
}

TEST_F(GameFolderTest, QapFolderInOtherLetterCase) {
  fs::create_directories(game_ / "qap" / "Sound");
  test::TouchFile(game_ / "qap" / "Sound" / "bell.wav");
  EXPECT_EQ(FindAssetFile("BELL", "SOUND", SoundExtensions),
            (game_ / "qap" / "Sound" / "bell.wav").string());
  // The name stored is the one on disk, "qap", not the spelling that was searched for.
  EXPECT_EQ(PackageRegistry.ReadString("", "RuntimePackagePath", ""), (game_ / "qap").string());
}

// A registry that can't be read counts as empty, so the first call gives "". The second one finds
// QAP and has to write, and only that write raises.
TEST_F(GameFolderTest, UnwritableRegistryRaisesOnlyWhenQapIsFound) {
  fs::create_directories(config_ / "Quorvis/Mirelda/registry.ini");  // a folder in the file's place
  EXPECT_EQ(GetRuntimePackagePath(), "");
  fs::create_directories(game_ / "QAP");
  EXPECT_THROW(GetRuntimePackagePath(), ERegistryError);
}

TEST_F(GameFolderTest, AssetNamesAreGameBytes) {
  test::TouchFile(game_ / "FaceSet" / "ソルジャー.png");     // "ソ" ends in the byte 0x5C
  test::TouchFile(game_ / "Battle" / "Fire" / "Blast.PNG");  // a name with its own folder
  // The letters W and [ are trail bytes (0x57 and 0x5B). They can follow a hex escape directly
  // because neither is a hex digit.
  EXPECT_EQ(FindAssetFile("\x83\x5C\x83\x8B\x83W\x83\x83\x81[", "FaceSet", PictureExtensions),
            (game_ / "FaceSet" / "ソルジャー.png").string());
  // Here the 0x5C follows a plain letter, so it does separate folder and name.
  EXPECT_EQ(FindAssetFile("FIRE\\blast", "battle", PictureExtensions),
            (game_ / "Battle" / "Fire" / "Blast.PNG").string());
}

TEST_F(GameFolderTest, MissingNamesGiveTheBareNameAndEmptyGivesEmpty) {
  SetPackageInRegistry(package_);
  EXPECT_EQ(FindAssetFile("nothing", "Picture", PictureExtensions), "nothing");
  EXPECT_EQ(FindAssetFile("", "Picture", PictureExtensions), "");
  // A folder of the asset's name is not a file.
  fs::create_directories(game_ / "Picture" / "dir.png");
  EXPECT_EQ(FindAssetFile("dir", "Picture", PictureExtensions), "dir");
}

// With neither a registry entry nor a QAP folder the package path is "". It must stay empty:
// AddTrailingBackslash would turn it into "/" and move the search to the root of the disk.
TEST_F(GameFolderTest, EmptyPackagePathIsRelativeToTheCurrentFolder) {
  fs::path old = fs::current_path();
  test::TouchFile(root_ / "cwd" / "Title" / "Logo.xyz");
  fs::current_path(root_ / "cwd");
  std::string found = FindAssetFile("logo", "Title", PictureExtensions);
  fs::current_path(old);
  EXPECT_EQ(found, "Title/Logo.xyz");
}

TEST_F(GameFolderTest, FullPackageFlagOfTheSettingsFile) {
  struct Case {
    const char* fileName;  // nullptr: no settings file
    std::string text;
    bool expected;
  } cases[] = {
      {nullptr, "", false},
      {"GOLVIN.ini", "", false},
      {"GOLVIN.ini", "[GOLVIN]\r\nFullPackageFlag=1\r\n", true},
      {"GOLVIN.ini", "[GOLVIN]\nFullPackageFlag=0\n", false},
      {"GOLVIN.ini", "[golvin]\nfullpackageflag=2\n", true},
      {"GOLVIN.ini", "[GOLVIN]\nFullPackageFlag=true\n", true},
      {"GOLVIN.ini", "[GOLVIN]\nFullPackageFlag=perhaps\n", false},
      {"GOLVIN.ini", "[Other]\nFullPackageFlag=1\n", false},
      {"golvin.INI", "[GOLVIN]\nFullPackageFlag=1\n", true},
      {"GOLVIN.ini", std::string("\x00\xFF[GOLVIN\x00]\n\xFE=\x01", 14), false},
  };
  for (const auto& c : cases) {
    // Settings files of the previous row go first. Otherwise a leftover GOLVIN.ini could answer
    // for the "golvin.INI" row or for the row without a file.
    for (const auto& entry : fs::directory_iterator(game_))
      if (entry.path().extension() == ".ini" || entry.path().extension() == ".INI")
        fs::remove(entry.path());
    if (c.fileName) test::TouchFile(game_ / c.fileName, c.text);
    EXPECT_EQ(IsFullPackage(), c.expected)
        << (c.fileName ? c.fileName : "(none)") << ": " << c.text;
  }
}

// Three bytes are too few for the four-letter tag, and a missing file or a folder gives false
// instead of an error.
TEST_F(GameFolderTest, RiffFiles) {
  test::TouchFile(game_ / "Sound" / "good.wav", "RIFF\x10\0\0\0WAVE");
  test::TouchFile(game_ / "Sound" / "short.wav", "RIF");
  test::TouchFile(game_ / "Sound" / "other.wav", "ID3\x04");
  EXPECT_TRUE(IsRiffFile(GameFolder + "Sound\\GOOD.wav"));
  EXPECT_FALSE(IsRiffFile(GameFolder + "Sound\\short.wav"));
  EXPECT_FALSE(IsRiffFile(GameFolder + "Sound\\other.wav"));
  EXPECT_FALSE(IsRiffFile(GameFolder + "Sound\\missing.wav"));
  EXPECT_FALSE(IsRiffFile(GameFolder + "Sound"));
}

// The delimiter added is a slash, but an existing backslash is kept. The path has to be read from
// its start: in 0x83 0x5C the second byte belongs to the character, while in "a", 0x83 0x5C, 0x5C
// the last byte stands alone and is a delimiter.
TEST(GameFolderHelpers, AddTrailingBackslash) {
  struct Case {
    std::string path, expected;
  } cases[] = {
      {"/game", "/game/"},
      {"/game/", "/game/"},
      {"C:\\game\\", "C:\\game\\"},
      {"\x83\x5C", "\x83\x5C/"},  // the 0x5C of "ソ" is no delimiter
      {"a\x83\x5C\\", "a\x83\x5C\\"},
      {"", "/"},
  };
  for (const auto& c : cases) EXPECT_EQ(AddTrailingBackslash(c.path), c.expected) << c.path;
}

// With min above max, min wins: both 5 and -5 between 10 and 0 give 10.
TEST(GameFolderHelpers, ClampIntAndLatinLetters) {
  struct Case {
    int32_t value, min, max, expected;
  } cases[] = {{5, 0, 10, 5}, {-1, 0, 10, 0}, {11, 0, 10, 10}, {5, 10, 0, 10}, {-5, 10, 0, 10}};
  for (const auto& c : cases) EXPECT_EQ(ClampInt(c.value, c.min, c.max), c.expected);
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would not end.
  for (int byte = 0; byte < 256; ++byte)
    EXPECT_EQ(IsLatinLetter(static_cast<uint8_t>(byte)),
              (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z'))
        << byte;
}

TEST(GameFolderHelpers, UserFoldersEndInASlash) {
  fs::path home = test::FreshTempDir("game-folder-home");
  fs::path tmp = test::FreshTempDir("game-folder-tmp");
  test::ScopedEnv homeEnv("HOME", home.string());
  test::ScopedEnv configEnv("XDG_CONFIG_HOME", std::nullopt);
  test::ScopedEnv tmpEnv("TMPDIR", tmp.string());
  fs::create_directories(home / "Desktop");
  EXPECT_EQ(GetPersonalFolder(), (home / "Desktop").string() + "/");
  EXPECT_EQ(GetDesktopFolder(), (home / "Desktop").string() + "/");
  // The user id in the name keeps users who share one temporary folder apart.
  EXPECT_EQ(GetTempFolder(), (tmp / ("golvin-" + std::to_string(getuid()))).string() + "/");
}

}  // namespace
}  // namespace golvin
