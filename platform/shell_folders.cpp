#include "platform/shell_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <mutex>
#include <string_view>
#include <vector>

namespace golvin {
namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

bool IsFolder(const std::string& path) {
  struct stat info;
  return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string WithoutTrailingSlash(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

// The value of NAME in user-dirs.dirs: a shell-quoted "$HOME/..." or absolute path. Empty when the
// file or the line is missing or the value is neither.
std::string UserDir(std::string_view name) {
  std::ifstream stream(ConfigHome() + "/user-dirs.dirs", std::ios::binary);
  std::string line;
  // A real file is a few hundred bytes; lines past these are not read.
  for (int count = 0; count < 1000 && std::getline(stream, line); ++count) {
    if (line.size() > 4096) continue;
    size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, name.size(), name) != 0) continue;
    size_t equals = start + name.size();
    if (equals >= line.size() || line[equals] != '=') continue;
    std::string_view raw = std::string_view(line).substr(equals + 1);
    while (!raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r'))
      raw.remove_suffix(1);
    if (raw.size() >= 2 && raw.front() == '"' && raw.back() == '"')
      raw = raw.substr(1, raw.size() - 2);
    std::string value;
    for (size_t i = 0; i < raw.size(); ++i) {
      if (raw[i] == '\\' && i + 1 < raw.size()) ++i;
      value += raw[i];
    }
    if (value == "$HOME" || value.rfind("$HOME/", 0) == 0) return HomeFolder() + value.substr(5);
    if (!value.empty() && value[0] == '/') return value;
    return std::string();
  }
  return std::string();
}

// The folder NAME of user-dirs.dirs, else ~/usualName, whichever is a folder first; empty when
// neither is.
std::string UserFolder(std::string_view name, const char* usualName) {
  std::string folder = UserDir(name);
  if (IsFolder(folder)) return WithoutTrailingSlash(folder);
  folder = HomeFolder() + "/" + usualName;
  return IsFolder(folder) ? folder : std::string();
}

// A folder of ours that nobody else can write into, and not a link.
bool IsPrivateFolder(const std::string& path) {
  struct stat info;
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
         (info.st_mode & 077) == 0;
}

}  // namespace

std::string HomeFolder() {
  std::string home = Environment("HOME");
  if (home.empty()) {
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 && size < (1 << 20) ? static_cast<size_t>(size) : 16384);
    struct passwd entry;
    struct passwd* result = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &result) == 0 && result &&
        result->pw_dir)
      home = result->pw_dir;
  }
  if (home.empty()) return "/";
  return WithoutTrailingSlash(home);
}

std::string ConfigHome() {
  std::string config = Environment("XDG_CONFIG_HOME");
  if (!config.empty() && config[0] == '/') return WithoutTrailingSlash(config);
  return HomeFolder() + "/.config";
}

std::string DesktopFolder() {
  std::string desktop = UserFolder("XDG_DESKTOP_DIR", "Desktop");
  return desktop.empty() ? HomeFolder() : desktop;
}

std::string DocumentsFolder() {
  std::string documents = UserFolder("XDG_DOCUMENTS_DIR", "Documents");
  return documents.empty() ? DesktopFolder() : documents;
}

std::string TempFolder() {
  std::string base = Environment("TMPDIR");
  if (base.empty() || base[0] != '/' || !IsFolder(base)) base = "/tmp";
  base = WithoutTrailingSlash(base);
  std::string folder = base + "/golvin-" + std::to_string(getuid());
  mkdir(folder.c_str(), 0700);
  if (IsPrivateFolder(folder)) return folder;

  // The usual name is taken: one fresh folder per run, made anew only when it is gone.
  static std::mutex lock;
  static std::string fresh;
  std::lock_guard<std::mutex> guard(lock);
  if (!fresh.empty() && fresh.rfind(base + "/", 0) == 0 && IsPrivateFolder(fresh)) return fresh;
  std::string pattern = folder + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (mkdtemp(name.data()) == nullptr) return std::string();
  fresh = name.data();
  return fresh;
}

}  // namespace golvin
