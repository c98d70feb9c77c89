// A full screen of map tiles, lower and upper layer, drawn from a chip set picture, against a plain
// memcpy of the board: the mixed screen of a town (water, autotiles, plain and upper chips), and a
// screen of water and autotiles only, where most tiles take four quarter pieces.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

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
constexpr int kOffsetX = -5;
constexpr int kOffsetY = -7;

struct Screen {
  TVyrChipSetItem Record;
  TVyrChipSetGraphic Graphic;
  std::vector<int32_t> Lower, Upper;
  TNimbraBoard Board;

  explicit Screen(bool waterAndAutotilesOnly) {
    const auto dir = test::FreshTempDir(waterAndAutotilesOnly ? "bench_tiles_water" : "bench_tiles_mixed");
    GameFolder = dir.string() + "/";
    test::WritePicture(dir, "ChipSet", "coded", test::MakeCodedChipSet());
    Record.GraphicName = "coded";
    Graphic.SetChipSet(&Record);
    Graphic.SetTransparent(true);
    RandomGenerator random;
    random.SetSeed(777);
    for (int i = 0; i < kColumns * kRows; ++i) {
      const int32_t kind = random.Random(waterAndAutotilesOnly ? 2 : 4);
      const int32_t variant = random.Random(47);
      int32_t lower = 5000 + random.Random(144);
      if (kind == 0) lower = random.Random(3) * 1000 + random.Random(16) * 50 + variant;
      if (kind == 1) lower = 4000 + random.Random(12) * 50 + variant;
      Lower.push_back(lower);
      Upper.push_back(random.Random(4) == 0 ? 10000 + random.Random(144) : 10000);
    }
    Board.SetSize(kWidth, kHeight);
  }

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

void BM_MemcpyBoard(benchmark::State& state) {
  std::vector<uint16_t> from(kWidth * kHeight, 0x1234), to(kWidth * kHeight);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * 2);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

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
  state.SetItemsProcessed(state.iterations() * 201);
}

BENCHMARK(BM_MemcpyBoard);
BENCHMARK(BM_WalkerFrame200Wanderers);
BENCHMARK(BM_TileScreenMixed);
BENCHMARK(BM_TileScreenWaterAndAutotiles);

}  // namespace

BENCHMARK_MAIN();
