#include "media/image_stream.h"

#include <cstdio>
#include <memory>

#include "data/string_table.h"

namespace golvin {

std::vector<uint8_t> ReadWholeFile(const std::string& fileName) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(fileName.c_str(), "rb"), &std::fclose);
  if (!file) {
    std::string text = Text(TextId::FileOpenError);
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, fileName);
    throw EReadError(text);
  }
  std::vector<uint8_t> bytes;
  uint8_t buffer[65536];
  for (;;) {
    size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
    bytes.insert(bytes.end(), buffer, buffer + n);
    if (n < sizeof buffer) break;
  }
  if (std::ferror(file.get())) throw EReadError(Text(TextId::StreamReadError));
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
