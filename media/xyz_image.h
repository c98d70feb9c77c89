#pragma once
// The program's own picture format: "XYZ1", width and height (16-bit little-endian), then one zlib
// stream holding the 256-colour palette (red, green, blue) and the 8-bit pixels, rows top-down.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "media/indexed_bitmap.h"

namespace golvin {

// Fills bitmap (8-bit) from XYZ bytes in memory. Raises EInvalidGraphic "Invalid XYZ Image",
// Exception "Zlib Error", or the stream read error for a file shorter than its header.
void ReadXyzImage(IndexedBitmap& bitmap, const uint8_t* data, size_t size);
void ReadXyzFile(IndexedBitmap& bitmap, const std::string& fileName);

// The picture as XYZ bytes. Only 8-bit pictures can be written (EInvalidGraphic otherwise).
std::vector<uint8_t> WriteXyzImage(const IndexedBitmap& bitmap);

}  // namespace golvin
