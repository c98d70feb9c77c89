/*
 * Decodes each embedded picture with ReadXyzImage and compares its size with the expected one,
 * looks for ink in the cells of the symbol sheet, and tells the two editions' logos apart by their
 * palettes.
 */
#include <gtest/gtest.h>

#include "media/embedded_assets.h"
#include "media/xyz_image.h"

namespace golvin {
namespace {

TEST(EmbeddedAssets, DecodeToTheirSizes) {
  struct Case {
    const char* name;
    EmbeddedAsset asset;
    int width, height;
  } cases[] = {
      {"ExFont", ExFontAsset(), 156, 48},
      {"Logo1", LogoAsset(NewerEdition()), 320, 240},
      {"Logo", LogoAsset(OlderEdition()), 320, 240},
  };
  for (const auto& c : cases) {
    IndexedBitmap bitmap;
    ReadXyzImage(bitmap, c.asset.Data, c.asset.Size);
    EXPECT_EQ(bitmap.Width, c.width) << c.name;
    EXPECT_EQ(bitmap.Height, c.height) << c.name;
    // Every cell of the symbol sheet is drawn.
    if (std::string(c.name) == "ExFont") {
      for (int cell = 0; cell < 52; ++cell) {
        int ink = 0;
        for (int y = 0; y < 12; ++y) {
          // Cells are 12 pixels square and lie 13 to a row: cell 14 is row 1, column 1, so its
          // scan starts at x 12, y 12. A nonzero palette index counts as ink.
          for (int x = 0; x < 12; ++x) ink += bitmap.ScanLine(12 * (cell / 13) + y)[12 * (cell % 13) + x] != 0;
        }
        EXPECT_GT(ink, 0) << "symbol " << cell;
      }
    }
  }
  // The two editions' logos are different pictures.
  IndexedBitmap newer, older;
  ReadXyzImage(newer, LogoAsset(NewerEdition()).Data, LogoAsset(NewerEdition()).Size);
  ReadXyzImage(older, LogoAsset(OlderEdition()).Data, LogoAsset(OlderEdition()).Size);
  EXPECT_NE(newer.Palette, older.Palette);
}

}  // namespace
}  // namespace golvin
