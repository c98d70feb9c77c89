// One frame of the cross-fade, the mosaic and the raster wave over the whole 320x240 board,
// against a plain memcpy of the board, with the ratios printed at the end. The goal: each within
// 20 times the memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "media/nimbra_board.h"
#include "platform/random.h"
#include "scenes/transition_frames.h"

namespace {

using golvin::TNimbraBoard;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// The two screens and the target frame. A fixed seed fills them with the same noise in every run,
// spread over the full 16-bit range of pixel values.
struct Boards {
  TNimbraBoard OldScreen, NewScreen, Frame;
  Boards() {
    golvin::RandomGenerator random;
    random.SetSeed(4321);
    for (TNimbraBoard* b : {&OldScreen, &NewScreen, &Frame}) {
      b->SetSize(kWidth, kHeight);
      for (int i = 0; i < kWidth * kHeight; ++i) b->Bits()[i] = static_cast<uint16_t>(random.Random(65536));
    }
  }
};

// Built once on the first call, which each bench makes before its timed loop, so the filling is
// not measured and all benches share one set of boards.
Boards& Shared() {
  static Boards boards;
  return boards;
}

void Pixels(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kWidth * kHeight); }

void BM_MemcpyBoard(benchmark::State& state) {
  Boards& b = Shared();
  for (auto _ : state) {
    // Two bytes per pixel: 320 * 240 * 2 = 153600 bytes per iteration.
    std::memcpy(b.Frame.Bits(), b.NewScreen.Bits(), kWidth * kHeight * 2);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_MemcpyBoard);

// Frame 20 of 41: e = 128.
void BM_CrossFadeFrame(benchmark::State& state) {
  Boards& b = Shared();
  for (auto _ : state) {
    golvin::BlendBoards(b.Frame, b.OldScreen, b.NewScreen, 128);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_CrossFadeFrame);

// Block sizes of the first, middle and last frames.
void BM_MosaicFrame(benchmark::State& state) {
  Boards& b = Shared();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    // The last argument is half the block size, rounded down: 0, 1, 10 and 20 for the sizes
    // registered below.
    golvin::ComposeMosaic(b.Frame, b.OldScreen, n, n / 2);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
BENCHMARK(BM_MosaicFrame)->Arg(1)->Arg(2)->Arg(21)->Arg(41);

void BM_RasterWaveFrame(benchmark::State& state) {
  Boards& b = Shared();
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    golvin::ComposeRasterWave(b.Frame, b.OldScreen, n);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}
// Each value ends up in the name, as in BM_RasterWaveFrame/21. Adding or changing one here needs
// the same change in main's list, or its ratio is not printed.
BENCHMARK(BM_RasterWaveFrame)->Arg(1)->Arg(21)->Arg(41);

}  // namespace

// One memcpy bench is the peer of all eight ratios, so a filter that leaves it out also suppresses
// them. The ratios are only printed: a frame slower than the goal does not change the exit code.
int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(
      argc, argv,
      {{"BM_CrossFadeFrame", "BM_MemcpyBoard", "cross-fade frame / memcpy of the board"},
       {"BM_MosaicFrame/1", "BM_MemcpyBoard", "mosaic frame, blocks of 1 / memcpy"},
       {"BM_MosaicFrame/2", "BM_MemcpyBoard", "mosaic frame, blocks of 2 / memcpy"},
       {"BM_MosaicFrame/21", "BM_MemcpyBoard", "mosaic frame, blocks of 21 / memcpy"},
       {"BM_MosaicFrame/41", "BM_MemcpyBoard", "mosaic frame, blocks of 41 / memcpy"},
       {"BM_RasterWaveFrame/1", "BM_MemcpyBoard", "wave frame, n 1 / memcpy"},
       {"BM_RasterWaveFrame/21", "BM_MemcpyBoard", "wave frame, n 21 / memcpy"},
       {"BM_RasterWaveFrame/41", "BM_MemcpyBoard", "wave frame, n 41 / memcpy"}});
}
