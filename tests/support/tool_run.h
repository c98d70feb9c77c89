#pragma once
// Runs the project's command-line tools from tests, as a user's shell would.
#include <filesystem>
#include <string>

namespace golvin::test {

struct TToolRun {
  int ExitCode = -1;
  std::string Out;
  std::string Err;
};

// build/tools/NAME/NAME.
std::filesystem::path ToolPath(const std::string& name);
// Runs a shell command with its output and errors captured through files in folder.
TToolRun RunCommand(const std::string& command, const std::filesystem::path& folder);
// golvin-inspect [--edition EDITION] FILE, its output captured in folder (empty: beside the file).
TToolRun RunInspect(const std::filesystem::path& file, const std::string& edition = "",
                    const std::filesystem::path& folder = {});
std::string ReadFileBytes(const std::filesystem::path& path);
// Raises std::runtime_error when the file cannot be written.
void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes);
// A file with its folders made first, for trees of game files.
void TouchFile(const std::filesystem::path& path, const std::string& bytes = "x");

}  // namespace golvin::test
