// 10000 interpreter steps of a label loop (the runner's limit for one frame) against a plain loop
// that calls an empty function once per line of the same script, 10000 times.
#include <benchmark/benchmark.h>

#include "data/event_codes.h"
#include "game/vyrg_base_scripter.h"
#include "tests/support/script_builder.h"

namespace {

using namespace golvin;

TVyrEventScriptList LabelLoop() {
  return test::TScriptBuilder()
      .Line(cmd::kLabel, {1})
      .Line(cmd::kComment)
      .Line(cmd::kLoop)
      .Line(cmd::kJumpToLabel, {1})
      .Build();
}

void BM_Interpreter10000Steps(benchmark::State& state) {
  TVyrgScripter scripter;
  scripter.StartScript(0, LabelLoop());
  for (auto _ : state) {
    scripter.RunForeground();
    benchmark::DoNotOptimize(scripter.TopFrame().LineIndex);
  }
  state.SetItemsProcessed(state.iterations() * kMaxPassesPerRun);
}
BENCHMARK(BM_Interpreter10000Steps);

[[gnu::noinline]] void EmptyLineHandler(const TVyrEventScriptLine& line) { benchmark::DoNotOptimize(&line); }

void BM_EmptyCallPerLine10000(benchmark::State& state) {
  const TVyrEventScriptList script = LabelLoop();
  for (auto _ : state) {
    int32_t index = 0;
    for (int32_t step = 0; step < kMaxPassesPerRun; ++step) {
      EmptyLineHandler(*script.GetItem(index));
      index = index + 1 < script.Count() - 1 ? index + 1 : 0;
    }
    benchmark::DoNotOptimize(index);
  }
  state.SetItemsProcessed(state.iterations() * kMaxPassesPerRun);
}
BENCHMARK(BM_EmptyCallPerLine10000);

}  // namespace

BENCHMARK_MAIN();
