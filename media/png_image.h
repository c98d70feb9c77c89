#pragma once
// PNG pictures, as far as the player takes them: bit depth 8, palette or RGB, not interlaced.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/indexed_bitmap.h"

namespace golvin {

// Fills bitmap from PNG bytes in memory: 8-bit for palette images, 24-bit (red, green, blue) for
// RGB images. Raises EInvalidGraphic "Invalid PNG Image" or "Unsupported PNG Image", Exception
// "Zlib Error", or the stream read error for a file shorter than its chunks say.
void ReadPngImage(IndexedBitmap& bitmap, const uint8_t* data, size_t size);
void ReadPngFile(IndexedBitmap& bitmap, const std::string& fileName);

// The picture as PNG bytes: palette images with all 256 entries, or RGB.
std::vector<uint8_t> WritePngImage(const IndexedBitmap& bitmap);

}  // namespace golvin
