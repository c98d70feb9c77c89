// Picture files of every kind the player reads, chosen by their first bytes.
#include <cstring>
#include <vector>

#include "data/string_table.h"
#include "media/bmp_image.h"
#include "media/image_stream.h"
#include "media/nimbra_sheet.h"
#include "media/png_image.h"
#include "media/xyz_image.h"
#include "platform/exceptions.h"

namespace golvin {

void LoadImageFile(IndexedBitmap& bitmap, const std::string& fileName) {
  const std::vector<uint8_t> bytes = ReadWholeFile(fileName);
  LoadImageBytes(bitmap, bytes.data(), bytes.size());
}

void LoadImageBytes(IndexedBitmap& bitmap, const uint8_t* data, size_t size) {
  // Both signature checks below read four bytes, so shorter data is refused first.
  if (size < 4) throw EReadError(Text(TextId::StreamReadError));
  if (std::memcmp(data, "\x89PNG", 4) == 0) {
    ReadPngImage(bitmap, data, size);
  } else if (std::memcmp(data, "XYZ1", 4) == 0) {
    ReadXyzImage(bitmap, data, size);
  } else {
    // Data with neither signature goes to the BMP reader, whatever it is.
    ReadBmpImage(bitmap, data, size);
  }
  // Checked once here for all three readers: a width or height of zero or less is an error, even
  // if the reader itself raised nothing.
  if (bitmap.Empty()) throw EInvalidGraphic(Text(TextId::EmptyBitmap));
}

}  // namespace golvin
