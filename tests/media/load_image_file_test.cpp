/*
 * Writes small pictures into a fresh temporary directory and loads them through LoadImageFile.
 * Names and contents are crossed, such as PNG data in picture.bmp, so a choice by extension would
 * fail. The error cases separate a readable but empty picture, EInvalidGraphic, from a cut or
 * missing file, EReadError.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "media/nimbra_sheet.h"
#include "media/png_image.h"
#include "media/xyz_image.h"
#include "platform/cp932.h"
#include "platform/exceptions.h"
#include "tests/media/picture_fixtures.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

using test::Bytes;

std::string WriteFile(const std::filesystem::path& dir, const std::string& name, const Bytes& bytes) {
  const auto path = dir / name;
  // The stream is a temporary, so the file is flushed and closed when this statement ends, before
  // a reader opens the path.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
  return path.string();
}

IndexedBitmap TwoByTwo() {
  IndexedBitmap b;
  b.Width = b.Height = 2;
  b.Pixels = {1, 2, 3, 4};
  b.Palette[4] = {40, 50, 60, 0};
  return b;
}

TEST(LoadImageFile, ChoosesTheReaderByTheFirstBytesNotTheName) {
  const auto dir = test::FreshTempDir("load_image_file");
  // A 2 by 2 bitmap of 8 bits a pixel: 54 header bytes, 256 palette entries of 4 bytes, then two
  // rows padded to 4 bytes each.
  Bytes bmp(54 + 1024 + 8, 0);
  bmp[0] = 'B';
  bmp[1] = 'M';
  // The pixel offset, low byte first: 54 + 0 here and 4 in the next byte give 4 * 256 + 54 = 1078.
  bmp[10] = 54 + (1024 & 0xFF);
  bmp[11] = 1024 >> 8;
  bmp[14] = 40;
  bmp[18] = 2;
  bmp[22] = 2;
  bmp[28] = 8;
  // BMP stores the bottom row first, so this 3 belongs to the lower row and the picture reads 1,
  // 0, 3, 0.
  bmp[54 + 1024] = 3;
  bmp[54 + 1024 + 4] = 1;
  struct Case {
    const char* name;
    Bytes file;
    Bytes pixels;
  } cases[] = {
      {"picture.bmp", WritePngImage(TwoByTwo()), {1, 2, 3, 4}},
      {"picture.png", WriteXyzImage(TwoByTwo()), {1, 2, 3, 4}},
      {"picture.xyz", bmp, {1, 0, 3, 0}},
  };
  for (const auto& c : cases) {
    IndexedBitmap bitmap;
    LoadImageFile(bitmap, WriteFile(dir, c.name, c.file));
    EXPECT_EQ(bitmap.Pixels, c.pixels) << c.name;
  }
}

TEST(LoadImageFile, Errors) {
  const auto dir = test::FreshTempDir("load_image_file_errors");
  IndexedBitmap empty;
  empty.Width = 0;
  empty.Height = 0;
  IndexedBitmap bitmap;
  try {
    LoadImageFile(bitmap, WriteFile(dir, "empty.xyz", WriteXyzImage(empty)));
    ADD_FAILURE() << "an empty picture was accepted";
  } catch (const EInvalidGraphic& e) {
    EXPECT_EQ(e.what(), Utf8ToCp932("ビットマップが空です"));
  }
  EXPECT_THROW(LoadImageFile(bitmap, WriteFile(dir, "short.png", {0x89, 'P', 'N'})), EReadError);
  EXPECT_THROW(LoadImageFile(bitmap, (dir / "missing.png").string()), EReadError);
}

}  // namespace
}  // namespace golvin
