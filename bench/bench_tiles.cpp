// A full screen of map tiles, lower and upper layer, drawn from a chip set picture, against a plain
// memcpy of the board: the mixed screen of a town (water, autotiles, plain and upper chips), and a
// screen of water and autotiles only, where most tiles take four quarter pieces.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/board_memcpy.h"
#include "data/game_folder.h"
#include "data/vyr_chip_set.h"
#include "game/map_frame.h"
#include "media/vyr_chip_set_graphic.h"
#include "platform/random.h"
#include "tests/media/tile_fixtures.h"
#include "tests/support/test_paths.h"
#include "tests/support/walker_world.h"

namespace {

using namespace golvin;

constexpr int kWidth = 320;
constexpr int kHeight = 240;
// A scrolled view: 21 x 16 tiles, the first row and column cut.
constexpr int kColumns = 21;
constexpr int kRows = 16;
// Columns run from -5 to -5 + 21 * 16 = 331 and rows from -7 to -7 + 16 * 16 = 249, so the board
// is fully covered and tiles are cut at all four edges.
constexpr int kOffsetX = -5;
constexpr int kOffsetY = -7;

// The chip set, the tile numbers of both layers and the board for one bench. The SDL peer is built
// on such a screen too and reads the same numbers from it.
struct Screen {
  TVyrChipSetItem Record;
  TVyrChipSetGraphic Graphic;
  std::vector<int32_t> Lower, Upper;
  TNimbraBoard Board;

  // The picture is written and GameFolder pointed at its folder before the graphic receives the
  // record naming it. GameFolder is global, so the screen built last decides its value.
  explicit Screen(bool waterAndAutotilesOnly) {
    const auto dir = test::FreshTempDir(waterAndAutotilesOnly ? "bench_tiles_water" : "bench_tiles_mixed");
    GameFolder = dir.string() + "/";
    test::WritePicture(dir, "ChipSet", "coded", test::MakeCodedChipSet());
    Record.GraphicName = "coded";
    Graphic.SetChipSet(&Record);
    Graphic.SetTransparent(true);
    RandomGenerator random;
    // With the same seed and the same flag, our bench and the SDL bench get identical tile
    // numbers, without which their ratio would compare different work.
    random.SetSeed(777);
    for (int i = 0; i < kColumns * kRows; ++i) {
      // With two kinds each lower tile is water or an autotile; with four, about half keep the
      // plain chip number set below.
      const int32_t kind = random.Random(waterAndAutotilesOnly ? 2 : 4);
      const int32_t variant = random.Random(47);
      int32_t lower = 5000 + random.Random(144);
      // Water numbers stay below 3000: the largest is 2 * 1000 + 15 * 50 + 46 = 2796.
      if (kind == 0) lower = random.Random(3) * 1000 + random.Random(16) * 50 + variant;
      // Autotile numbers stay below 5000: the largest is 4000 + 11 * 50 + 46 = 4596.
      if (kind == 1) lower = 4000 + random.Random(12) * 50 + variant;
      Lower.push_back(lower);
      Upper.push_back(random.Random(4) == 0 ? 10000 + random.Random(144) : 10000);
    }
    Board.SetSize(kWidth, kHeight);
  }

  // The whole lower layer is drawn before the upper one, since upper chips must cover it. The
  // counter selects the animation frame.
  void Draw(int32_t counter) {
    for (int layer = 0; layer < 2; ++layer) {
      const std::vector<int32_t>& ids = layer == 0 ? Lower : Upper;
      for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
          Graphic.DrawTile(Board, kOffsetX + col * 16, kOffsetY + row * 16, 16, ids[row * kColumns + col], counter);
        }
      }
    }
  }
};

void Pixels(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kWidth * kHeight); }

using golvin::bench::BM_MemcpyBoard;

