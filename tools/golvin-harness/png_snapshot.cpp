#include "png_snapshot.h"

#include <png.h>

#include <cstdio>

namespace golvin {

bool WriteRgb565Png(const std::string& path, const std::vector<uint16_t>& pixels, int width, int height) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * height) return false;
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  bool ok = false;
  if (png && info && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const uint16_t p = pixels[static_cast<size_t>(y) * width + x];
        const int r5 = p >> 11, g6 = (p >> 5) & 0x3F, b5 = p & 0x1F;
        row[x * 3] = static_cast<png_byte>(r5 << 3 | r5 >> 2);
        row[x * 3 + 1] = static_cast<png_byte>(g6 << 2 | g6 >> 4);
        row[x * 3 + 2] = static_cast<png_byte>(b5 << 3 | b5 >> 2);
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, &info);
  ok = std::fclose(file) == 0 && ok;
  return ok;
}

}  // namespace golvin
