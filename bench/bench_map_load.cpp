// Loading a large map file (500 x 500 tiles, 1000 events with two pages and a script each)
// against a plain read of its bytes and against the project's own file reader, in the same run;
// and generating a random dungeon of that size. Goals: the load takes at most 30 times the plain
// read, and the project's reader no longer than the plain read. Run with
// --benchmark_repetitions=3 for the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>

#include "bench/bench_ratio.h"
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

// The floor: one sized read of the whole file.
void BM_PlainRead(benchmark::State& state) {
  const std::string& path = MapPath();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::fseek(file, 0, SEEK_END);
    std::string bytes(static_cast<size_t>(std::ftell(file)), '\0');
    std::fseek(file, 0, SEEK_SET);
    const size_t got = std::fread(bytes.data(), 1, bytes.size(), file);
    std::fclose(file);
    benchmark::DoNotOptimize(got);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(path)));
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The reader every game file goes through.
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

int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(argc, argv,
                                      {{"BM_LoadMap", "BM_PlainRead", "map load / plain read"},
                                       {"BM_ReadBytes", "BM_PlainRead", "project's file reader / plain read"}});
}
