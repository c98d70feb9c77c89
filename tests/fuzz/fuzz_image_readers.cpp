// The three picture readers on arbitrary bytes: each must end in a picture or in its own error.
#include <cstddef>
#include <cstdint>

#include "media/bmp_image.h"
#include "media/png_image.h"
#include "media/xyz_image.h"
#include "platform/exceptions.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace golvin;
  // The first byte picks the reader, so that each sees inputs that pass its signature.
  if (size < 1) return 0;
  const uint8_t which = data[0] % 3;
  ++data;
  --size;
  IndexedBitmap bitmap;
  try {
    if (which == 0) {
      ReadPngImage(bitmap, data, size);
    } else if (which == 1) {
      ReadXyzImage(bitmap, data, size);
    } else {
      ReadBmpImage(bitmap, data, size);
    }
  } catch (const Exception&) {
    return 0;
  }
  // What was read is whole: the pixel buffer matches the size.
  const size_t expected = static_cast<size_t>(bitmap.Width) * bitmap.Height * (bitmap.Bits / 8);
  if (bitmap.Pixels.size() != expected) __builtin_trap();
  return 0;
}
