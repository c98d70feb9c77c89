#include "game/vyrg_panorama.h"

#include <gtest/gtest.h>

#include "media/nimbra_board.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/golden_image.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TWalkerWorld;

// A w x h picture of 8 x 8 squares, each with its own colour and a white dot in its corner.
IndexedBitmap SquaresPicture(int32_t w, int32_t h) {
  IndexedBitmap b;
  b.Width = w;
  b.Height = h;
  b.Pixels.assign(static_cast<size_t>(w * h), 0);
  test::FillCodedPalette(b);
  for (int32_t y = 0; y < h; ++y)
    for (int32_t x = 0; x < w; ++x)
      b.Pixels[static_cast<size_t>(y * w + x)] =
          x % 8 == 0 && y % 8 == 0 ? test::kInkIndex : static_cast<uint8_t>(1 + (x / 8 + y / 8 * 11) % 200);
  return b;
}

// The panorama of a map of the given size, picture width x height.
void EnterWithPanorama(TWalkerWorld& world, int32_t mapW, int32_t mapH, int32_t picW, int32_t picH,
                       uint8_t scrollType, bool hLoop, int32_t heroX = 0) {
  test::WritePicture(world.Folder(), "Panorama", "sky", SquaresPicture(picW, picH));
  TMapBuilder map(mapW, mapH);
  map.ScrollType(scrollType).Edit([&](TVyrMap& m) {
    m.PanoramaEnabled = true;
    m.PanoramaName = "sky";
    m.PanoramaHLoop = hLoop;
    m.PanoramaHAutoScroll = hLoop;
    m.PanoramaHSpeed = 2;
  });
  world.Enter(1, map, heroX, 0);
}

TEST(Panorama, TheSheetRepeatsItsLeftAndTopStrips) {
  TWalkerWorld world;
  EnterWithPanorama(world, 20, 15, 40, 24, 0, false);
  const TNimbraSheet& s = GamePanorama->Sheet;
  ASSERT_EQ(s.Width, 56);
  ASSERT_EQ(s.Height, 40);
  for (int32_t y = 0; y < 40; ++y)
    for (int32_t x = 0; x < 16; ++x) {
      EXPECT_EQ(s.ScanLine(y)[40 + x], s.ScanLine(y)[x]);
      if (y < 16) {
        EXPECT_EQ(s.ScanLine(24 + y)[x + 20], s.ScanLine(y)[x + 20]);
      }
    }
}

TEST(Panorama, FollowsTheMapOverItsWholeScrollRange) {
  TWalkerWorld world;
  // a = (60 - 20) * 16 = 640, b = 640 - 320 = 320, c = 320: at the largest scroll 640 * 16 the
  // offset is 320 pixels (10240 in 1/32 pixel); half-way 160 pixels.
  EnterWithPanorama(world, 60, 15, 640, 240, 0, false);
  GameMap->SetScrollX(640 * 16);
  GamePanorama->FollowMap();
  EXPECT_EQ(GamePanorama->OffsetX, 320 * 32);
  GameMap->SetScrollX(320 * 16);
  GamePanorama->FollowMap();
  EXPECT_EQ(GamePanorama->OffsetX, 160 * 32);
  // A map exactly 20 tiles wide: a = 0, the offset stays 0.
  TWalkerWorld narrow;
  EnterWithPanorama(narrow, 20, 15, 640, 240, 0, false);
  EXPECT_EQ(GamePanorama->OffsetX, 0);
}

TEST(Panorama, LoopingAutoScrollBySpeedSquared) {
  TWalkerWorld world;
  EnterWithPanorama(world, 20, 15, 64, 64, 0, true);
  GamePanorama->SetOffsetX(100);
  GamePanorama->Update();
  EXPECT_EQ(GamePanorama->OffsetX, 96) << "speed 2: minus 4";
  GameMap->SetPanoramaHSpeed(-2);
  GameMap->PanoramaOverrideName = "sky";
  GameMap->SetPanoramaHLoop(true);
  GameMap->SetPanoramaHAutoScroll(true);
  GameMap->SetPanorama("sky");
  GamePanorama->SetOffsetX(100);
  GamePanorama->Update();
  EXPECT_EQ(GamePanorama->OffsetX, 104) << "speed -2: plus 4";
  GamePanorama->SetOffsetX(-3);
  EXPECT_EQ(GamePanorama->OffsetX, 64 * 32 - 3);
}

TEST(Panorama, AMapThatLoopsKeepsANonLoopingPanoramaStill) {
  TWalkerWorld world;
  EnterWithPanorama(world, 40, 15, 640, 240, 2, false);
  GamePanorama->OffsetX = 77;
  GamePanorama->FollowMap();
  GameMap->ScrollRight(256);
  EXPECT_EQ(GamePanorama->OffsetX, 77);
}

TEST(Panorama, WithoutANameABlankPattern) {
  TWalkerWorld world;
  TMapBuilder map(20, 15);
  map.Edit([](TVyrMap& m) { m.PanoramaEnabled = true; });
  world.Enter(1, map, 0, 0);
  EXPECT_EQ(GamePanorama->PictureWidth, 16);
  EXPECT_EQ(GamePanorama->Sheet.Width, 32);
  EXPECT_EQ(GamePanorama->Sheet.Height, 32);
}

TEST(Panorama, CellsAtNegativeOffsetsGolden) {
  TWalkerWorld world;
  // A map 10 tiles wide, the hero at x 9: scroll 9 * 256 - 2304 = 0 clamps to 10 * 256 - 5120 = -2560; a = -160, b = 0, c = -160, so the offset
  // is -160 * -2560 * 2 div -160 = -5120 (-160 pixels), stored as computed. The cells must still
  // come from inside the picture: the board shows the squares shifted, no gaps.
  EnterWithPanorama(world, 10, 8, 48, 40, 0, false, 9);
  EXPECT_EQ(GameMap->ScrollX, -2560);
  EXPECT_EQ(GamePanorama->OffsetX, -5120);
  TNimbraBoard board;
  board.SetSize(320, 240);
  for (int32_t y = 0; y < 240; y += 16)
    for (int32_t x = 0; x < 320; x += 16) GamePanorama->DrawTile(board, x, y, x == 0 ? 3 : 0, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "game/panorama_negative_offsets"));
}


TEST(Panorama, AFrameLayerLoadsFromTheFrameFolderWithoutTheEnabledTest) {
  TWalkerWorld world;
  test::WritePicture(world.Folder(), "Frame", "rock", SquaresPicture(40, 24));
  test::WritePicture(world.Folder(), "Panorama", "rock", SquaresPicture(64, 32));
  // Never set up (so not enabled): the frame is read all the same, from "Frame", with the strips.
  TVyrgPanorama plain;
  plain.LoadFrame("rock");
  EXPECT_EQ(plain.PictureWidth, 40);
  EXPECT_EQ(plain.PictureHeight, 24);
  EXPECT_EQ(plain.Sheet.Width, 56);
  EXPECT_EQ(plain.Sheet.Height, 40);
  // A looping, auto-scrolling layer at speed 2 moves by 2 * 2 = 4 a frame to the left:
  // (0 - 4 + 40 * 32) mod (40 * 32) = 1276.
  TVyrgPanorama layer;
  layer.Setup("", true, true, false, true, false, false, false, false, false, 2, 0, 0, 0);
  layer.LoadFrame("rock");
  layer.Update();
  EXPECT_EQ(layer.OffsetX, 1276);
}

}  // namespace
}  // namespace golvin
