/*
 * Checks reading and writing of palette images stored as an eight-byte header followed by a zlib
 * stream. The helpers build such files by hand, so the reader is tested without relying on the
 * writer; the round trip then joins the two. Failures are turned into strings, which lets one
 * table compare exception type and message together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "media/xyz_image.h"
#include "platform/exceptions.h"
#include "tests/media/picture_fixtures.h"

namespace golvin {
namespace {

using test::Bytes;

// The sizes go in low byte first: a width of 320 (0x0140) becomes 0x40, 0x01. The stream is copied
// as given, so callers can pass damaged data behind a valid header.
Bytes XyzFile(uint16_t width, uint16_t height, const Bytes& stream) {
  Bytes file(8 + stream.size());
  const uint8_t header[8] = {'X', 'Y', 'Z', '1', uint8_t(width), uint8_t(width >> 8),
                             uint8_t(height), uint8_t(height >> 8)};
  std::copy(header, header + 8, file.begin());
  std::copy(stream.begin(), stream.end(), file.begin() + 8);
  return file;
}

Bytes Content(int width, int height, uint32_t seed) {
  // The first 768 bytes are the palette, 256 entries of three bytes, and one byte per pixel
  // follows. Widening the width first makes the multiplication run in size_t rather than int.
  Bytes content(768 + static_cast<size_t>(width) * height);
  for (auto& b : content) b = static_cast<uint8_t>(test::NextNoise(seed));
  return content;
}

std::string ReadError(const Bytes& file) {
  IndexedBitmap bitmap;
  // Handlers are tried in order, so the general Exception has to stay last or it would take the
  // errors that need their own label.
  try {
    ReadXyzImage(bitmap, file.data(), file.size());
  } catch (const EInvalidGraphic& e) {
    return std::string("EInvalidGraphic: ") + e.what();
  } catch (const EReadError&) {
    return "EReadError";
  } catch (const Exception& e) {
    return std::string("Exception: ") + e.what();
  }
  return "no error";
}

TEST(XyzImage, ReadsPaletteAndRowsAndIgnoresTrailingBytes) {
  const Bytes content = Content(5, 3, 7);
  Bytes file = XyzFile(5, 3, test::ZlibCompress(content));
  // These four bytes lie behind the end of the zlib stream and must not count as an error.
  file.insert(file.end(), {'j', 'u', 'n', 'k'});
  IndexedBitmap bitmap;
  ReadXyzImage(bitmap, file.data(), file.size());
  ASSERT_EQ(bitmap.Width, 5);
  ASSERT_EQ(bitmap.Height, 3);
  EXPECT_EQ(bitmap.Bits, 8);
  // Entry 255 starts at byte 3 * 255 = 765, so this covers the very end of the palette; the fourth
  // member is expected to be 0.
  EXPECT_EQ(bitmap.Palette[255], (PaletteEntry{content[765], content[766], content[767], 0}));
  EXPECT_EQ(bitmap.Pixels, Bytes(content.begin() + 768, content.end()));
}

TEST(XyzImage, RoundTrips) {
  // The 0 by 0 case leaves a stream with nothing but the palette, and 17 by 3 has an odd row
  // length, which would expose row padding.
  for (auto [w, h] : {std::pair{1, 1}, {320, 240}, {17, 3}, {0, 0}}) {
    IndexedBitmap source;
    source.Width = w;
    source.Height = h;
    const Bytes content = Content(w, h, 3);
    for (int i = 0; i < 256; ++i) source.Palette[i] = {content[3 * i], content[3 * i + 1], content[3 * i + 2], 0};
    source.Pixels.assign(content.begin() + 768, content.end());
    const Bytes file = WriteXyzImage(source);
    ASSERT_EQ(std::memcmp(file.data(), "XYZ1", 4), 0);
    IndexedBitmap back;
    ReadXyzImage(back, file.data(), file.size());
    EXPECT_EQ(back.Width, w);
    EXPECT_EQ(back.Height, h);
    EXPECT_EQ(back.Pixels, source.Pixels);
    EXPECT_EQ(back.Palette, source.Palette);
  }
}

TEST(XyzImage, ShortStreamFillsZeros) {
  Bytes content = Content(4, 4, 5);
  // The content is cut before compression, so the stream itself is complete and its checksum
  // matches. That is what separates this accepted case from TruncatedStream below, where
  // compressed bytes are missing.
  content.resize(768 + 6);  // six of the sixteen pixels
  const Bytes file = XyzFile(4, 4, test::ZlibCompress(content));
  IndexedBitmap bitmap;
  ReadXyzImage(bitmap, file.data(), file.size());
  Bytes expected(content.begin() + 768, content.end());
  expected.resize(16, 0);
  EXPECT_EQ(bitmap.Pixels, expected);
}

TEST(XyzImage, Errors) {
  const Bytes good = test::ZlibCompress(Content(4, 4, 5));
  Bytes overLong = Content(4, 4, 5);
  // One byte more than the 768 + 16 = 784 that a 4 by 4 image holds.
  overLong.push_back(1);
  Bytes badChecksum = good;
  // A zlib stream ends with its checksum, so flipping the last byte leaves the compressed data
  // intact and spoils only the check.
  badChecksum.back() ^= 0xFF;
  Bytes wrongSignature = XyzFile(4, 4, good);
  wrongSignature[3] = '2';
  struct Case {
    const char* name;
    Bytes file;
    std::string error;
  } cases[] = {
      {"Good", XyzFile(4, 4, good), "no error"},
      {"OverLong", XyzFile(4, 4, test::ZlibCompress(overLong)), "Exception: Zlib Error"},
      {"BadChecksum", XyzFile(4, 4, badChecksum), "Exception: Zlib Error"},
      {"TruncatedStream", XyzFile(4, 4, Bytes(good.begin(), good.end() - 8)), "Exception: Zlib Error"},
      {"NotZlib", XyzFile(4, 4, {1, 2, 3, 4}), "Exception: Zlib Error"},
      {"WrongSignature", wrongSignature, "EInvalidGraphic: Invalid XYZ Image"},
      {"ShortHeader", Bytes{'X', 'Y', 'Z', '1', 4, 0}, "EReadError"},
      // 65535 x 65535 from a few bytes: refused before anything is allocated.
      {"HugeFromNothing", XyzFile(0xFFFF, 0xFFFF, good), "EInvalidGraphic: Invalid XYZ Image"},
  };
  for (const auto& c : cases) EXPECT_EQ(ReadError(c.file), c.error) << c.name;
}

TEST(XyzImage, WriterRefuses24Bits) {
  IndexedBitmap source;
  source.Width = source.Height = 1;
  source.Bits = 24;
  source.Pixels = {1, 2, 3};
  EXPECT_THROW(WriteXyzImage(source), EInvalidGraphic);
}

}  // namespace
}  // namespace golvin
