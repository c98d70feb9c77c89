/*
 * Checks how the documents, desktop, config and temp folders are found from environment variables,
 * user-dirs.dirs and what exists on disk. Each lookup has fallbacks, and the tests reach them by
 * creating folders or changing variables between calls. ScopedEnv objects confine those changes to
 * a test, and the home folder is a fresh temporary one. TempFolder also creates its folder, and
 * once it has had to choose a substitute it keeps to it.
 */
#include "platform/shell_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

namespace fs = std::filesystem;

// With XDG_CONFIG_HOME unset, the config folder is .config under home_, which is where
// WriteUserDirs puts its file. home_ is declared first because homeEnv_ needs its path.
class ShellFoldersTest : public ::testing::Test {
 protected:
  fs::path home_ = test::FreshTempDir("shell-home");
  test::ScopedEnv homeEnv_{"HOME", home_.string()};
  test::ScopedEnv configEnv_{"XDG_CONFIG_HOME", std::nullopt};

  void WriteUserDirs(const std::string& text) {
    fs::create_directories(home_ / ".config");
    std::ofstream(home_ / ".config/user-dirs.dirs", std::ios::binary) << text;
  }
};

// Each step adds a better candidate while the earlier ones stay in place, so the result shows the
// ranking: the folder named in user-dirs.dirs, then Documents, then Desktop, then home.
TEST_F(ShellFoldersTest, DocumentsFallBackStepByStep) {
  EXPECT_EQ(DocumentsFolder(), home_.string());  // nothing there: the home folder
  fs::create_directory(home_ / "Desktop");
  EXPECT_EQ(DocumentsFolder(), (home_ / "Desktop").string());
  fs::create_directory(home_ / "Documents");
  EXPECT_EQ(DocumentsFolder(), (home_ / "Documents").string());
  fs::create_directories(home_ / "Mes documents");
  WriteUserDirs(
      "# written by the desktop\n"
      "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
      "XDG_DOCUMENTS_DIR=\"$HOME/Mes documents\"\n");
  EXPECT_EQ(DocumentsFolder(), (home_ / "Mes documents").string());
  // A named folder that does not exist is passed over.
  WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Gone\"\n");
  EXPECT_EQ(DocumentsFolder(), (home_ / "Documents").string());
}

TEST_F(ShellFoldersTest, UserDirsAreReadFromXdgConfigHome) {
  fs::path config = test::FreshTempDir("shell-config");
  fs::path absolute = test::FreshTempDir("shell-docs");
  // The file sits directly in XDG_CONFIG_HOME, with no .config in between, and may name an
  // absolute path without $HOME.
  std::ofstream(config / "user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"" << absolute.string() << "\"\n";
  test::ScopedEnv configEnv("XDG_CONFIG_HOME", config.string());
  EXPECT_EQ(DocumentsFolder(), absolute.string());
  EXPECT_EQ(ConfigHome(), config.string());
}

TEST_F(ShellFoldersTest, GarbledUserDirsAreIgnored) {
  fs::create_directory(home_ / "Desktop");
  // Refused are a relative path, a line with no value and a longer name that merely begins with
  // the right one. Documents then falls back to Desktop, the only candidate present.
  for (const char* text : {"XDG_DOCUMENTS_DIR=relative/path\n", "XDG_DOCUMENTS_DIR\n",
                           "XDG_DOCUMENTS_DIRX=\"$HOME\"\n", "\xFF\xFE\x00\x01\n", ""}) {
    WriteUserDirs(text);
    EXPECT_EQ(DocumentsFolder(), (home_ / "Desktop").string()) << text;
    EXPECT_EQ(DesktopFolder(), (home_ / "Desktop").string()) << text;
  }
}

TEST_F(ShellFoldersTest, TempFolderIsPrivateAndNeverALink) {
  fs::path tmp = test::FreshTempDir("shell-tmp");
  test::ScopedEnv tmpEnv("TMPDIR", tmp.string());
  // The user's number in the name keeps users who share a temp folder apart.
  std::string expected = (tmp / ("golvin-" + std::to_string(getuid()))).string();
  EXPECT_EQ(TempFolder(), expected);
  struct stat info;
  // lstat describes the entry itself, where stat would follow a link and report its target.
  ASSERT_EQ(lstat(expected.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(TempFolder(), expected);  // the same folder next time

  // Someone put a link where the folder would be: a fresh folder of our own instead.
  fs::path elsewhere = test::FreshTempDir("shell-elsewhere");
  // The name has to be free before the link can be made; remove succeeds on the folder because it
  // is empty.
  fs::remove(expected);
  fs::create_directory_symlink(elsewhere, expected);
  std::string fresh = TempFolder();
  ASSERT_FALSE(fresh.empty());
  EXPECT_NE(fresh, expected);
  EXPECT_EQ(fs::path(fresh).parent_path(), tmp);
  ASSERT_EQ(lstat(fresh.c_str(), &info), 0);
  EXPECT_TRUE(S_ISDIR(info.st_mode));
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  EXPECT_EQ(TempFolder(), fresh);  // kept for the run

  // An open folder of that name is not taken either.
  fs::remove(expected);
  fs::create_directory(expected);
  // chmod sets the mode outright, since the one given at creation is cut down by the umask.
  chmod(expected.c_str(), 0777);
  EXPECT_NE(TempFolder(), expected);
}

// A relative TMPDIR and one that does not exist are both passed over for /tmp.
TEST_F(ShellFoldersTest, RelativeOrMissingTmpdirMeansSystemTemp) {
  for (const char* value : {"relative", "/no/such/folder/anywhere"}) {
    test::ScopedEnv tmpEnv("TMPDIR", value);
    std::string folder = TempFolder();
    EXPECT_EQ(fs::path(folder).parent_path(), "/tmp") << value;
  }
}

}  // namespace
}  // namespace golvin
