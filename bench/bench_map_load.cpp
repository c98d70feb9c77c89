// Loading a large map file (500 x 500 tiles, 1000 events with two pages and a script each)
// against only reading its bytes from disk, in the same run; and generating a random dungeon of
// that size.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "data/vyr_base_map_unit.h"
#include "data/vyr_map.h"
#include "platform/random.h"
#include "tests/support/map_builder.h"
#include "tests/support/test_paths.h"

namespace {

using namespace golvin;

const std::string& MapPath() {
  static const std::string path = [] {
    test::TMapBuilder builder(500, 500);
    for (int32_t i = 0; i < 500 * 500; ++i)
      builder.Map().Lower.Tiles[i] = static_cast<uint16_t>(i % 7 == 0 ? 4000 + i % 47 : 5000 + i % 144);
    for (int32_t id = 1; id <= 1000; ++id) {
      builder.Event(id, id % 500, id / 2, id % 3 == 0 ? "" : "Chara" + std::to_string(id % 20),
                    {{10110, 0, "A line of text for the message window", {}},
                     {10220, 0, "", {1, 2, 0, 0, 1}},
                     {12010, 0, "", {0, 5, 1, 2, 0, 0}},
                     {0, 0, "", {}}});
      builder.Page(id, 2, "Other", {{11550, 0, "", {3, 1}}, {0, 0, "", {}}});
    }
    const auto folder = test::FreshTempDir("bench_map_load");
    return builder.WriteTo(folder, 1).string();
  }();
  return path;
}

void BM_ReadBytes(benchmark::State& state) {
  const std::string& path = MapPath();
  for (auto _ : state) {
    std::string bytes = ReadGameFileBytes(path);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_ReadBytes)->Unit(benchmark::kMillisecond);

void BM_LoadMap(benchmark::State& state) {
  const std::string& path = MapPath();
  TVyrMap map;
  for (auto _ : state) {
    // The file load without the chip set lookup, which needs a database.
    map.TVyrBaseMapUnit::LoadFromFile(path);
    benchmark::DoNotOptimize(map.Lower.Tiles.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_LoadMap)->Unit(benchmark::kMillisecond);

void BM_GenerateDungeon(benchmark::State& state) {
  TVyrMap map;
  map.TVyrBaseMapUnit::LoadFromFile(MapPath());
  map.GeneratorType = static_cast<int32_t>(state.range(0));
  map.GeneratorTiles = {4000, 5004, 5005, 4050, 5002, 5003, 10001, 10002, 10003,
                        10004, 10005, 10006, 10007, 10008, 10009, 10010, 10011, 10012};
  GameRandom().SetSeed(1);
  for (auto _ : state) {
    map.GenerateDungeon(250, 250, nullptr);
    benchmark::DoNotOptimize(map.Lower.Tiles.data());
  }
}
BENCHMARK(BM_GenerateDungeon)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
