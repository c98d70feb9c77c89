// Loading a large database file against reading its bytes, in the same run. Goal: the load takes
// at most three times as long as the plain read.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>

#include "data/vyr_animation.h"
#include "data/vyr_common_event.h"
#include "data/vyr_item.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_switch.h"
#include "tests/support/database_builder.h"
#include "tests/support/test_paths.h"

namespace {

using namespace golvin;

// A database the size of a large game: thousands of named records, animations with many cells.
const std::filesystem::path& LargeDataBase() {
  static const std::filesystem::path path = [] {
    auto named = [](TCatalog& catalog, int n, const char* prefix) {
      catalog.SetCount(n);
      for (int i = 0; i < n; ++i)
        catalog.GetItem(i)->Name = prefix + std::to_string(i + 1);
    };
    test::TDatabaseBuilder builder;
    builder.EditCatalog<TVyrPlayer>(11, [&](TVyrPlayer& c) { named(c, 100, "Actor"); })
        .EditCatalog<TVyrSkill>(12, [&](TVyrSkill& c) { named(c, 800, "Skill"); })
        .EditCatalog<TVyrItem>(13, [&](TVyrItem& c) { named(c, 800, "Item"); })
        .EditCatalog<TVyrMonster>(14, [&](TVyrMonster& c) { named(c, 400, "Monster"); })
        .EditCatalog<TVyrAnimation>(19,
                                    [&](TVyrAnimation& c) {
                                      named(c, 300, "Animation");
                                      for (int i = 0; i < c.Count(); ++i) {
                                        auto& patterns = c.GetItem(i)->Patterns;
                                        patterns.SetCount(12);
                                        for (int p = 0; p < 12; ++p) {
                                          auto& cells = patterns.GetItem(p)->Cells;
                                          cells.SetCount(6);
                                          for (int k = 0; k < 6; ++k) cells.GetItem(k)->Name = "c";
                                        }
                                      }
                                    })
        .EditCatalog<TVyrCommonEvent>(25, [&](TVyrCommonEvent& c) { named(c, 300, "Common"); })
        .Switches([&](TVyrSwitch& c) { named(c, 5000, "Switch"); })
        .Variables([&](TVyrVariable& c) { named(c, 5000, "Variable"); });
    return builder.WriteTo(test::FreshTempDir("bench_database_load"));
  }();
  return path;
}

void ReadFileBytes(benchmark::State& state) {
  const auto& path = LargeDataBase();
  for (auto _ : state) {
    std::ifstream file(path, std::ios::binary);
    file.seekg(0, std::ios::end);
    std::string bytes(static_cast<size_t>(file.tellg()), '\0');
    file.seekg(0, std::ios::beg);
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(ReadFileBytes)->Unit(benchmark::kMillisecond);

void LoadDataBase(benchmark::State& state) {
  const auto& path = LargeDataBase();
  for (auto _ : state) {
    auto database = std::make_unique<TVyrDataBase>();
    database->LoadFromFile(path.string());
    benchmark::DoNotOptimize(DbSwitches);
    // Freeing belongs to the end of the program, not to its start.
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
  state.SetBytesProcessed(state.iterations() * std::filesystem::file_size(path));
}
BENCHMARK(LoadDataBase)->Unit(benchmark::kMillisecond);

// A catalog whose items a file lists from the highest ID down costs no more than one in order.
template <class CatalogT>
void LoadCatalogInDescendingOrder(benchmark::State& state) {
  const int32_t n = static_cast<int32_t>(state.range(0));
  TWriteStream bytes;
  WriteVarInt(bytes, static_cast<uint32_t>(n));
  for (int32_t id = n; id >= 1; --id) {
    WriteVarInt(bytes, static_cast<uint32_t>(id));
    WriteVarInt(bytes, 0);
  }
  const std::string list = bytes.TakeBytes();
  for (auto _ : state) {
    CatalogT catalog;
    TReadStream in(list);
    catalog.LoadFromStream(in);
    benchmark::DoNotOptimize(catalog.Count());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(LoadCatalogInDescendingOrder<TVyrSwitch>)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The animation catalog reads into the items it holds, by a loop of its own around the same merge.
BENCHMARK(LoadCatalogInDescendingOrder<TVyrAnimation>)->Arg(1000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
