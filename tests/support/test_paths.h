#pragma once
#include <filesystem>
#include <string>

namespace golvin::test {

std::filesystem::path SourceDir();
std::filesystem::path BinaryDir();
// A fresh empty folder for one test, under the build tree; removed and made anew on every call.
std::filesystem::path FreshTempDir(const std::string& name);

}  // namespace golvin::test