// The screen is set up outside the timed loop. The counter rises by one per iteration, so the
// animation advances as it does in the SDL bench.
void TileScreen(benchmark::State& state, bool waterAndAutotilesOnly) {
  Screen screen(waterAndAutotilesOnly);
  int32_t counter = 0;
  for (auto _ : state) {
    screen.Draw(counter++);
    benchmark::DoNotOptimize(screen.Board.Bits());
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

// The peer: SDL making the same blits from the same picture (8-bit, colour key 0) onto an RGB565
// surface, the pieces chosen as the graphic chooses them.
struct SdlScreen {
  // Held by reference: the screen must outlive this object, as Draw reads its tile numbers and
  // chip table.
  Screen& Tiles;
  SDL_Surface* Source = nullptr;
  SDL_Surface* Board = nullptr;

  explicit SdlScreen(Screen& tiles) : Tiles(tiles) {
    const TNimbraSheet& sheet = tiles.Graphic.Sheet;
    Source = SDL_CreateRGBSurfaceWithFormat(0, sheet.Width, sheet.Height, 8, SDL_PIXELFORMAT_INDEX8);
    Board = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {sheet.Palette[i].Red, sheet.Palette[i].Green, sheet.Palette[i].Blue, 255};
    SDL_SetPaletteColors(Source->format->palette, colours, 0, 256);
    // Copied row by row because SDL may pad its rows, making the pitch larger than the width.
    for (int y = 0; y < sheet.Height; ++y) {
      std::memcpy(static_cast<uint8_t*>(Source->pixels) + y * Source->pitch, sheet.ScanLine(y), sheet.Width);
    }
    SDL_SetColorKey(Source, SDL_TRUE, 0);
  }
  ~SdlScreen() {
    SDL_FreeSurface(Source);
    SDL_FreeSurface(Board);
  }

  // Source cells and sizes count 8-pixel units, the target is in pixels: cell {2, 3} with size 2 x
  // 2 reads 16 x 16 pixels at (16, 24). SDL clips the target, so the negative offsets of the first
  // row and column work.
  void Blit(TChipCell cell, int w, int h, int x, int y) {
    SDL_Rect from{cell.X * 8, cell.Y * 8, w * 8, h * 8}, to{x, y, w * 8, h * 8};
    SDL_BlitSurface(Source, &from, Board, &to);
  }
  // The pieces are ordered top left, top right, bottom left, bottom right. When they lie side by
  // side in the picture, as {0, 2}, {1, 2}, {0, 3}, {1, 3} do, a single 16 x 16 blit replaces
  // four.
  void Quarters(TChipCell cell, int x, int y, const TQuarterPieces& p) {
    if (p[1] == TChipCell{p[0].X + 1, p[0].Y} && p[2] == TChipCell{p[0].X, p[0].Y + 1} &&
        p[3] == TChipCell{p[0].X + 1, p[0].Y + 1}) {
      Blit({cell.X + p[0].X, cell.Y + p[0].Y}, 2, 2, x, y);
      return;
    }
    // Bit 0 of q gives the column and bit 1 the row, so piece 2 lands at x, y + 8.
    for (int q = 0; q < 4; ++q) Blit({cell.X + p[q].X, cell.Y + p[q].Y}, 1, 1, x + (q & 1) * 8, y + (q >> 1) * 8);
  }
  // The number's range decides the kind of tile, and the tests must stay in rising order because
  // each one relies on the smaller ranges being gone.
  void Tile(int x, int y, int32_t id, int32_t counter) {
    const TVyrChipSetGraphic& g = Tiles.Graphic;
    if (id < 3000) {
      const int32_t frame = TVyrChipSetGraphic::WaterFrame(counter, Tiles.Record.AnimationSpeed, Tiles.Record.AnimationCycle);
      Quarters({0, 0}, x, y, TVyrChipSetGraphic::WaterPieces(id, frame));
    } else if (id < 4000) {
      // Fifty numbers per kind: 3120 gives 120 / 50 + 3 = 5, the last kind drawn; from 3150 on
      // nothing is drawn.
      const int32_t kind = (id - 3000) / 50 + 3;
      if (kind > 5) return;
      TChipCell cell = g.Chips[kind].Cell;
      // Frames lie below each other, two cells or 16 pixels apart. The cell is a copy, so the chip
      // table keeps its first frame.
      cell.Y += 2 * TVyrChipSetGraphic::AnimatedFrame(counter);
      Blit(cell, 2, 2, x, y);
    } else if (id < 5000) {
      // 4596 gives 596 / 50 + 6 = 17, the last autotile, with variant 4596 % 50 = 46. From 4600 on
      // nothing is drawn.
      const int32_t kind = (id - 4000) / 50 + 6;
      if (kind > 17) return;
      Quarters(g.Chips[kind].Cell, x, y, TVyrChipSetGraphic::AutotilePieces(id % 50));
    } else if (id < 10000) {
      // Plain chips follow the autotiles in the table: 5000 is entry 18 and 5143 entry 161.
      const auto& chip = g.Chips[id - 4982];
      if (!chip.Empty) Blit(chip.Cell, 2, 2, x, y);
    } else {
      // Numbers past the end of the table use the last upper chip.
      const auto& chip = g.UpperChips[std::clamp(id - 10000, 0, TVyrChipSetGraphic::kUpperChips - 1)];
      if (!chip.Empty) Blit(chip.Cell, 2, 2, x, y);
    }
  }
  void Draw(int32_t counter) {
    for (int layer = 0; layer < 2; ++layer) {
      const std::vector<int32_t>& ids = layer == 0 ? Tiles.Lower : Tiles.Upper;
      for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) Tile(kOffsetX + col * 16, kOffsetY + row * 16, ids[row * kColumns + col], counter);
      }
    }
  }
};

