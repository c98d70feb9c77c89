#pragma once
// Picture files built in tests: PNG through libpng and by hand, zlib streams, and libpng's reading
// of a PNG as the oracle our reader must agree with.
#include <cstdint>
#include <string>
#include <vector>

#include "media/indexed_bitmap.h"

namespace golvin::test {

using Bytes = std::vector<uint8_t>;

Bytes ZlibCompress(const Bytes& data, int level = 6);
void AppendBigEndian(Bytes& out, uint32_t value);
// One PNG chunk with its CRC.
Bytes PngChunk(const std::string& type, const Bytes& data);
Bytes PngSignature();
Bytes PngHeader(uint32_t width, uint32_t height, uint8_t bitDepth, uint8_t colorType,
                uint8_t interlace = 0);

struct LibpngOptions {
  int Width = 16;
  int Height = 8;
  int ColorType = 3;       // libpng colour type
  int BitDepth = 8;
  bool Interlaced = false;
  int PaletteEntries = 256;
  int Filter = -1;         // one PNG_FILTER_* mask, or -1 for libpng's own choice
  size_t ZlibBufferSize = 0;  // small values give many IDAT chunks
  bool Ancillary = false;  // add text, gamma and transparency chunks
  uint32_t Seed = 1;
};
// A picture of noise written by libpng. Pixels are one byte per sample.
Bytes MakePngWithLibpng(const LibpngOptions& options);

// What libpng reads from a PNG, without transformations: rows of raw samples and the palette.
struct LibpngPicture {
  bool Ok = false;
  int Width = 0, Height = 0, ColorType = 0, BitDepth = 0;
  Bytes Pixels;
  std::vector<uint8_t> Palette;  // 3 bytes an entry
};
LibpngPicture ReadWithLibpng(const Bytes& png);

// Our reader's bitmap against libpng's: same size, kind, pixels and (for palettes) colours, the
// entries beyond the PLTE black.
::testing::AssertionResult SameAsLibpng(const IndexedBitmap& ours, const LibpngPicture& theirs);

uint32_t NextNoise(uint32_t& state);

}  // namespace golvin::test
