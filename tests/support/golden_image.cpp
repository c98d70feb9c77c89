/*
 * Turns a 16-bit board into 8-bit RGB and compares it byte for byte with a stored PNG.
 * MatchesGolden drives the rest: BoardToRgb makes the actual image, then ReadPng loads the
 * expected one, or in update mode WritePng stores the actual one and nothing is compared. A
 * missing file or another size fails early with the actual picture alone; differing pixels also
 * give a difference picture. A pass removes both pictures.
 */
#include "tests/support/golden_image.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>

#include "tests/support/test_paths.h"

namespace golvin::test {

namespace {

// unique_ptr skips the deleter for a null pointer, so a failed fopen does not reach fclose.
struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

bool UpdateRequested() {
  const char* value = std::getenv("GOLVIN_UPDATE_GOLDEN");
  // Only the exact value 1 counts; an unset variable, 0 or true leaves the comparison on.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

std::string Hex(const uint8_t* p) {
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", p[0], p[1], p[2]);
  return text;
}

}  // namespace

RgbImage BoardToRgb(const TNimbraBoard& board) {
  RgbImage image;
  image.Width = board.Width();
  image.Height = board.Height();
  image.Pixels.resize(static_cast<size_t>(image.Width) * image.Height * 3);
  uint8_t* out = image.Pixels.data();
  for (int32_t y = 0; y < image.Height; ++y) {
    const uint16_t* row = board.ScanLine(y);
    for (int32_t x = 0; x < image.Width; ++x) {
      const uint32_t c = row[x];
      // Five bits red, six green, five blue, from the top. Copying the high bits into the low ones
      // makes full scale reach 255: red 31 gives 248 | 7 = 255, and red 16 gives 128 | 4 = 132.
      const uint32_t r = c >> 11, g = (c >> 5) & 63, b = c & 31;
      *out++ = static_cast<uint8_t>(r << 3 | r >> 2);
      *out++ = static_cast<uint8_t>(g << 2 | g >> 4);
      *out++ = static_cast<uint8_t>(b << 3 | b >> 2);
    }
  }
  return image;
}

void WritePng(const std::filesystem::path& path, const RgbImage& image) {
  std::filesystem::create_directories(path.parent_path());
  File file(std::fopen(path.c_str(), "wb"));
  if (!file) throw std::runtime_error("cannot write " + path.string());
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here. file, png and info were set before this point and
  // are not changed until the work is done, so they can still be cleaned up; file closes itself as
  // the exception leaves.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("cannot write " + path.string());
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width), static_cast<png_uint_32>(image.Height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < image.Height; ++y) {
    png_write_row(png, image.Pixels.data() + static_cast<size_t>(y) * image.Width * 3);
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
}

bool ReadPng(const std::filesystem::path& path, RgbImage& image) {
  File file(std::fopen(path.c_str(), "rb"));
  if (!file) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A failure after the header leaves image with a size and perhaps some rows, so callers should
  // use it only when the result is true.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    return false;
  }
  png_init_io(png, file.get());
  png_read_info(png, info);
  // Whatever the file's kind, compare as 8-bit RGB.
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_strip_alpha(png);
  png_set_gray_to_rgb(png);
  // Applies the conversions requested above to info; it has to follow them and precede the rows,
  // which then take three bytes a pixel.
  png_read_update_info(png, info);
  image.Width = static_cast<int32_t>(png_get_image_width(png, info));
  image.Height = static_cast<int32_t>(png_get_image_height(png, info));
  image.Pixels.assign(static_cast<size_t>(image.Width) * image.Height * 3, 0);
  for (int32_t y = 0; y < image.Height; ++y) {
    png_read_row(png, image.Pixels.data() + static_cast<size_t>(y) * image.Width * 3, nullptr);
  }
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  return true;
}

::testing::AssertionResult MatchesGolden(const TNimbraBoard& board, const std::string& name) {
  const RgbImage actual = BoardToRgb(board);
  const std::filesystem::path golden = SourceDir() / "tests" / "golden" / (name + ".png");
  if (UpdateRequested()) {
    WritePng(golden, actual);
    return ::testing::AssertionSuccess() << "wrote " << golden.string();
  }
  const std::filesystem::path outDir = BinaryDir() / "golden-out";
  const std::filesystem::path actualPath = outDir / (name + ".actual.png");
  const std::filesystem::path diffPath = outDir / (name + ".diff.png");

  RgbImage expected;
  if (!ReadPng(golden, expected)) {
    WritePng(actualPath, actual);
    return ::testing::AssertionFailure() << "golden image " << golden.string()
                                         << " is missing or unreadable; actual image: " << actualPath.string()
                                         << " (GOLVIN_UPDATE_GOLDEN=1 writes it)";
  }
  // The loop below uses one offset for both pixel arrays, so unequal sizes must stop here.
  if (expected.Width != actual.Width || expected.Height != actual.Height) {
    WritePng(actualPath, actual);
    return ::testing::AssertionFailure() << "golden image " << name << " is " << expected.Width << "x"
                                         << expected.Height << ", the board " << actual.Width << "x"
                                         << actual.Height << "; actual image: " << actualPath.string();
  }
  // The difference image: matching pixels dimmed to a quarter, differing ones bright magenta.
  RgbImage diff = actual;
  size_t count = 0;
  std::ostringstream first;
  for (size_t i = 0; i < actual.Pixels.size(); i += 3) {
    const uint8_t* a = &actual.Pixels[i];
    const uint8_t* e = &expected.Pixels[i];
    if (std::memcmp(a, e, 3) == 0) {
      // A dimmed channel is at most 63, so no matching pixel can be mistaken for the magenta.
      for (int k = 0; k < 3; ++k) diff.Pixels[i + k] = a[k] / 4;
      continue;
    }
    if (count++ == 0) {
      // From byte offset to pixel to position: at width 20, i = 135 is pixel 45, which is x 5, y
      // 2.
      const size_t p = i / 3;
      first << " (first at x " << p % actual.Width << ", y " << p / actual.Width << ": expected " << Hex(e)
            << ", actual " << Hex(a) << ")";
    }
    diff.Pixels[i] = 255;
    diff.Pixels[i + 1] = 0;
    diff.Pixels[i + 2] = 255;
  }
  if (count == 0) {
    // Pictures of an earlier failure would only mislead.
    std::error_code ignored;
    // The error_code overload does not throw, and a file that is not there is no error.
    std::filesystem::remove(actualPath, ignored);
    std::filesystem::remove(diffPath, ignored);
    return ::testing::AssertionSuccess();
  }
  WritePng(actualPath, actual);
  WritePng(diffPath, diff);
  return ::testing::AssertionFailure() << "golden image " << name << ": " << count << " pixels differ"
                                       << first.str() << "; actual image: " << actualPath.string()
                                       << ", difference: " << diffPath.string();
}

}  // namespace golvin::test