void SdlTileScreen(benchmark::State& state, bool waterAndAutotilesOnly) {
  // Declared before the SDL screen that refers to it, and therefore destroyed after it.
  Screen screen(waterAndAutotilesOnly);
  SdlScreen sdl(screen);
  int32_t counter = 0;
  for (auto _ : state) {
    sdl.Draw(counter++);
    benchmark::DoNotOptimize(sdl.Board->pixels);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

void BM_SdlTileScreenMixed(benchmark::State& state) { SdlTileScreen(state, false); }
void BM_SdlTileScreenWaterAndAutotiles(benchmark::State& state) { SdlTileScreen(state, true); }

void BM_TileScreenMixed(benchmark::State& state) { TileScreen(state, false); }
void BM_TileScreenWaterAndAutotiles(benchmark::State& state) { TileScreen(state, true); }

// One field frame of the walkers: 200 random movers (a step every few frames, each asking the
// tiles and the walkers around it) and the hero, on a 60 x 60 map. Goal: cheaper than a tile screen.
void BM_WalkerFrame200Wanderers(benchmark::State& state) {
  test::TWalkerWorld world;
  test::TMapBuilder map(60, 60);
  map.FillLower(5000);
  RandomGenerator place;
  place.SetSeed(99);
  for (int32_t id = 1; id <= 200; ++id) {
    // Places are drawn independently, so several walkers may start on the same tile.
    map.Event(id, place.Random(60), place.Random(60));
    TVyrEventPageItem& page = test::PageOf(map, id);
    page.Layer = 1;
    page.MoveType = 1;
    page.MoveFrequency = 6;
    page.MoveSpeed = 4;
  }
  world.Enter(1, map, 30, 30);
  for (auto _ : state) {
    world.Frame();
    benchmark::ClobberMemory();
  }
  // The 200 wanderers and the hero, so the rate counts walkers and not pixels.
  state.SetItemsProcessed(state.iterations() * 201);
}

BENCHMARK(BM_MemcpyBoard);
BENCHMARK(BM_WalkerFrame200Wanderers);
BENCHMARK(BM_TileScreenMixed);
BENCHMARK(BM_TileScreenWaterAndAutotiles);
BENCHMARK(BM_SdlTileScreenMixed);
BENCHMARK(BM_SdlTileScreenWaterAndAutotiles);

}  // namespace

// The names must equal those of the registered functions, or the lookup fails and no ratio is
// printed. The memcpy and walker benches appear only in the normal report.
int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(
      argc, argv,
      {{"BM_TileScreenMixed", "BM_SdlTileScreenMixed", "tile screen (town) / SDL, same blits"},
       {"BM_TileScreenWaterAndAutotiles", "BM_SdlTileScreenWaterAndAutotiles",
        "tile screen (water, autotiles) / SDL, same blits"}});
}
