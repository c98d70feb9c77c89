#include "media/image_stream.h"

#include <cstdio>
#include <memory>

#include "data/string_table.h"
#include "platform/regular_file.h"

namespace golvin {

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
  std::vector<uint8_t> bytes;
  // Only a regular file, and no more than its size: a FIFO or a device is refused like a
  // missing file.
  if (!ReadRegularFile(fileName, bytes)) {
    std::string text = Text(TextId::FileOpenError);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, fileName);
    throw EReadError(text);
  }
  return bytes;
}

bool PictureSizeFits(uint64_t width, uint64_t height, uint64_t bytesPerPixel, uint64_t fileSize) {
  constexpr uint64_t kAllowance = uint64_t{4} << 20;
  constexpr uint64_t kRatio = 1040;
  if (width > 0x7FFFFFFF || height > 0x7FFFFFFF) return false;
  uint64_t bytes = width * height * bytesPerPixel;  // below 3 * 2^62: no overflow
  return bytes <= kAllowance + kRatio * fileSize;
}

void ResizeBitmap(IndexedBitmap& bitmap, int32_t width, int32_t height, int32_t bits) {
  bitmap.Width = width;
  bitmap.Height = height;
  bitmap.Bits = bits;
  bitmap.Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * (bits / 8), 0);
}

}  // namespace golvin
