/*
 * Runs a built tool through the shell and hands back its exit code and both output streams.
 * RunInspect puts the command together; RunCommand sends the streams to two files in a folder and
 * reads them once the command has ended. The file names are fixed, so runs at the same time need
 * separate folders.
 */
#include "tests/support/tool_run.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "tests/support/test_paths.h"

namespace golvin::test {

std::filesystem::path ToolPath(const std::string& name) { return BinaryDir() / "tools" / name / name; }

std::string ReadFileBytes(const std::filesystem::path& path) {
  // A file that can't be opened reads as an empty string, with no error.
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

void TouchFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  WriteFileBytes(path, bytes);
}

TToolRun RunCommand(const std::string& command, const std::filesystem::path& folder) {
  const auto out = folder / "tool-out.txt";
  const auto err = folder / "tool-err.txt";
  // The quotes keep a folder name with spaces in one piece.
  const std::string line = command + " >'" + out.string() + "' 2>'" + err.string() + "'";
  const int status = std::system(line.c_str());
  TToolRun run;
  // -1 marks a run without a normal exit, such as a shell ended by a signal.
  run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  run.Out = ReadFileBytes(out);
  run.Err = ReadFileBytes(err);
  return run;
}

TToolRun RunInspect(const std::filesystem::path& file, const std::string& edition,
                    const std::filesystem::path& folder) {
  const auto tool = ToolPath("golvin-inspect");
  // A missing tool fails the test but doesn't stop it; the command still runs.
  EXPECT_TRUE(std::filesystem::exists(tool)) << "build golvin-inspect first";
  std::string command = "'" + tool.string() + "' ";
  if (!edition.empty()) command += "--edition " + edition + " ";
  // Without a folder, the output files land beside the inspected file.
  return RunCommand(command + "'" + file.string() + "'", folder.empty() ? file.parent_path() : folder);
}

}  // namespace golvin::test
