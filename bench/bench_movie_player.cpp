// Movie playback costs: decoding the MPEG-1 fixture frame by frame into RGB565, and stretching a
// shown frame over the whole board, against a plain memcpy of the board.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/board_memcpy.h"
#include "media/movie_player.h"
#include "tests/support/test_paths.h"

namespace {

std::string Movie() { return (golvin::test::SourceDir() / "tests/fixtures/movie/clips.mpg").string(); }

// Opens the movie and decodes all 15 frames; the rate counts frames.
void BM_DecodeWholeMovie(benchmark::State& state) {
  int64_t frames = 0;
  for (auto _ : state) {
    golvin::TMoviePlayer player;
    player.Open(Movie(), 44100);
    for (int64_t t = 0; player.NextVideoTimeUs() != INT64_MAX; t += 40000) frames += player.AdvanceVideo(t);
    benchmark::DoNotOptimize(player.FramePixel(0, 0));
  }
  state.counters["frames/s"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DecodeWholeMovie);

void BM_DrawFrameFullBoard(benchmark::State& state) {
  golvin::TMoviePlayer player;
  player.Open(Movie(), 44100);
  player.AdvanceVideo(0);
  std::vector<uint16_t> board(320 * 240);
  for (auto _ : state) {
    player.DrawFrame(board.data(), 320, 240, 320, {0, 0, 320, 240});
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_DrawFrameFullBoard);

using golvin::bench::BM_MemcpyBoard;
BENCHMARK(BM_MemcpyBoard);

}  // namespace

BENCHMARK_MAIN();
