/*
 * Keeps registry values as ini lines: a read parses the file and looks one value up, while a write
 * loads the whole file, changes one value and saves it again.
 */
#include "platform/registry.h"

#include <filesystem>

#include "platform/ini_file.h"
#include "platform/shell_folders.h"

namespace golvin {

std::string Registry::FilePath() const {
  return ConfigHome() + "/" + configSubdir_ + "/registry.ini";
}

std::string Registry::SectionName(std::string_view section) const {
  if (section.empty()) return key_;
  return key_ + "\\" + std::string(section);
}

std::string Registry::ReadString(std::string_view section, std::string_view name,
                                 std::string_view defaultValue) const {
  IniFile file(FilePath());
  return file.ReadString(SectionName(section), name, defaultValue);
}

void Registry::WriteString(std::string_view section, std::string_view name,
                           std::string_view value) {
  std::string path = FilePath();
  std::string failure = "Failed to set data for '" + std::string(name) + "'";
  std::error_code error;
  // The error is not checked here: without the folder, the Save below fails and raises.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
  IniFile file;
  // A failed load is accepted only when nothing is at the path. symlink_status does not follow
  // links, so a dangling link counts as existing and raises.
  if (!file.Load(path) && std::filesystem::exists(std::filesystem::symlink_status(path, error)))
    throw ERegistryError(failure);
  if (!file.WriteString(SectionName(section), name, value) || !file.Save(path))
    throw ERegistryError(failure);
}

}  // namespace golvin
