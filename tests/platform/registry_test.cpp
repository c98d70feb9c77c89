/*
 * Checks the per-edition settings store, an INI file under the user's config folder that stands in
 * for registry keys. The registry key is the section name, a sub-key opens a separate section, and
 * each value is a name=value line. The tests write through WriteString or put raw bytes in the
 * file, then look at ReadString's answer or the file itself. Environment and file are both
 * consulted again on later calls, so changes made behind the object's back show up.
 */
#include "platform/registry.h"

#include <gtest/gtest.h>

#include <fstream>

#include "data/edition.h"
#include "tests/support/scoped_env.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace golvin {
namespace {

// Member order matters: dir_ must exist before config_ points XDG_CONFIG_HOME at it. Destruction
// runs the other way round, so the variable is restored before dir_ goes.
class RegistryTest : public ::testing::Test {
 protected:
  std::filesystem::path dir_ = test::FreshTempDir("registry");
  test::ScopedEnv config_{"XDG_CONFIG_HOME", dir_.string()};
  Registry newer_{NewerEdition().RegistryKey, NewerEdition().ConfigSubdir};
  Registry older_{OlderEdition().RegistryKey, OlderEdition().ConfigSubdir};
};

TEST_F(RegistryTest, LivesInTheEditionsConfigFolder) {
  EXPECT_EQ(newer_.FilePath(), (dir_ / "Quorvis/Mirelda/registry.ini").string());
  EXPECT_EQ(older_.FilePath(), (dir_ / "Tembral/Sorelan/registry.ini").string());
  test::ScopedEnv home("HOME", "/home/someone");
  test::ScopedEnv unset("XDG_CONFIG_HOME", std::nullopt);
  // The path follows the environment at the time of the call, though newer_ was built while
  // XDG_CONFIG_HOME was set.
  EXPECT_EQ(newer_.FilePath(), "/home/someone/.config/Quorvis/Mirelda/registry.ini");
  test::ScopedEnv relative("XDG_CONFIG_HOME", "relative/config");  // not absolute: ignored
  EXPECT_EQ(newer_.FilePath(), "/home/someone/.config/Quorvis/Mirelda/registry.ini");
}

TEST_F(RegistryTest, WritesTheKeysSectionAndReadsItBack) {
  EXPECT_EQ(newer_.ReadString("", "RuntimePackagePath", "none"), "none");
  newer_.WriteString("", "RuntimePackagePath", "/opt/package");
  EXPECT_EQ(test::ReadFileBytes(newer_.FilePath()),
            "[Software\\Quorvis\\Mirelda]\nRuntimePackagePath=/opt/package\n");
  // Value names are found without regard to case.
  EXPECT_EQ(newer_.ReadString("", "runtimepackagepath", ""), "/opt/package");
  // The other edition keeps its own file.
  EXPECT_EQ(older_.ReadString("", "RuntimePackagePath", "none"), "none");
  // Sub-keys are sections of their own.
  newer_.WriteString("Sub", "Value", "1");
  EXPECT_EQ(newer_.ReadString("Sub", "Value", ""), "1");
  EXPECT_EQ(newer_.ReadString("", "Value", "none"), "none");
}

TEST_F(RegistryTest, ReadsAfreshOnEveryCall) {
  newer_.WriteString("", "RuntimePackagePath", "/first");
  // A hand-edited file may differ in the section's case, have CRLF line ends and put spaces around
  // the value; none of that may reach the result.
  std::ofstream(newer_.FilePath(), std::ios::binary)
      << "[software\\quorvis\\mirelda]\r\nRuntimePackagePath = /edited by hand \r\n";
  EXPECT_EQ(newer_.ReadString("", "RuntimePackagePath", ""), "/edited by hand");
}

TEST_F(RegistryTest, GarbledOrEmptyFilesGiveTheDefault) {
  std::filesystem::create_directories(dir_ / "Quorvis/Mirelda");
  // The length 8 is given because the bytes start with a NUL, which would otherwise end the string
  // at once.
  for (std::string bytes : {std::string(""), std::string("\x00\x01[\xFF=\n=\n", 8),
                            std::string("RuntimePackagePath=/outside/any/section\n"),
                            std::string("[Software\\Tembral\\Sorelan]\nRuntimePackagePath=/x\n")}) {
    std::ofstream(newer_.FilePath(), std::ios::binary) << bytes;
    EXPECT_EQ(newer_.ReadString("", "RuntimePackagePath", "default"), "default");
  }
}

TEST_F(RegistryTest, AFailedWriteRaisesTheRegistryError) {
  // A folder where the file should be: neither read nor written over.
  std::filesystem::create_directories(dir_ / "Quorvis/Mirelda/registry.ini");
  EXPECT_THROW(newer_.WriteString("", "RuntimePackagePath", "/p"), ERegistryError);
  // Nothing blocks older_'s file, so here the value alone is the cause: a line break cannot be
  // held in a one-line entry.
  EXPECT_THROW(older_.WriteString("", "RuntimePackagePath", "line\nbreak"), ERegistryError);
}

}  // namespace
}  // namespace golvin
