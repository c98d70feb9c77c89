/*
 * Works out where the program lives and turns asset names into paths on disk. ProgramPathFromArgv0
 * makes the invoked name absolute, and SetupGameFolder takes its folder, sets the shared
 * GameFolder and ExeFolder and points PackageRegistry at the edition's key. It has to run before
 * the settings, package and asset functions, which build their paths from that state.
 * FindAssetFile looks in the game folder first and then in the folder GetRuntimePackagePath gives,
 * leaving separators and letter case to the file name resolver.
 */
#include "data/game_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "data/file_name_resolver.h"
#include "platform/cp932.h"
#include "platform/ini_file.h"
#include "platform/shell_folders.h"

namespace golvin {

std::string GameFolder;
bool ExeReadOnly = false;
std::string GameFolderName;
Registry PackageRegistry(NewerEdition().RegistryKey, NewerEdition().ConfigSubdir);

const ExtensionList PictureExtensions{"bmp", "png", "xyz"};
const ExtensionList MusicExtensions{"mid", "wav", "mp3"};
const ExtensionList SoundExtensions{"wav"};
const ExtensionList MovieExtensions{"avi", "mpg"};

namespace {

std::string ExeFolder;

std::string CurrentFolder() {
  std::error_code error;
  std::string current = std::filesystem::current_path(error).string();
  return error ? std::string("/") : current;
}

bool IsExecutableFile(const std::string& path) {
  struct stat info;
  // Folders can pass the X_OK test too, so the regular-file check keeps a folder of the same name
  // on PATH from being taken.
  return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

}  // namespace

std::string ProgramPathFromArgv0(const std::string& argv0) {
  if (argv0.find('/') == std::string::npos && !argv0.empty()) {
    const char* pathVariable = std::getenv("PATH");
    std::string_view entries = pathVariable ? pathVariable : "";
    while (!entries.empty()) {
      size_t colon = entries.find(':');
      // An empty entry means the current folder.
      std::string entry = colon == 0 ? std::string(".") : std::string(entries.substr(0, colon));
      entries = colon == std::string_view::npos ? std::string_view() : entries.substr(colon + 1);
      // A native folder: a "\" at its end is part of its name, not a delimiter.
      std::string candidate = (std::filesystem::path(entry) / argv0).string();
      // The candidate holds a "/", so this call skips the search and only makes the path absolute
      // and normal.
      if (IsExecutableFile(candidate)) return ProgramPathFromArgv0(candidate);
    }
  }
  std::filesystem::path path(argv0);
  if (path.is_relative()) path = std::filesystem::path(CurrentFolder()) / path;
  return path.lexically_normal().string();
}

void SetupGameFolder(const std::string& exePath, const Edition& edition) {
  std::filesystem::path path(exePath);
  if (path.is_relative()) path = std::filesystem::path(CurrentFolder()) / path;
  // lexically_normal folds "." and ".." without looking at the disk, so links stay as they are.
  std::string folder = path.lexically_normal().parent_path().string();
  // /games/a/../b/play gives the folder /games/b and so /games/b/ here; the slash lets file names
  // be appended directly.
  ExeFolder = AddTrailingBackslash(folder);
  GameFolder = ExeFolder;
  PackageRegistry = Registry(edition.RegistryKey, edition.ConfigSubdir);
}

std::string GetExeFolder() { return ExeFolder; }

std::string AddTrailingBackslash(const std::string& path) {
  if (!path.empty()) {
    if (path.back() == '/') return path;
    if (path.back() == '\\') {
      // A "\" is a delimiter unless it is the trail byte of a double-byte character.
      size_t i = 0;
      while (i + 1 < path.size()) i += IsCp932LeadByte(static_cast<unsigned char>(path[i])) ? 2 : 1;
      // The walk ends on the last byte only if that byte is a character of its own. For "A\" i
      // stops at 1, the last index, and the path is returned; for the bytes 95 5C i jumps from 0
      // to 2 and a "/" is added.
      if (i == path.size() - 1) return path;
    }
  }
  return path + "/";
}

std::string GetTempFolder() {
  std::string folder = TempFolder();
  // An empty result must stay empty, because AddTrailingBackslash would turn it into "/", the root
  // folder.
  return folder.empty() ? folder : AddTrailingBackslash(folder);
}

std::string GetPersonalFolder() { return AddTrailingBackslash(DocumentsFolder()); }

std::string GetDesktopFolder() { return AddTrailingBackslash(DesktopFolder()); }

int32_t ClampInt(int32_t value, int32_t min, int32_t max) {
  if (value < min) return min;
  if (value > max) return max;
  return value;
}

bool IsLatinLetter(uint8_t byte) {
  return (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z');
}

std::string SettingsFilePath() { return ResolveGamePath(GameFolder + "GOLVIN.ini"); }

bool IsFullPackage() {
  IniFile settings(SettingsFilePath());
  return settings.ReadBool("GOLVIN", "FullPackageFlag", false);
}

std::string GetRuntimePackagePath() {
  std::string path = PackageRegistry.ReadString("", "RuntimePackagePath", "");
  if (path.empty()) {
    std::string beside = GetExeFolder() + "QAP";
    if (GameFolderExists(beside)) {
      path = ResolveGamePath(beside);
      // Saved without the trailing "/"; later calls then find the value and skip the folder check.
      SetRuntimePackagePath(path);
    }
  }
  if (!path.empty()) path = AddTrailingBackslash(path);
  return path;
}

void SetRuntimePackagePath(const std::string& path) {
  PackageRegistry.WriteString("", "RuntimePackagePath", path);
}

std::string FindAssetFile(const std::string& name, const std::string& folder,
                          const ExtensionList& extensions) {
  if (name.empty()) return std::string();
  std::string relative = folder + "\\" + name + ".";
  // The game folder is tried with every extension before the package, so a wav there wins over a
  // mid in the package.
  for (const auto& extension : extensions) {
    std::string found = ResolveGameFile(GameFolder + relative + extension);
    if (!found.empty()) return found;
  }
  // Read afresh: the package may have been set up while the game runs.
  std::string package = GetRuntimePackagePath();
  for (const auto& extension : extensions) {
    std::string found = ResolveGameFile(package + relative + extension);
    if (!found.empty()) return found;
  }
  return name;
}

bool IsRiffFile(const std::string& path) {
  std::string code;
  // A file shorter than four bytes yields fewer and fails the comparison.
  return ReadGameFile(path, code, 4) && code == "RIFF";
}

}  // namespace golvin
