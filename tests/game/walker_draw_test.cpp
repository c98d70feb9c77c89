// Walkers drawn by a test-side loop over the map's characters: bush depth, a jump, translucency,
// a flash, a tile event, the seam copy on a looping 20-wide map, a parked boat and the flying
// airship with its shadow.
#include <gtest/gtest.h>

#include "game/vyrg_event.h"
#include "media/nimbra_board.h"
#include "media/vyr_map_graphics.h"
#include "media/vyr_system_graphic.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/golden_image.h"
#include "tests/support/walker_world.h"

namespace golvin {
namespace {

using test::TMapBuilder;
using test::TWalkerWorld;

// The system picture's shadow cell (128, 32) in dark grey, the rest empty.
IndexedBitmap ShadowSystemPicture() {
  IndexedBitmap b;
  b.Width = 160;
  b.Height = 80;
  b.Pixels.assign(160 * 80, 0);
  b.Palette[1] = {40, 40, 40, 0};
  for (int32_t y = 34; y < 46; ++y)
    for (int32_t x = 130; x < 142; ++x) b.Pixels[static_cast<size_t>(y * 160 + x)] = 1;
  return b;
}

TEST(WalkerDraw, WalkersVehiclesAndTheAirshipShadowGolden) {
  TWalkerWorld world;
  InstallMapGraphicsLoader();
  test::WritePicture(world.Folder(), "ChipSet", "coded", test::MakeCodedChipSet());
  test::WritePicture(world.Folder(), "CharSet", "Hero", test::MakeCodedCharSet());
  world.Chips().GraphicName = "coded";
  world.Chips().Terrains[18 + 1] = 2;  // lower tile 5001: a bush of depth 2
  world.Ground(2).Depth = 2;
  world.System().BoatName = "Hero";
  world.System().BoatIndex = 6;
  world.System().AirshipName = "Hero";
  world.System().AirshipIndex = 7;
  world.Links.Members = 1;
  world.Links.LeaderName = "Hero";
  TMapBuilder map(20, 15);
  map.ScrollType(2).FillLower(5000).Lower(13, 3, 5001);
  // Events 1-4 show characters 1-4 at x 3, 6, 9 and 13 (on the bush); 5 is a tile event; 6 sits
  // at x 10, which the scroll below puts on the left seam.
  const int32_t xs[] = {3, 6, 9, 13, 16, 10};
  for (int32_t id = 1; id <= 6; ++id) {
    map.Event(id, xs[id - 1], id == 6 ? 8 : 3, id == 5 ? "" : "Hero");
    test::PageOf(map, id).Layer = id == 5 ? 0 : 1;
    test::PageOf(map, id).GraphicIndex = id == 5 ? 5 : id;
  }
  world.Enter(1, map, 15, 12);
  GameBoat->SetPosition(1, 4, 11);
  GameBoat->RefreshGraphic();
  GameAirship->SetPosition(1, 8, 11);
  GameAirship->RefreshGraphic();
  GameAirship->Flying = true;
  GameAirship->RisingCounter = 128;  // altitude 128: the shadow at half of its strength, 8 px up
  GameMap->ScrollX = 164 * 16;        // event 6 at 16 * 10 - 164 + 8 = 4: half across the seam
  GameMap->ScrollY = 0;
  TVyrgEventItem& jumper = world.Event(2);
  jumper.Jumping = true;
  jumper.JumpFromX = 5;
  jumper.JumpFromY = 3;
  jumper.Movement = 128;  // mid-jump: half-way from x 5, 16 pixels up
  world.Event(3).Transparency = 3;
  world.Event(4).SetFlash(31, 0, 0, 16, 10);

  TNimbraBoard board;
  board.SetSize(320, 240);
  board.FillRect(Rect{0, 0, 320, 240}, Color{96, 112, 128});
  TVyrSystemGraphic system(NewerEdition(), &board);
  system.System.LoadFromBitmap(ShadowSystemPicture());
  const TVyrgDrawContext context{board, &system, 0, 0};
  for (int32_t i = 0; i < GameMap->GetCharacterCount(); ++i) GameMap->GetCharacter(i)->Draw(context);
  SetMapGraphicsLoader(nullptr);
  EXPECT_TRUE(test::MatchesGolden(board, "game/walkers"));
}

}  // namespace
}  // namespace golvin
