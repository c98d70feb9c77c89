// Full-board sheet draws against a plain memcpy of the board and against SDL2's blit of the same
// 8-bit picture onto an RGB565 surface: opaque, with colour key 0, at opacity 128, and stretched.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/board_memcpy.h"
#include "media/nimbra_board.h"
#include "platform/random.h"

namespace {

using golvin::Rect;
using golvin::TNimbraBoard;
using golvin::TNimbraSheet;

// Compares the board's own drawing with SDL's by running both over one shared random picture, at
// the same size and onto the same background colour. A Mode picks the variant, and the set-up
// stays outside the timed loop so that the draw alone is measured. The sheet is shared and
// BoardDraw changes its drawing settings, so it has to put them back for the benchmarks that run
// later. Finally main pairs the results by benchmark name to give the ratios.
constexpr int kWidth = 320;
constexpr int kHeight = 240;
// The stretched draws scale this part of the sheet up to the whole board.
constexpr int kStretchWidth = 200;
// 200 x 150 becomes 320 x 240, a factor of 1.6 both ways, so the picture keeps its proportions.
constexpr int kStretchHeight = 150;

// Random indexes, about one in eight of them the transparent 0, and a random palette.
struct Picture {
  TNimbraSheet Sheet;
  Picture() {
    golvin::RandomGenerator random;
    // A fixed seed, so that one run draws the same picture as the next and figures stay
    // comparable.
    random.SetSeed(12345);
    Sheet.SetSize(kWidth, kHeight);
    // The 1 + keeps the opaque pixels off index 0, which is left to the transparent ones.
    for (uint8_t& p : Sheet.Pixels) p = random.Random(8) == 0 ? 0 : static_cast<uint8_t>(1 + random.Random(255));
    for (int i = 0; i < 256; ++i) {
      Sheet.SetPaletteEntry(i, static_cast<uint8_t>(random.Random(256)), static_cast<uint8_t>(random.Random(256)),
                            static_cast<uint8_t>(random.Random(256)));
    }
    Sheet.UpdatePalette();
  }
};

// Built on the first call and then kept. Callers fetch it before their timed loop, so building it
// is not measured. They get a reference to the one picture, and a change to its sheet lasts into
// later benchmarks.
Picture& SharedPicture() {
  static Picture picture;
  return picture;
}

// Counts board pixels, 320 * 240 = 76,800 an iteration. A stretched draw therefore counts the
// pixels it covers, not the 200 x 150 it reads.
void Pixels(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

using golvin::bench::BM_MemcpyBoard;

// StretchOnly, Key565 and Alpha565 have a meaning in SdlBlit alone; BoardDraw would treat them as
// a plain opaque draw.
enum class Mode { Opaque, Transparent, Opacity128, Stretched, StretchOnly, Key565, Alpha565 };

void BoardDraw(benchmark::State& state, Mode mode) {
  TNimbraSheet& sheet = SharedPicture().Sheet;
  // Both settings are assigned whatever the mode, so the draw does not depend on which benchmark
  // ran before.
  sheet.Transparent = mode == Mode::Transparent;
  sheet.Opacity = mode == Mode::Opacity128 ? 128 : 255;
  TNimbraBoard board;
  board.SetSize(kWidth, kHeight);
  // The same background as in SdlBlit. It is filled once, so later iterations draw over the result
  // of the one before.
  board.FillRect({0, 0, kWidth, kHeight}, {40, 80, 120});
  for (auto _ : state) {
    if (mode == Mode::Stretched) {
      board.StretchDraw({0, 0, kWidth, kHeight}, sheet, {0, 0, kStretchWidth, kStretchHeight});
    } else {
      board.Draw(0, 0, sheet, sheet.BoundsRect());
    }
    // These two keep the compiler from dropping pixel writes that nothing reads afterwards.
    benchmark::DoNotOptimize(board.Bits());
    benchmark::ClobberMemory();
  }
  // The rotated and waved benchmarks use the shared sheet without setting these, so a leftover key
  // or opacity would change what they measure.
  sheet.Transparent = false;
  sheet.Opacity = 255;
  Pixels(state);
}

// Builds SDL copies of the shared picture and of the board, prepares them for the mode, then times
// only the blits. Conversions done before the loop are free to the figure; those inside it are
// part of the cost.
void SdlBlit(benchmark::State& state, Mode mode) {
  TNimbraSheet& sheet = SharedPicture().Sheet;
  SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 8, SDL_PIXELFORMAT_INDEX8);
  SDL_Surface* dst = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 16, SDL_PIXELFORMAT_RGB565);
  if (src == nullptr || dst == nullptr) {
    state.SkipWithError(SDL_GetError());
    return;
  }
  SDL_Color colours[256];
  for (int i = 0; i < 256; ++i) {
    colours[i] = {sheet.Palette[i].Red, sheet.Palette[i].Green, sheet.Palette[i].Blue, 255};
  }
  SDL_SetPaletteColors(src->format->palette, colours, 0, 256);
  for (int y = 0; y < kHeight; ++y) {
    // Row by row, because SDL may pad its rows: pitch is the distance between them in bytes and
    // can exceed the width.
    std::memcpy(static_cast<uint8_t*>(src->pixels) + y * src->pitch, sheet.ScanLine(y), kWidth);
  }
  // On an 8-bit surface the key is a palette index, so this is index 0 and not a colour.
  if (mode == Mode::Transparent) SDL_SetColorKey(src, SDL_TRUE, 0);
  if (mode == Mode::Opacity128) {
    // Without blend mode the alpha value would have no effect on the copy. At 128 the picture
    // weighs 128/255: red 200 over the background's 40 gives about 120.
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    SDL_SetSurfaceAlphaMod(src, 128);
  }
  SDL_FillRect(dst, nullptr, SDL_MapRGB(dst->format, 40, 80, 120));
  // SDL cannot scale an 8-bit surface onto another format: it converts the part to RGB565 first
  // and stretches that (or, as a lower bound for SDL, stretches a part converted beforehand).
  SDL_Surface* part565 = SDL_CreateRGBSurfaceWithFormat(0, kStretchWidth, kStretchHeight, 16, SDL_PIXELFORMAT_RGB565);
  SDL_Rect whole{0, 0, kWidth, kHeight};
  SDL_Rect part{0, 0, kStretchWidth, kStretchHeight};
  // Converted once here, so that the loop times the scaling alone.
  if (mode == Mode::StretchOnly) SDL_BlitSurface(src, &part, part565, nullptr);
  // The colour-key and opacity peers at their best: the picture converted to RGB565 beforehand,
  // keyed on index 0's colour.
  SDL_Surface* whole565 = nullptr;
  if (mode == Mode::Key565 || mode == Mode::Alpha565) {
    // In these two modes src has neither key nor blending set, so the conversion takes over plain
    // colours and the settings go on the converted surface.
    whole565 = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_RGB565, 0);
    if (mode == Mode::Key565) {
      // An RGB565 surface has no palette, so the key must be index 0's colour as a mapped pixel
      // value.
      SDL_SetColorKey(whole565, SDL_TRUE, SDL_MapRGB(whole565->format, colours[0].r, colours[0].g, colours[0].b));
    } else {
      SDL_SetSurfaceBlendMode(whole565, SDL_BLENDMODE_BLEND);
      SDL_SetSurfaceAlphaMod(whole565, 128);
    }
  }
  for (auto _ : state) {
    // SDL writes the clipped rectangle back into the destination argument, so each iteration
    // starts from a fresh copy.
    SDL_Rect to = whole;
    int result = 0;
    if (mode == Mode::Stretched) {
      result = SDL_BlitSurface(src, &part, part565, nullptr);
      // Scales only if the conversion succeeded, so that a first error is not overwritten by the
      // second call's result.
      if (result == 0) result = SDL_BlitScaled(part565, nullptr, dst, &to);
    } else if (mode == Mode::StretchOnly) {
      result = SDL_BlitScaled(part565, nullptr, dst, &to);
    } else if (whole565 != nullptr) {
      result = SDL_BlitSurface(whole565, &whole, dst, &to);
    } else {
      result = SDL_BlitSurface(src, &whole, dst, &to);
    }
    // SkipWithError does not leave the loop by itself; the break does, and the surfaces are still
    // freed below.
    if (result != 0) {
      state.SkipWithError(SDL_GetError());
      break;
    }
    benchmark::DoNotOptimize(dst->pixels);
    benchmark::ClobberMemory();
  }
  SDL_FreeSurface(part565);
  // Null except in the two 565 modes, and SDL_FreeSurface ignores null.
  SDL_FreeSurface(whole565);
  SDL_FreeSurface(src);
  SDL_FreeSurface(dst);
  Pixels(state);
}

