// The pictures the system state owns: the system graphic rebuilt from the override or the
// database, and the 48 x 48 message face cut from a face set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "game/vyrg_system.h"
#include "media/png_image.h"
#include "tests/media/audio_test_support.h"
#include "tests/support/error_of.h"
#include "tests/support/game_state_fixture.h"
#include "tests/support/golden_image.h"
#include "tests/support/map_builder.h"
#include "tests/support/record_bytes.h"
#include "tests/support/sheet_fixtures.h"

namespace golvin {
namespace {

using test::TDatabaseBuilder;
using test::TGameStateFixture;

// Palette entry i: a colour of its own for every index (0 black).
void FillPalette(IndexedBitmap& b) {
  for (int i = 1; i < 256; ++i)
    b.Palette[i] = {uint8_t(i * 37 + 60), uint8_t(i * 91 + 30), uint8_t(i * 53 + 90), 0};
}

void WritePicture(const std::filesystem::path& path, const IndexedBitmap& b) {
  std::filesystem::create_directories(path.parent_path());
  test::WriteFile(path, WritePngImage(b));
}

// A w x h picture of one index.
IndexedBitmap Plain(int32_t w, int32_t h, uint8_t index) {
  IndexedBitmap b;
  b.Width = w;
  b.Height = h;
  b.Pixels.assign(static_cast<size_t>(w) * h, index);
  FillPalette(b);
  return b;
}

// A 192 x 192 face set: cell k (x = k mod 4, y = k div 4) is index k + 1 with an "L" of index
// 20 (white) at its left (x 4-7, full height but the last 8 rows) and top (y 4-7, x 4-27), so
// that the cell and a mirroring show; its bottom-right 8 x 8 corner is index 0 (transparent).
IndexedBitmap FaceSet() {
  IndexedBitmap b = Plain(192, 192, 0);
  b.Palette[20] = {255, 255, 255, 0};
  for (int k = 0; k < 16; ++k) {
    const int x0 = (k % 4) * 48, y0 = (k / 4) * 48;
    for (int y = 0; y < 48; ++y) {
      for (int x = 0; x < 48; ++x) {
        uint8_t v = static_cast<uint8_t>(k + 1);
        if ((x >= 4 && x < 8 && y < 40) || (y >= 4 && y < 8 && x >= 4 && x < 28)) v = 20;
        if (x >= 40 && y >= 40) v = 0;
        b.ScanLine(y0 + y)[x0 + x] = v;
      }
    }
  }
  return b;
}

class SystemGraphicsTest : public ::testing::Test {
 protected:
  SystemGraphicsTest() : folder_(test::FreshTempDir("system-graphics")) {
    WritePicture(folder_ / "System" / "Sys1.png", Plain(160, 80, 1));
    WritePicture(folder_ / "System" / "Sys2.png", Plain(160, 80, 2));
    WritePicture(folder_ / "System2" / "Gauges.png", Plain(80, 96, 3));
    WritePicture(folder_ / "Frame" / "Border.png", Plain(320, 240, 4));
    WritePicture(folder_ / "FaceSet" / "Faces.png", FaceSet());
  }

  // A database naming the pictures above, with wallpaper mode 1 and font 0, and the frame flag.
  static std::function<void(TDatabaseBuilder&)> Pictures(int32_t showFrame) {
    return [showFrame](TDatabaseBuilder& db) {
      db.System([showFrame](TVyrSystem& d) {
        d.SystemName = "Sys1";
        d.System2Name = "Gauges";
        d.FrameName = "Border";
        d.ShowFrame = showFrame;
        d.WallpaperMode = 1;
        d.FontKind = 0;
      });
    };
  }
  TGameStateFixture::Options Options(const Edition& edition = NewerEdition()) const {
    return {&edition, folder_};
  }

