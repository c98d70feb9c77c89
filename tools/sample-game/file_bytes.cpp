/*
 * Replaces a file's whole content in binary mode, so line endings stay untouched; a failed open
 * also shows in the test after the write.
 */
#include "tools/sample-game/file_bytes.h"

#include <fstream>
#include <stdexcept>

namespace golvin::sample {

void WriteFileBytes(const std::string& path, const std::string& bytes) {
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!file) throw std::runtime_error("cannot write " + path);
}

}  // namespace golvin::sample