// The wrappers fix the mode, since BENCHMARK registers a function that takes the state alone, and
// they give each variant the name that main refers to.
void BM_BoardDrawOpaque(benchmark::State& s) { BoardDraw(s, Mode::Opaque); }
void BM_SdlBlitOpaque(benchmark::State& s) { SdlBlit(s, Mode::Opaque); }
void BM_BoardDrawTransparent(benchmark::State& s) { BoardDraw(s, Mode::Transparent); }
void BM_SdlBlitColorKey(benchmark::State& s) { SdlBlit(s, Mode::Transparent); }
void BM_SdlBlitColorKey565(benchmark::State& s) { SdlBlit(s, Mode::Key565); }
void BM_SdlBlitAlpha128From565(benchmark::State& s) { SdlBlit(s, Mode::Alpha565); }
void BM_BoardDrawOpacity128(benchmark::State& s) { BoardDraw(s, Mode::Opacity128); }
void BM_SdlBlitAlpha128(benchmark::State& s) { SdlBlit(s, Mode::Opacity128); }
void BM_BoardStretchDraw(benchmark::State& s) { BoardDraw(s, Mode::Stretched); }
void BM_SdlBlitScaled(benchmark::State& s) { SdlBlit(s, Mode::Stretched); }
void BM_SdlBlitScaledPreconverted(benchmark::State& s) { SdlBlit(s, Mode::StretchOnly); }

