#include "media/bmp_image.h"

#include <algorithm>
#include <cstring>

#include "data/string_table.h"
#include "media/image_stream.h"
#include "platform/exceptions.h"

namespace golvin {
namespace {

constexpr uint32_t kUncompressed = 0;
constexpr uint32_t kRle8 = 1;

[[noreturn]] void FormatError() { throw EInvalidGraphic(Text(TextId::InvalidImageFormat)); }

// Runs of RLE8 data into rows stored top-down; bottomUp tells which picture row a file row is.
// Data that ends early ends the picture; writes beyond the row or the picture are dropped.
void DecodeRle8(IndexedBitmap& bitmap, const uint8_t* data, size_t size, bool bottomUp) {
  const int32_t width = bitmap.Width, height = bitmap.Height;
  int32_t x = 0, fileRow = 0;
  size_t pos = 0;
  auto put = [&](uint8_t value) {
    if (x < width && fileRow < height) {
      const int32_t y = bottomUp ? height - 1 - fileRow : fileRow;
      bitmap.ScanLine(y)[x] = value;
    }
    ++x;
  };
  while (pos + 2 <= size && fileRow < height) {
    const uint8_t count = data[pos], value = data[pos + 1];
    pos += 2;
    if (count > 0) {
      for (int i = 0; i < count && x < width; ++i) put(value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++fileRow;
    } else if (value == 1) {  // end of picture
      return;
    } else if (value == 2) {  // move right and down
      if (pos + 2 > size) return;
      x += data[pos];
      fileRow += data[pos + 1];
      pos += 2;
    } else {  // a literal run, padded to an even length
      const size_t literal = value;
      const size_t take = std::min(literal, size - pos);
      for (size_t i = 0; i < take; ++i) put(data[pos + i]);
      pos += literal + (literal & 1);
    }
  }
}

}  // namespace

void ReadBmpImage(IndexedBitmap& bitmap, const uint8_t* data, size_t size) {
  ImageStream in(data, size);
  if (size < 2 || data[0] != 'B' || data[1] != 'M') FormatError();
  in.Skip(10);
  const uint32_t pixelOffset = in.U32LE();
  const size_t infoAt = in.Position();
  const uint32_t infoSize = in.U32LE();
  int64_t width, height;
  uint32_t bitCount, compression = kUncompressed, colorsUsed = 0;
  size_t paletteEntrySize;
  if (infoSize == 12) {  // the old core header with 16-bit sizes and 3-byte palette entries
    width = in.U16LE();
    height = static_cast<int16_t>(in.U16LE());
    in.Skip(2);
    bitCount = in.U16LE();
    paletteEntrySize = 3;
  } else if (infoSize >= 40) {
    width = static_cast<int32_t>(in.U32LE());
    height = static_cast<int32_t>(in.U32LE());
    in.Skip(2);
    bitCount = in.U16LE();
    compression = in.U32LE();
    in.Skip(12);
    colorsUsed = in.U32LE();
    paletteEntrySize = 4;
  } else {
    FormatError();
  }
  if (bitCount != 8) FormatError();
  if (compression != kUncompressed && compression != kRle8) FormatError();
  const bool bottomUp = height > 0;
  if (height < 0) height = -height;
  if (width < 0) FormatError();
  if (!PictureSizeFits(static_cast<uint64_t>(width), static_cast<uint64_t>(height), 1, size)) {
    FormatError();
  }

  // The palette follows the header; fewer than 256 entries leave the rest black.
  in.Seek(infoAt + infoSize);
  const uint32_t entries = colorsUsed == 0 ? 256 : std::min<uint32_t>(colorsUsed, 256);
  const uint8_t* palette = in.Take(entries * paletteEntrySize);

  ResizeBitmap(bitmap, static_cast<int32_t>(width), static_cast<int32_t>(height), 8);
  bitmap.Palette = {};
  for (uint32_t i = 0; i < entries; ++i) {
    const uint8_t* e = palette + i * paletteEntrySize;
    bitmap.Palette[i] = {e[2], e[1], e[0], 0};
  }

  if (pixelOffset != 0) in.Seek(pixelOffset);
  if (compression == kRle8) {
    DecodeRle8(bitmap, in.Here(), in.Left(), bottomUp);
    return;
  }
  if (bitmap.Width == 0) return;
  const size_t stride = (static_cast<size_t>(width) + 3) & ~size_t{3};
  for (int32_t fileRow = 0; fileRow < bitmap.Height; ++fileRow) {
    const int32_t y = bottomUp ? bitmap.Height - 1 - fileRow : fileRow;
    // The last row need not carry its padding.
    const uint8_t* row = in.Take(fileRow + 1 < bitmap.Height ? stride : bitmap.Width);
    std::memcpy(bitmap.ScanLine(y), row, static_cast<size_t>(bitmap.Width));
  }
}

}  // namespace golvin
