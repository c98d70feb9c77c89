/*
 * Builds PNG streams for tests and reads them back through libpng as a reference. Streams are put
 * together from single chunks or written whole by libpng, with pixels and palette drawn from a
 * seeded number sequence, so equal options give an equal picture. libpng works on memory through
 * small callbacks, and its errors come back by setjmp: writing turns them into an exception,
 * reading into a picture whose Ok is false. SameAsLibpng checks that flag before it compares
 * anything.
 */
#include <gtest/gtest.h>

#include "tests/media/picture_fixtures.h"

#include <png.h>
#include <zlib.h>

#include <cstring>
#include <stdexcept>

namespace golvin::test {

// Unsigned arithmetic wraps, so a seed gives the same sequence everywhere. The low bits of such a
// generator repeat quickly, the lowest simply alternates, so the bottom eight are dropped.
uint32_t NextNoise(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

Bytes ZlibCompress(const Bytes& data, int level) {
  // size goes in as the room available and comes back as the length used, so the buffer is cut to
  // it afterwards.
  uLongf size = compressBound(data.size());
  Bytes out(size);
  if (compress2(out.data(), &size, data.data(), data.size(), level) != Z_OK) {
    throw std::runtime_error("compress2");
  }
  out.resize(size);
  return out;
}

void AppendBigEndian(Bytes& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(value >> shift));
}

// The length counts the data alone, while the checksum covers type and data but not the length,
// hence the offset of 4. type must have four characters. A 13-byte header makes 4 + 4 + 13 + 4 =
// 25 bytes.
Bytes PngChunk(const std::string& type, const Bytes& data) {
  Bytes out;
  AppendBigEndian(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  uLong crc = crc32(0, out.data() + 4, static_cast<uInt>(out.size() - 4));
  AppendBigEndian(out, static_cast<uint32_t>(crc));
  return out;
}

Bytes PngSignature() { return {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}; }

Bytes PngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                uint8_t interlace) {
  Bytes data;
  AppendBigEndian(data, width);
  AppendBigEndian(data, height);
  data.insert(data.end(), {bitDepth, colorType, 0, 0, interlace});
  return PngChunk("IHDR", data);
}

namespace {

void WriteToVector(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}
// Passing no flush function would make libpng fall back to its own, which expects a FILE.
void FlushNothing(png_structp) {}

struct ReadSource {
  const Bytes* bytes;
  size_t pos;
};
void ReadFromVector(png_structp png, png_bytep data, png_size_t length) {
  auto* source = static_cast<ReadSource*>(png_get_io_ptr(png));
  // png_error does not return; it jumps to the setjmp in the reading function, so the copy below
  // is not reached with too few bytes left.
  if (source->pos + length > source->bytes->size()) png_error(png, "short");
  std::memcpy(data, source->bytes->data() + source->pos, length);
  source->pos += length;
}

int Channels(int colorType) {
  switch (colorType) {
    case PNG_COLOR_TYPE_RGB: return 3;
    case PNG_COLOR_TYPE_RGBA: return 4;
    case PNG_COLOR_TYPE_GRAY_ALPHA: return 2;
    default: return 1;
  }
}

}  // namespace

Bytes MakePngWithLibpng(const LibpngOptions& o) {
  Bytes out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng jumps back here on an error in a later call, so the write struct is released before the
  // throw.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    throw std::runtime_error("libpng write");
  }
  png_set_write_fn(png, &out, WriteToVector, FlushNothing);
  if (o.ZlibBufferSize) png_set_compression_buffer_size(png, o.ZlibBufferSize);
  if (o.Filter >= 0) png_set_filter(png, 0, o.Filter);
  png_set_IHDR(png, info, o.Width, o.Height, o.BitDepth, o.ColorType,
               o.Interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  uint32_t state = o.Seed;
  std::vector<png_color> palette(o.PaletteEntries);
  for (auto& c : palette) {
    c.red = static_cast<png_byte>(NextNoise(state));
    c.green = static_cast<png_byte>(NextNoise(state));
    c.blue = static_cast<png_byte>(NextNoise(state));
  }
  if (o.ColorType == PNG_COLOR_TYPE_PALETTE) png_set_PLTE(png, info, palette.data(), o.PaletteEntries);
  if (o.Ancillary) {
    png_set_gAMA(png, info, 0.45455);
    png_text text{};
    text.compression = PNG_TEXT_COMPRESSION_NONE;
    text.key = const_cast<char*>("Comment");
    text.text = const_cast<char*>("made in a test");
    png_set_text(png, info, &text, 1);
    png_byte alpha[2] = {0, 128};
    png_color_16 rgbKey{};
    if (o.ColorType == PNG_COLOR_TYPE_PALETTE) {
      png_set_tRNS(png, info, alpha, 2, nullptr);
    } else {
      png_set_tRNS(png, info, nullptr, 0, &rgbKey);
    }
  }
  png_write_info(png, info);
  // Rounded up to whole bytes: five 4-bit pixels are 20 bits and take 3 bytes.
  const size_t rowBytes = (static_cast<size_t>(o.Width) * Channels(o.ColorType) * o.BitDepth + 7) / 8;
  std::vector<Bytes> rows(o.Height, Bytes(rowBytes));
  // Indexes must lie within the palette, and max keeps the modulo from dividing by zero. A packed
  // index is never larger than the byte that holds it, so the limit also works below 8 bits.
  const uint32_t limit = o.ColorType == PNG_COLOR_TYPE_PALETTE ? std::max(o.PaletteEntries, 1) : 256;
  for (auto& row : rows) {
    // Runs broken by noise, so that every filter has something to predict.
    uint8_t value = 0;
    for (auto& b : row) {
      // From 8 bits up, about one byte in five starts a new run; below that each byte is drawn
      // anew, and the short circuit then uses one number instead of two.
      if (o.BitDepth < 8 || NextNoise(state) % 5 == 0) value = static_cast<uint8_t>(NextNoise(state) % limit);
      b = value;
    }
  }
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return out;
}

LibpngPicture ReadWithLibpng(const Bytes& bytes) {
  LibpngPicture picture;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    picture.Ok = false;
    return picture;
  }
  ReadSource source{&bytes, 0};
  png_set_read_fn(png, &source, ReadFromVector);
  png_read_info(png, info);
  picture.Width = static_cast<int>(png_get_image_width(png, info));
  picture.Height = static_cast<int>(png_get_image_height(png, info));
  picture.ColorType = png_get_color_type(png, info);
  picture.BitDepth = png_get_bit_depth(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  picture.Pixels.assign(rowBytes * picture.Height, 0);
  std::vector<png_bytep> rows;
  for (int y = 0; y < picture.Height; ++y) rows.push_back(picture.Pixels.data() + y * rowBytes);
  png_read_image(png, rows.data());
  // Reads on to the end of the stream, so an error found after the pixels also ends with Ok false.
  png_read_end(png, nullptr);
  png_colorp palette = nullptr;
  int count = 0;
  // The palette memory belongs to libpng and goes with the read struct, so it is copied before
  // that is destroyed.
  if (png_get_PLTE(png, info, &palette, &count)) {
    for (int i = 0; i < count; ++i) {
      picture.Palette.insert(picture.Palette.end(), {palette[i].red, palette[i].green, palette[i].blue});
    }
  }
  png_destroy_read_struct(&png, &info, nullptr);
  picture.Ok = true;
  return picture;
}

::testing::AssertionResult SameAsLibpng(const IndexedBitmap& ours, const LibpngPicture& theirs) {
  if (!theirs.Ok) return ::testing::AssertionFailure() << "libpng refused the picture";
  const int bits = theirs.ColorType == PNG_COLOR_TYPE_RGB ? 24 : 8;
  if (ours.Width != theirs.Width || ours.Height != theirs.Height || ours.Bits != bits) {
    return ::testing::AssertionFailure() << "size " << ours.Width << "x" << ours.Height << "x"
                                         << ours.Bits << " against " << theirs.Width << "x"
                                         << theirs.Height << "x" << bits;
  }
  // The reader asks libpng for no conversion, so this compares with the pixels as the file packs
  // them.
  if (ours.Pixels != theirs.Pixels) return ::testing::AssertionFailure() << "pixels differ";
  if (bits == 8) {
    for (int i = 0; i < 256; ++i) {
      const size_t at = 3 * static_cast<size_t>(i);
      PaletteEntry expected{};
      // Entries beyond libpng's palette must be zero: two colours take 6 bytes, so entry 2 starts
      // at 6 and is expected to be black. Without a palette this holds for all 256.
      if (at < theirs.Palette.size()) {
        expected = {theirs.Palette[at], theirs.Palette[at + 1], theirs.Palette[at + 2], 0};
      }
      if (!(ours.Palette[i] == expected)) {
        return ::testing::AssertionFailure() << "palette entry " << i << " differs";
      }
    }
  }
  return ::testing::AssertionSuccess();
}

}  // namespace golvin::test
