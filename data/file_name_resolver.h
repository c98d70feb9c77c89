#pragma once
// Game data names files the Windows way: CP932 bytes, "\" or "/" between folders, any letter case.
// The resolver turns such a name into the path of the file as it lies on disk. Every open of a game
// or package file goes through it.
//
// A path may start with a folder in the file system's own naming (GameFolder, the package folder,
// both UTF-8 as the system gave them) and go on with names from game data: each component is
// matched against the listing of its folder, first as it stands, then decoded from CP932, then
// without regard to ASCII letter case. When some component matches nothing the path is given back
// with its bytes as they are, so the caller's open fails as it would have.
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace golvin {

// The path of the file or folder on disk, or path unchanged when there is none.
std::string ResolveGamePath(std::string_view path);
// The path on disk of the regular file (links followed) that path names, or empty when there is
// none.
std::string ResolveGameFile(std::string_view path);
// True when the path resolves to a regular file (links followed) / to a folder.
bool GameFileExists(std::string_view path);
bool GameFolderExists(std::string_view path);
// Reads at most limit bytes of the regular file the resolved path names (never more than its
// size); false for anything else (a folder, a FIFO, a device) or when it cannot be read.
bool ReadGameFile(std::string_view path, std::string& bytes,
                  uint64_t limit = std::numeric_limits<uint64_t>::max());
// The file-open text naming path (a UTF-8 path, given as CP932 like every program text), and the
// read error that carries it.
std::string FileOpenErrorText(const std::string& path);
[[noreturn]] void RaiseFileOpenError(const std::string& path);

// Folder listings are kept between calls and read anew when the folder changes; this drops them
// all (for tests and for code that renames files behind the resolver's back).
void ForgetGamePathListings();

}  // namespace golvin