  std::filesystem::path folder_;
};

TEST_F(SystemGraphicsTest, TheDatabasesPicturesAndTheFrameOnlyWithItsFlag) {
  for (int32_t flag : {0, 1, 2}) {
    TGameStateFixture game(Pictures(flag), Options());
    const TVyrSystemGraphic& g = *GameSystem->SystemGraphic;
    EXPECT_EQ(g.System.ScanLine(0)[0], 1) << flag;
    EXPECT_EQ(g.System2->ScanLine(0)[0], 3) << flag;
    EXPECT_EQ(g.Frame->ScanLine(0)[0], flag == 1 ? 4 : 0) << flag;
    EXPECT_EQ(g.WallpaperMode, 1) << flag;
    EXPECT_EQ(g.FontKind, 0) << flag;
  }
}

TEST_F(SystemGraphicsTest, SetSystemGraphicStoresADifferenceAndClearsTheDatabasesValues) {
  TGameStateFixture game(Pictures(0), Options());
  TVyrgSystem& s = *GameSystem;
  struct Case {
    const char* what;
    std::string name;
    int32_t wallpaper, font;
    std::string storedName;  // the override after the call
    uint8_t systemIndex;     // what the system picture then holds
    int32_t wallpaperNow, fontNow;
  };
  const Case cases[] = {
      {"another picture", "Sys2", 1, 0, "Sys2", 2, 1, 0},
      {"the database's", "Sys1", 1, 0, "", 1, 1, 0},
      {"the database's picture, another font", "Sys1", 1, 1, "Sys1", 1, 1, 1},
      {"the database's picture, another mode", "Sys1", 0, 0, "Sys1", 1, 0, 0},
  };
  for (const Case& c : cases) {
    s.SetSystemGraphic(c.name, c.wallpaper, c.font);
    EXPECT_EQ(s.SystemGraphicName, c.storedName) << c.what;
    EXPECT_EQ(s.GetSystemGraphicName(), c.name) << c.what;
    EXPECT_EQ(s.SystemGraphic->System.ScanLine(0)[0], c.systemIndex) << c.what;
    EXPECT_EQ(s.SystemGraphic->WallpaperMode, c.wallpaperNow) << c.what;
    EXPECT_EQ(s.SystemGraphic->FontKind, c.fontNow) << c.what;
  }
  // A cleared override leaves 0 in both numbers.
  s.SetSystemGraphic("Sys1", 1, 0);
  EXPECT_EQ(s.WallpaperMode, 0);
  EXPECT_EQ(s.FontKind, 0);
  // A missing picture is the loader's error.
  EXPECT_NE(test::ErrorOf([&] { s.SetSystemGraphic("Missing", 0, 0); }), "(no error)");
}

TEST_F(SystemGraphicsTest, ModeAndFontOfTheOverrideCountOnlyWithItsName) {
  TGameStateFixture game(Pictures(0), Options());
  TVyrgSystem& s = *GameSystem;
  // Chunks 22 and 23 without 21: the database's mode 1 and font 0.
  test::Read(s, test::RawChunkList({{22, test::IntPayload(0)}, {23, test::IntPayload(1)}}));
  EXPECT_EQ(s.GetWallpaperMode(), 1);
  EXPECT_EQ(s.GetFontKind(), 0);
  // With 21 the three go together, and the load rebuilds the picture.
  test::Read(s, test::RawChunkList({{21, "Sys2"},
                                    {22, test::IntPayload(0)}, {23, test::IntPayload(1)}}));
  EXPECT_EQ(s.GetWallpaperMode(), 0);
  EXPECT_EQ(s.GetFontKind(), 1);
  EXPECT_EQ(s.SystemGraphic->System.ScanLine(0)[0], 2);
  EXPECT_EQ(s.SystemGraphic->FontKind, 1);
}

TEST_F(SystemGraphicsTest, TheOlderEditionLoadsOnePictureAndSavesNoWaitMode) {
  TGameStateFixture game(Pictures(1), Options(OlderEdition()));
  TVyrgSystem& s = *GameSystem;
  EXPECT_EQ(s.SystemGraphic->System.ScanLine(0)[0], 1);
  EXPECT_EQ(s.SystemGraphic->System2, nullptr);
  EXPECT_EQ(s.SystemGraphic->Frame, nullptr);
  s.BattleWaitMode = true;
  for (const auto& [id, payload] : test::ChunksOf(test::Write(s))) EXPECT_NE(id, 140u);
  // A save that holds chunk 140 loads; the chunk is skipped.
  s.BattleWaitMode = false;
  test::Read(s, test::RawChunkList({{140, test::B({1})}, {131, test::IntPayload(5)}}));
  EXPECT_FALSE(s.BattleWaitMode);
  EXPECT_EQ(s.SaveCount, 5);
}

// The face sheet drawn over a striped backdrop, so that its transparent corner shows.
TNimbraBoard FaceBoard(TNimbraSheet& face) {
  TNimbraBoard board;
  board.SetSize(48, 48);
  test::FillStripedBackdrop(board);
  board.Draw(0, 0, face, face.BoundsRect());
  return board;
}

TEST_F(SystemGraphicsTest, TheFaceIsTheCellOfItsIndexMirroredWhenFlipped) {
  TGameStateFixture game({}, Options());
  TVyrgSystem& s = *GameSystem;
  s.FaceName = "Faces";
  struct Case {
    int32_t index;
    bool flipped;
    const char* golden;  // empty: no golden
    uint8_t fill;        // the cell's own index, 0 for a cell outside the file
  };
  const Case cases[] = {
      {0, false, "game/face_cell_0", 1},
      {5, false, "game/face_cell_5", 6},     // x = 1 * 48, y = 1 * 48
      {15, false, "game/face_cell_15", 16},  // x = 3 * 48, y = 3 * 48
      {5, true, "game/face_cell_5_flipped", 6},
      {16, false, "", 0},  // y = 4 * 48: below the file
      {-1, false, "", 0},  // x = -1 * 48: left of it
      {INT32_MIN, false, "", 0},
  };
  for (const Case& c : cases) {
    s.FaceIndex = c.index;
    s.FaceFlipped = c.flipped;
    s.LoadFaceSheet();
    const TNimbraSheet& f = s.FaceSheet;
    ASSERT_EQ(f.Width, 48);
    ASSERT_EQ(f.Height, 48);
    // The bar of the "L" at x 4-7 lies at 40-43 once mirrored; the transparent corner moves left.
    const int bar = c.flipped ? 42 : 5;
    const int inside = c.flipped ? 5 : 42;
    EXPECT_EQ(f.ScanLine(20)[bar], c.fill ? 20 : 0) << c.index;
    EXPECT_EQ(f.ScanLine(20)[inside], c.fill) << c.index;
    EXPECT_EQ(f.ScanLine(44)[c.flipped ? 3 : 44], 0) << c.index;
    if (*c.golden) {
      TNimbraBoard board = FaceBoard(s.FaceSheet);
      EXPECT_TRUE(test::MatchesGolden(board, c.golden)) << c.index;
    }
  }
  // No name: an empty sheet.
  s.FaceName.clear();
  s.LoadFaceSheet();
  EXPECT_TRUE(s.FaceSheet.IsAreaEmpty(s.FaceSheet.BoundsRect()));
  EXPECT_FALSE(s.IsFaceShown());
  // A missing face file is the loader's error.
  s.FaceName = "Nobody";
  EXPECT_NE(test::ErrorOf([&] { s.LoadFaceSheet(); }), "(no error)");
  s.MessageFaceOn = true;
  EXPECT_TRUE(s.IsFaceShown());
}

}  // namespace
}  // namespace golvin
