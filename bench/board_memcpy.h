#pragma once
// The floor every drawing bench compares with: one memcpy of a 320x240 RGB565 board.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace golvin::bench {

inline void BM_MemcpyBoard(benchmark::State& state) {
  constexpr int kPixels = 320 * 240;
  std::vector<uint16_t> from(kPixels, 0x1234), to(kPixels);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size() * 2);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kPixels);
}

}  // namespace golvin::bench
