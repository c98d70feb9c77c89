#include "platform/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace golvin {

TRegularFile OpenRegularFile(const std::string& path) {
  // Without O_NONBLOCK the open of a FIFO waits for a writer.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return {};
  struct stat info;
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size < 0) {
    ::close(fd);
    return {};
  }
  // Regular files ignore the flag; cleared all the same for libraries that look at it.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return {fd, static_cast<uint64_t>(info.st_size)};
}

namespace {

template <class Buffer>
bool ReadInto(const std::string& path, Buffer& bytes, uint64_t limit) {
  const TRegularFile file = OpenRegularFile(path);
  if (file.Descriptor < 0) return false;
  const uint64_t wanted = std::min(file.Size, limit);
  bytes.resize(static_cast<size_t>(wanted));
  size_t done = 0;
  bool ok = true;
  while (done < bytes.size()) {
    const ssize_t n = ::read(file.Descriptor, reinterpret_cast<char*>(bytes.data()) + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ok = false;
      break;
    }
    if (n == 0) break;  // the file shrank since it was opened
    done += static_cast<size_t>(n);
  }
  ::close(file.Descriptor);
  bytes.resize(done);
  return ok;
}

}  // namespace

bool ReadRegularFile(const std::string& path, std::string& bytes, uint64_t limit) {
  return ReadInto(path, bytes, limit);
}

bool ReadRegularFile(const std::string& path, std::vector<uint8_t>& bytes, uint64_t limit) {
  return ReadInto(path, bytes, limit);
}

std::FILE* OpenRegularFileStream(const std::string& path) {
  const TRegularFile file = OpenRegularFile(path);
  if (file.Descriptor < 0) return nullptr;
  std::FILE* stream = ::fdopen(file.Descriptor, "rb");
  if (!stream) ::close(file.Descriptor);
  return stream;
}

}  // namespace golvin
