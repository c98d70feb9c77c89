#include "tests/support/test_paths.h"

#include <unistd.h>

namespace golvin::test {

std::filesystem::path SourceDir() { return GOLVIN_SOURCE_DIR; }
std::filesystem::path BinaryDir() { return GOLVIN_BINARY_DIR; }

std::filesystem::path FreshTempDir(const std::string& name) {
  // The process id keeps parallel test processes apart.
  auto dir = BinaryDir() / "test-tmp" / (name + "-" + std::to_string(getpid()));
  std::filesystem::remove_all(dir);
  std::filesystem::create_directories(dir);
  return dir;
}

}  // namespace golvin::test
