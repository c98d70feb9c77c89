// Loading a large database file against reading its bytes, and against protobuf parsing the same
// contents in a message of the same shape (one field per chunk, the same values), on the heap
// and in an arena, in the same run. Goal: the parse takes no longer than the protobuf heap
// parse, with allocations a small fraction of the records (counted by this program's operator
// new). Run with --benchmark_repetitions=3 for the medians.
#include <benchmark/benchmark.h>
#include <google/protobuf/arena.h>
#include <malloc.h>

#include <atomic>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <new>

#include "bench/bench_ratio.h"
#include "bench/database_shape/shape_fill.h"
#include "database_shape.pb.h"

#include "data/vyr_animation.h"
#include "data/vyr_common_event.h"
#include "data/vyr_item.h"
#include "data/vyr_monster.h"
#include "data/vyr_player.h"
#include "data/vyr_skill.h"
#include "data/vyr_switch.h"
#include "tests/support/database_builder.h"
#include "tests/support/test_paths.h"
#include "tests/support/tool_run.h"

namespace {
std::atomic<int64_t> allocations{0};
std::atomic<int64_t> allocatedBytes{0};
}  // namespace

// Counted so that the loads can report what they allocate.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
  void* p = std::malloc(size ? size : 1);
  if (!p) throw std::bad_alloc();
  ++allocations;
  allocatedBytes += static_cast<int64_t>(malloc_usable_size(p));
  return p;
}
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept {
  if (p) allocatedBytes -= static_cast<int64_t>(malloc_usable_size(p));
  std::free(p);
}
void operator delete[](void* p) noexcept { operator delete(p); }
void operator delete(void* p, size_t) noexcept { operator delete(p); }
void operator delete[](void* p, size_t) noexcept { operator delete(p); }

namespace {

using namespace golvin;

// Allocations and bytes still held after one run of load (which returns what it loaded).
template <class Load>
void CountAllocations(benchmark::State& state, Load load) {
  const int64_t calls = allocations, bytes = allocatedBytes;
  auto loaded = load();
  state.counters["allocations"] = static_cast<double>(allocations - calls);
  state.counters["bytes"] = static_cast<double>(allocatedBytes - bytes);
}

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

const std::string& LargeDataBaseBytes() {
  static const std::string bytes = test::ReadFileBytes(LargeDataBase());
  return bytes;
}

// The parse alone, from the bytes in memory, as protobuf parses below.
void LoadDataBaseFromBytes(benchmark::State& state) {
  const std::string& bytes = LargeDataBaseBytes();
  const auto load = [&] {
    auto database = std::make_unique<TVyrDataBase>();
    TReadStream stream(bytes);
    database->LoadFromStream(stream);
    return database;
  };
  for (auto _ : state) {
    auto database = load();
    benchmark::DoNotOptimize(DbSwitches);
    state.PauseTiming();
    database.reset();
    state.ResumeTiming();
  }
  CountAllocations(state, load);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(LoadDataBaseFromBytes)->Unit(benchmark::kMillisecond);

// The same contents as a protobuf message of the same shape, serialised once.
const std::string& ProtobufBytes() {
  static const std::string bytes = [] {
    golvin_shape::DataBase message;
    FillShapeMessage(LargeDataBaseBytes(), message);
    return message.SerializeAsString();
  }();
  return bytes;
}

void ProtobufHeapParse(benchmark::State& state) {
  const std::string& bytes = ProtobufBytes();
  const auto load = [&] {
    auto message = std::make_unique<golvin_shape::DataBase>();
    if (!message->ParseFromString(bytes)) state.SkipWithError("protobuf parse failed");
    return message;
  };
  for (auto _ : state) {
    auto message = load();
    benchmark::DoNotOptimize(message.get());
    state.PauseTiming();
    message.reset();
    state.ResumeTiming();
  }
  CountAllocations(state, load);
  state.counters["protobuf bytes"] = static_cast<double>(bytes.size());
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ProtobufHeapParse)->Unit(benchmark::kMillisecond);

void ProtobufArenaParse(benchmark::State& state) {
  const std::string& bytes = ProtobufBytes();
  const auto load = [&] {
    auto arena = std::make_unique<google::protobuf::Arena>();
    auto* message = google::protobuf::Arena::CreateMessage<golvin_shape::DataBase>(arena.get());
    if (!message->ParseFromString(bytes)) state.SkipWithError("protobuf parse failed");
    return arena;
  };
  for (auto _ : state) {
    auto arena = load();
    benchmark::DoNotOptimize(arena.get());
    state.PauseTiming();
    arena.reset();
    state.ResumeTiming();
  }
  CountAllocations(state, load);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(bytes.size()));
}
BENCHMARK(ProtobufArenaParse)->Unit(benchmark::kMillisecond);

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

int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(
      argc, argv,
      {{"LoadDataBase", "ReadFileBytes", "database load / read of its bytes"},
       {"LoadDataBaseFromBytes", "ProtobufHeapParse", "database parse / protobuf heap parse"},
       {"LoadDataBaseFromBytes", "ProtobufArenaParse", "database parse / protobuf arena parse"}});
}
