/*
 * Expands a frame of 16-bit pixels into a 24-bit bitmap, encodes it in memory and writes the bytes
 * out in one go.
 */
#include "png_snapshot.h"

#include <fstream>

#include "media/indexed_bitmap.h"
#include "media/png_image.h"

namespace golvin {

bool WriteRgb565Png(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height) {
  // The cast comes first so that the product is not computed in int. A longer buffer is accepted
  // and its tail ignored.
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return false;
  IndexedBitmap bitmap;
  bitmap.Width = width;
  bitmap.Height = height;
  bitmap.Bits = 24;
  bitmap.Pixels.resize(static_cast<size_t>(width) * height * 3);
  uint8_t* out = bitmap.Pixels.data();
  for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
    const uint16_t p = pixels[i];
    // The top bits refill the low ones so that full intensity stays full: r5 = 31 gives 248 | 7 =
    // 255.
    const int r5 = p >> 11, g6 = (p >> 5) & 0x3F, b5 = p & 0x1F;
    *out++ = static_cast<uint8_t>(r5 << 3 | r5 >> 2);
    *out++ = static_cast<uint8_t>(g6 << 2 | g6 >> 4);
    *out++ = static_cast<uint8_t>(b5 << 3 | b5 >> 2);
  }
  // The player's own PNG writer; the tests read its files back with libpng.
  const std::vector<uint8_t> png = WritePngImage(bitmap);
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes the stream, so a late write error still shows in fail().
  file.close();
  return !file.fail();
}

}  // namespace golvin
