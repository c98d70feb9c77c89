/*
 * Recognizes a picture by its leading bytes and prints its decoded size, depth, palette and pixels
 * as one JSON object. The format name is only echoed; the decoder gets just the bytes.
 */
#include "tools/golvin-inspect/inspect_picture.h"

#include "media/indexed_bitmap.h"
#include "media/nimbra_sheet.h"
#include "platform/cp932.h"

namespace golvin {

const char* PictureFormatOf(std::string_view bytes) {
  // The hex escape stops at P, which is no hex digit, so this is the byte 0x89 followed by PNG.
  if (bytes.starts_with("\x89PNG")) return "png";
  if (bytes.starts_with("XYZ1")) return "xyz";
  if (bytes.starts_with("BM")) return "bmp";
  return nullptr;
}

int InspectPicture(std::string_view bytes, const char* format, std::ostream& out, std::ostream& err) {
  // The player reads every picture through LoadImageFile, which picks the reader by the same
  // first bytes.
  IndexedBitmap bitmap;
  // Nothing goes to out until decoding has succeeded, so a failure leaves only the message.
  try {
    LoadImageBytes(bitmap, reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  } catch (const std::exception& e) {
    err << Cp932ToUtf8(e.what()) << "\n";
    return 1;
  }
  out << "{\"format\": \"" << format << "\", \"width\": " << bitmap.Width
      << ", \"height\": " << bitmap.Height << ", \"bits\": " << bitmap.Bits << ", \"palette\": [";
  for (int i = 0; i < 256; ++i) {
    const PaletteEntry& e = bitmap.Palette[i];
    out << (i ? ", [" : "[") << int{e.Red} << ", " << int{e.Green} << ", " << int{e.Blue} << "]";
  }
  out << "], \"pixels\": \"";
  static const char kHex[] = "0123456789abcdef";
  std::string hex;
  hex.reserve(bitmap.Pixels.size() * 2);
  // Two digits per byte, high half first: 167 becomes a7.
  for (uint8_t p : bitmap.Pixels) {
    hex.push_back(kHex[p >> 4]);
    hex.push_back(kHex[p & 15]);
  }
  out << hex << "\"}\n";
  return 0;
}

}  // namespace golvin
