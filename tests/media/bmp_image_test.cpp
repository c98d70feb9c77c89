/*
 * Builds small 8-bit bitmap files in memory and checks the pixels and palette that ReadBmpImage
 * decodes, with pixels compared top row first whatever order the file stores. BmpFile lays out the
 * 40-byte header form and Read decodes into a new bitmap; the older 12-byte header is put together
 * inside its own test. The last test feeds unsupported or cut files and checks which of two
 * exceptions comes out.
 */
#include <gtest/gtest.h>

#include "media/bmp_image.h"
#include "platform/cp932.h"
#include "platform/exceptions.h"
#include "tests/media/picture_fixtures.h"

namespace golvin {
namespace {

using test::Bytes;

// Stores little-endian, in place: the buffer must already reach past the field.
void Put16(Bytes& b, size_t at, uint32_t v) {
  b[at] = uint8_t(v);
  b[at + 1] = uint8_t(v >> 8);
}
void Put32(Bytes& b, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// A bitmap file with the 40-byte header: palette entries (blue, green, red, 0) of colour i =
// (i, 2i, 3i), then data as given.
Bytes BmpFile(int32_t width, int32_t height, int bitCount, int compression, int paletteEntries,
              const Bytes& data) {
  Bytes file(54);
  file[0] = 'B';
  file[1] = 'M';
  // Pixel data starts after the 14-byte file header, the 40-byte info header and 4 bytes per
  // palette entry.
  const uint32_t offset = 54 + 4 * paletteEntries;
  Put32(file, 2, static_cast<uint32_t>(offset + data.size()));
  Put32(file, 10, offset);
  Put32(file, 14, 40);
  Put32(file, 18, static_cast<uint32_t>(width));
  // A negative height, which marks rows stored top first, goes in as its two's complement bits.
  Put32(file, 22, static_cast<uint32_t>(height));
  Put16(file, 26, 1);
  Put16(file, 28, bitCount);
  Put32(file, 30, compression);
  // A colour count of 0 means the full palette of the bit depth, so 256 entries are written that
  // way.
  Put32(file, 46, paletteEntries == 256 ? 0 : paletteEntries);
  for (int i = 0; i < paletteEntries; ++i) {
    file.insert(file.end(), {uint8_t(3 * i), uint8_t(2 * i), uint8_t(i), 0});
  }
  file.insert(file.end(), data.begin(), data.end());
  return file;
}

IndexedBitmap Read(const Bytes& file) {
  IndexedBitmap bitmap;
  ReadBmpImage(bitmap, file.data(), file.size());
  return bitmap;
}

TEST(BmpImage, UncompressedInBothRowOrders) {
  // 3 x 2, rows padded to 4 bytes; bottom-up files store the lowest row first.
  const Bytes rows{1, 2, 3, 0, 4, 5, 6, 0};
  const IndexedBitmap bottomUp = Read(BmpFile(3, 2, 8, 0, 256, rows));
  EXPECT_EQ(bottomUp.Pixels, (Bytes{4, 5, 6, 1, 2, 3}));
  const IndexedBitmap topDown = Read(BmpFile(3, -2, 8, 0, 256, rows));
  EXPECT_EQ(topDown.Pixels, (Bytes{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(topDown.Height, 2);
  // Components wrap at 256: 2 * 200 - 256 = 144 and 3 * 200 - 512 = 88.
  EXPECT_EQ(topDown.Palette[200], (PaletteEntry{200, 144, 88, 0}));
}

// The pixel row directly follows three colours. If the count were ignored, its bytes 2, 0, 0, 0
// would be taken as colour 3, which must stay black.
TEST(BmpImage, ShortPaletteLeavesBlack) {
  const IndexedBitmap bitmap = Read(BmpFile(1, 1, 8, 0, 3, {2, 0, 0, 0}));
  EXPECT_EQ(bitmap.Palette[2], (PaletteEntry{2, 4, 6, 0}));
  EXPECT_EQ(bitmap.Palette[3], (PaletteEntry{}));
  EXPECT_EQ(bitmap.Pixels, (Bytes{2}));
}

TEST(BmpImage, OldCoreHeaderWithThreeBytePaletteEntries) {
  Bytes file(26);
  file[0] = 'B';
  file[1] = 'M';
  // 14 + 12 header bytes, then 3 bytes per colour.
  Put32(file, 10, 26 + 3 * 256);
  Put32(file, 14, 12);
  // Width and height are 16-bit fields in this header, followed by planes and bit count.
  Put16(file, 18, 2);
  Put16(file, 20, 1);
  Put16(file, 22, 1);
  Put16(file, 24, 8);
  for (int i = 0; i < 256; ++i) file.insert(file.end(), {uint8_t(i), uint8_t(i / 2), uint8_t(255 - i)});
  file.insert(file.end(), {9, 8, 0, 0});
  const IndexedBitmap bitmap = Read(file);
  EXPECT_EQ(bitmap.Pixels, (Bytes{9, 8}));
  EXPECT_EQ(bitmap.Palette[9], (PaletteEntry{246, 4, 9, 0}));
}

TEST(BmpImage, Rle8) {
  // Row 0 (bottom): a run of 3 sevens and a literal 1 2 3 (padded); end of line. Row 1: a move
  // right by 2, one 9; end of picture.
  const Bytes rle{3, 7, 0, 3, 1, 2, 3, 0, 0, 0, 0, 2, 2, 0, 1, 9, 0, 1};
  const IndexedBitmap bottomUp = Read(BmpFile(6, 2, 8, 1, 256, rle));
  // Pixels skipped by the move or never reached stay 0.
  EXPECT_EQ(bottomUp.Pixels, (Bytes{0, 0, 9, 0, 0, 0, 7, 7, 7, 1, 2, 3}));
  const IndexedBitmap topDown = Read(BmpFile(6, -2, 8, 1, 256, rle));
  EXPECT_EQ(topDown.Pixels, (Bytes{7, 7, 7, 1, 2, 3, 0, 0, 9, 0, 0, 0}));
}

TEST(BmpImage, Rle8OverrunsAreDropped) {
  // A run longer than the row, then a move below the picture: the rest is never read.
  const Bytes rle{200, 5, 0, 2, 0, 200, 9, 9, 0, 5, 1, 2};
  const IndexedBitmap bitmap = Read(BmpFile(2, 2, 8, 1, 256, rle));
  // The run of 200 fills its two pixels and does not spill into the next row.
  EXPECT_EQ(bitmap.Pixels, (Bytes{0, 0, 5, 5}));
}

TEST(BmpImage, Refused) {
  const std::string formatError = Utf8ToCp932("画像フォーマットが不正です");
  Bytes notBmp = BmpFile(1, 1, 8, 0, 256, {0, 0, 0, 0});
  notBmp[1] = 'X';
  struct Case {
    const char* name;
    Bytes file;
    bool readError;
  } cases[] = {
      {"FourBit", BmpFile(2, 2, 4, 0, 16, Bytes(8)), false},
      {"TwentyFourBit", BmpFile(2, 2, 24, 0, 0, Bytes(16)), false},
      {"ThirtyTwoBit", BmpFile(2, 2, 32, 0, 0, Bytes(16)), false},
      {"Bitfields", BmpFile(2, 2, 8, 3, 256, Bytes(8)), false},
      {"NotABitmap", notBmp, false},
      {"Huge", BmpFile(0x7FFFFFFF, 0x7FFFFFFF, 8, 1, 256, {0, 1}), false},
      {"PixelsCut", BmpFile(4, 4, 8, 0, 256, Bytes(10)), true},
      {"HeaderCut", Bytes{'B', 'M', 0, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0}, true},
  };
  // Format refusals must carry the exact CP932 message; PixelsCut (10 of 16 bytes) and HeaderCut
  // (ends inside the header size field) must give EReadError instead.
  for (const auto& c : cases) {
    IndexedBitmap bitmap;
    try {
      ReadBmpImage(bitmap, c.file.data(), c.file.size());
      ADD_FAILURE() << c.name << " was read";
    } catch (const EInvalidGraphic& e) {
      EXPECT_FALSE(c.readError) << c.name;
      EXPECT_EQ(e.what(), formatError) << c.name;
    } catch (const EReadError&) {
      EXPECT_TRUE(c.readError) << c.name;
    }
  }
}

}  // namespace
}  // namespace golvin
