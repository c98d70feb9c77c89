#pragma once
// Windows bitmap files, as far as the player takes them: 8 bits per pixel, uncompressed or RLE8,
// rows bottom-up or top-down. Every other kind raises EInvalidGraphic "画像フォーマットが不正です".
#include <cstddef>
#include <cstdint>

#include "media/indexed_bitmap.h"

namespace golvin {

void ReadBmpImage(IndexedBitmap& bitmap, const uint8_t* data, size_t size);

}  // namespace golvin
