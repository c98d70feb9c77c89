#include "media/xyz_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "data/string_table.h"
#include "media/image_stream.h"
#include "platform/exceptions.h"

namespace golvin {
namespace {

constexpr size_t kPaletteBytes = 768;

// Ends the inflate or deflate state on every path.
struct InflateGuard {
  z_stream* stream;
  ~InflateGuard() { inflateEnd(stream); }
};
struct DeflateGuard {
  z_stream* stream;
  ~DeflateGuard() { deflateEnd(stream); }
};

}  // namespace

void ReadXyzImage(IndexedBitmap& bitmap, const uint8_t* data, size_t size) {
  ImageStream in(data, size);
  if (std::memcmp(in.Take(4), "XYZ1", 4) != 0) throw EInvalidGraphic(Text(TextId::InvalidXyz));
  const int32_t width = in.U16LE();
  const int32_t height = in.U16LE();
  // A stream that ends early is allowed to leave zeros, but not beyond what any stream of this
  // length could fill.
  if (!PictureSizeFits(width, height, 1, size)) throw EInvalidGraphic(Text(TextId::InvalidXyz));

  z_stream z{};
  if (inflateInit(&z) != Z_OK) throw Exception(Text(TextId::ZlibError));
  InflateGuard guard{&z};

  std::vector<uint8_t> out(kPaletteBytes + static_cast<size_t>(width) * height, 0);
  // One call with Z_FINISH over the rest of the file. A stream that ends before the buffer is full
  // leaves zeros; a truncated stream, a bad checksum or more content than fits is negative.
  // (768 + 65535 * 65535 still fits zlib's 32-bit counter; a file beyond 4 GiB is cut.)
  z.next_in = const_cast<Bytef*>(in.Here());
  z.avail_in = static_cast<uInt>(std::min<size_t>(in.Left(), std::numeric_limits<uInt>::max()));
  z.next_out = out.data();
  z.avail_out = static_cast<uInt>(out.size());
  if (inflate(&z, Z_FINISH) < 0) throw Exception(Text(TextId::ZlibError));

  ResizeBitmap(bitmap, width, height, 8);
  for (int i = 0; i < 256; ++i) {
    bitmap.Palette[i] = {out[3 * i], out[3 * i + 1], out[3 * i + 2], 0};
  }
  if (!bitmap.Pixels.empty()) {
    std::memcpy(bitmap.Pixels.data(), out.data() + kPaletteBytes, bitmap.Pixels.size());
  }
}

void ReadXyzFile(IndexedBitmap& bitmap, const std::string& fileName) {
  std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  ReadXyzImage(bitmap, bytes.data(), bytes.size());
}

std::vector<uint8_t> WriteXyzImage(const IndexedBitmap& bitmap) {
  if (bitmap.Bits != 8) throw EInvalidGraphic(Text(TextId::InvalidImageFormat));
  if (bitmap.Width < 0 || bitmap.Width > 0xFFFF || bitmap.Height < 0 || bitmap.Height > 0xFFFF) {
    throw EInvalidGraphic(Text(TextId::InvalidImageFormat));
  }
  z_stream z{};
  if (deflateInit(&z, Z_DEFAULT_COMPRESSION) != Z_OK) throw Exception(Text(TextId::ZlibError));
  DeflateGuard guard{&z};

  std::vector<uint8_t> content(kPaletteBytes);
  for (int i = 0; i < 256; ++i) {
    content[3 * i] = bitmap.Palette[i].Red;
    content[3 * i + 1] = bitmap.Palette[i].Green;
    content[3 * i + 2] = bitmap.Palette[i].Blue;
  }
  content.insert(content.end(), bitmap.Pixels.begin(),
                 bitmap.Pixels.begin() + static_cast<size_t>(bitmap.Width) * bitmap.Height);

  std::vector<uint8_t> file(8);
  std::memcpy(file.data(), "XYZ1", 4);
  file[4] = static_cast<uint8_t>(bitmap.Width);
  file[5] = static_cast<uint8_t>(bitmap.Width >> 8);
  file[6] = static_cast<uint8_t>(bitmap.Height);
  file[7] = static_cast<uint8_t>(bitmap.Height >> 8);

  // Twice the input size, and never less than deflate's own bound, so one call always finishes.
  std::vector<uint8_t> packed(std::max<size_t>(2 * content.size(), deflateBound(&z, content.size())));
  z.next_in = content.data();
  z.avail_in = static_cast<uInt>(content.size());
  z.next_out = packed.data();
  z.avail_out = static_cast<uInt>(packed.size());
  if (deflate(&z, Z_FINISH) != Z_STREAM_END) throw Exception(Text(TextId::ZlibError));
  file.insert(file.end(), packed.begin(), packed.begin() + (packed.size() - z.avail_out));
  return file;
}

}  // namespace golvin
