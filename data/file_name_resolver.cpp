#include "data/file_name_resolver.h"

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <mutex>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "data/string_table.h"
#include "platform/cp932.h"
#include "platform/exceptions.h"
#include "platform/regular_file.h"

namespace golvin {
namespace {

struct Listing {
  timespec modified{};
  // False when the folder changed so shortly before it was listed that a later change could keep
  // the same timestamp; such a listing is read again on its next use.
  bool trusted = false;
  std::unordered_set<std::string> names;
  // Name with ASCII letters folded to lower case -> the first such name in byte order.
  std::unordered_map<std::string, std::string> folded;
};

// Folders of games and packages are few; the bound only keeps a long run from growing without end.
constexpr size_t kMaxCachedFolders = 512;

std::mutex cacheLock;
std::unordered_map<std::string, Listing> cache;

std::string FoldAsciiCase(std::string_view name) {
  std::string folded(name);
  for (char& c : folded)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return folded;
}

bool IsCp932TrailByte(unsigned char byte) {
  return (byte >= 0x40 && byte <= 0x7E) || (byte >= 0x80 && byte <= 0xFC);
}

// Splits at "/" and at "\" bytes that are not the second byte of a double-byte character. "/" is
// never a CP932 trail byte, so a native folder before the game part splits the same way.
std::vector<std::string_view> SplitComponents(std::string_view path) {
  std::vector<std::string_view> components;
  size_t start = 0;
  size_t i = 0;
  while (i < path.size()) {
    unsigned char byte = static_cast<unsigned char>(path[i]);
    if (byte == '/' || byte == '\\') {
      components.push_back(path.substr(start, i - start));
      start = ++i;
    } else if (IsCp932LeadByte(byte) && i + 1 < path.size() &&
               IsCp932TrailByte(static_cast<unsigned char>(path[i + 1]))) {
      i += 2;
    } else {
      ++i;
    }
  }
  components.push_back(path.substr(start));
  return components;
}

bool ReadListing(const std::string& folder, const struct stat& info, Listing& listing) {
  DIR* dir = opendir(folder.c_str());
  if (!dir) return false;
  std::vector<std::string> names;
  while (dirent* entry = readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name != "." && name != "..") names.emplace_back(name);
  }
  closedir(dir);
  std::sort(names.begin(), names.end());
  listing.modified = info.st_mtim;
  timespec now{};
  clock_gettime(CLOCK_REALTIME, &now);
  listing.trusted = now.tv_sec - info.st_mtim.tv_sec >= 2;
  for (auto& name : names) {
    listing.folded.emplace(FoldAsciiCase(name), name);
    listing.names.insert(std::move(name));
  }
  return true;
}

// The listing of folder ("" is the current folder), or nullptr when it is no readable folder.
// Called with cacheLock held; scratch holds listings of relative folders, which are not kept
// because the current folder may change.
const Listing* ListFolder(const std::string& folder, Listing& scratch) {
  const std::string path = folder.empty() ? "." : folder;
  struct stat info;
  if (stat(path.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return nullptr;
  if (folder.empty() || folder[0] != '/')
    return ReadListing(path, info, scratch) ? &scratch : nullptr;
  auto found = cache.find(folder);
  if (found != cache.end() && found->second.trusted &&
      found->second.modified.tv_sec == info.st_mtim.tv_sec &&
      found->second.modified.tv_nsec == info.st_mtim.tv_nsec)
    return &found->second;
  Listing listing;
  if (!ReadListing(path, info, listing)) return nullptr;
  if (found == cache.end() && cache.size() >= kMaxCachedFolders) cache.clear();
  Listing& kept = cache[folder];
  kept = std::move(listing);
  return &kept;
}

// The name on disk for one component: as it stands, decoded from CP932, then either without regard
// to letter case.
const std::string* MatchComponent(const Listing& listing, std::string_view component) {
  std::string raw(component);
  if (auto it = listing.names.find(raw); it != listing.names.end()) return &*it;
  bool plainAscii = std::all_of(raw.begin(), raw.end(),
                                [](char c) { return static_cast<unsigned char>(c) < 0x80; });
  std::string decoded = plainAscii ? raw : Cp932ToUtf8(raw);
  if (!plainAscii)
    if (auto it = listing.names.find(decoded); it != listing.names.end()) return &*it;
  if (auto it = listing.folded.find(FoldAsciiCase(decoded)); it != listing.folded.end())
    return &it->second;
  if (!plainAscii)
    if (auto it = listing.folded.find(FoldAsciiCase(raw)); it != listing.folded.end())
      return &it->second;
  return nullptr;
}

// A name with a NUL byte would name a shorter path in every system call.
bool Usable(const std::string& path) {
  return !path.empty() && path.find('\0') == std::string::npos;
}

}  // namespace

std::string ResolveGamePath(std::string_view path) {
  std::string asItIs(path);
  if (!Usable(asItIs)) return asItIs;
  struct stat info;
  if (path.find('\\') == std::string_view::npos && lstat(asItIs.c_str(), &info) == 0) return asItIs;

  std::vector<std::string_view> components = SplitComponents(path);
  bool trailingSeparator = components.size() > 1 && components.back().empty();
  // Most names are spelt as on disk: then only the separators differ, and one look settles it.
  std::string joined = path[0] == '/' ? "/" : "";
  for (std::string_view component : components) {
    if (component.empty() || component == ".") continue;
    joined += component;
    joined += '/';
  }
  if (!trailingSeparator && joined.size() > 1) joined.pop_back();
  if (lstat(joined.c_str(), &info) == 0) return joined;

  std::string current = path[0] == '/' ? "/" : "";
  for (std::string_view component : components) {
    if (component.empty() || component == ".") continue;
    // A component spelt as on disk (the folders of the file system's own part above all) needs no
    // listing.
    std::string exact = current + std::string(component);
    if (component == ".." || lstat(exact.c_str(), &info) == 0) {
      current = exact + '/';
      continue;
    }
    std::lock_guard<std::mutex> guard(cacheLock);
    Listing scratch;
    const Listing* listing = ListFolder(current, scratch);
    if (!listing) return asItIs;
    const std::string* match = MatchComponent(*listing, component);
    if (!match) return asItIs;
    current += *match;
    current += '/';
  }
  if (!trailingSeparator && current.size() > 1 && current.back() == '/') current.pop_back();
  return current;
}

std::string ResolveGameFile(std::string_view path) {
  std::string resolved = ResolveGamePath(path);
  struct stat info;
  if (!Usable(resolved) || stat(resolved.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return {};
  return resolved;
}

bool GameFileExists(std::string_view path) { return !ResolveGameFile(path).empty(); }

bool GameFolderExists(std::string_view path) {
  std::string resolved = ResolveGamePath(path);
  struct stat info;
  return Usable(resolved) && stat(resolved.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool ReadGameFile(std::string_view path, std::string& bytes, uint64_t limit) {
  const std::string resolved = ResolveGamePath(path);
  return Usable(resolved) && ReadRegularFile(resolved, bytes, limit);
}

void ForgetGamePathListings() {
  std::lock_guard<std::mutex> guard(cacheLock);
  cache.clear();
}

std::string FileOpenErrorText(const std::string& path) {
  std::string text = Text(TextId::FileOpenError);
  const size_t at = text.find("%s");
  if (at != std::string::npos) text.replace(at, 2, Utf8ToCp932(path));
  return text;
}

[[noreturn]] void RaiseFileOpenError(const std::string& path) { throw EReadError(FileOpenErrorText(path)); }

}  // namespace golvin
