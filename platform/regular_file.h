#pragma once
// Opening and reading files that come from outside: a game's files, pictures, music, settings.
// Only a regular file is opened (links followed). The check is made on the opened descriptor, and
// the open itself never waits, so a folder, a FIFO or a device is refused at once instead of
// blocking or reading without end. A read takes at most the size the file had when it was opened.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace golvin {

// A descriptor of a regular file opened for reading, or -1; the size it had when opened.
struct TRegularFile {
  int Descriptor = -1;
  uint64_t Size = 0;
};
TRegularFile OpenRegularFile(const std::string& path);

// Reads at most limit bytes from the start of the regular file at path (never more than its size).
// False when path names no regular file or the file cannot be read.
bool ReadRegularFile(const std::string& path, std::string& bytes,
                     uint64_t limit = std::numeric_limits<uint64_t>::max());
bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes,
                     uint64_t limit = std::numeric_limits<uint64_t>::max());

// The regular file as a C stream for libraries that read through one, or nullptr.
std::FILE* OpenRegularFileStream(const std::string& path);

}  // namespace golvin