// With other work on the machine the fastest repetition is the steadiest figure.
double Fastest(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// Rotated and waved full-board pictures have no peer in SDL; measured for their own sake.
void BM_BoardDrawRotated(benchmark::State& state) {
  // Sets no key or opacity of its own and relies on BoardDraw having restored them.
  TNimbraSheet& sheet = SharedPicture().Sheet;
  TNimbraBoard board;
  board.SetSize(kWidth, kHeight);
  for (auto _ : state) {
    board.DrawRotated(kWidth / 2, kHeight / 2, sheet, sheet.BoundsRect(), kWidth / 2, kHeight / 2, 21, 1.0);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

void BM_BoardDrawWaver(benchmark::State& state) {
  TNimbraSheet& sheet = SharedPicture().Sheet;
  TNimbraBoard board;
  board.SetSize(kWidth, kHeight);
  for (auto _ : state) {
    board.DrawWaver(kWidth / 2, kHeight / 2, sheet, sheet.BoundsRect(), kWidth / 2, kHeight / 2, 8, 32, 40, 1.0);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

// The statistic is worked out over repetitions, so it needs a run with --benchmark_repetitions
// above one.
BENCHMARK(BM_MemcpyBoard)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BoardDrawOpaque)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitOpaque)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BoardDrawTransparent)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitColorKey)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitColorKey565)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BoardDrawOpacity128)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitAlpha128)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitAlpha128From565)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BoardStretchDraw)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitScaled)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_SdlBlitScaledPreconverted)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BoardDrawRotated)->ComputeStatistics("min", Fastest);
BENCHMARK(BM_BoardDrawWaver)->ComputeStatistics("min", Fastest);

}  // namespace

// Each entry names the measured benchmark, its peer and a label. The names are plain strings, so
// renaming a benchmark function means changing them here too.
int main(int argc, char** argv) {
  return golvin::bench::RunWithRatios(
      argc, argv,
      {{"BM_BoardDrawOpaque", "BM_MemcpyBoard", "opaque draw / memcpy of the board"},
       {"BM_BoardDrawOpaque", "BM_SdlBlitOpaque", "opaque draw / SDL 8-bit blit"},
       {"BM_BoardDrawTransparent", "BM_SdlBlitColorKey", "colour-key draw / SDL 8-bit keyed blit"},
       {"BM_BoardDrawTransparent", "BM_SdlBlitColorKey565", "colour-key draw / SDL keyed RGB565 blit"},
       {"BM_BoardDrawOpacity128", "BM_SdlBlitAlpha128", "opacity 128 / SDL 8-bit alpha blit"},
       {"BM_BoardDrawOpacity128", "BM_SdlBlitAlpha128From565", "opacity 128 / SDL RGB565 alpha blit"},
       {"BM_BoardStretchDraw", "BM_SdlBlitScaled", "stretched draw / SDL convert and scale"},
       {"BM_BoardStretchDraw", "BM_SdlBlitScaledPreconverted", "stretched draw / SDL scale of RGB565"}});
}
