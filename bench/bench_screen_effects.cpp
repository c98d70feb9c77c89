// The field's two costliest overlays against a plain memcpy of the board in the same run: a
// strength-2 sandstorm's DrawWeather (two full fog layers and up to 253 grains) and a 320 x 240
// picture drawn rotated and drawn waved. Goal: each under 50 times the memcpy.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "bench/board_memcpy.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_screen.h"
#include "platform/random.h"

namespace {

using golvin::TNimbraBoard;
using golvin::TVyrgPictureItem;
using golvin::TVyrgScreen;

constexpr int kWidth = 320;
constexpr int kHeight = 240;

void Pixels(benchmark::State& state) { state.SetItemsProcessed(state.iterations() * kWidth * kHeight); }

TNimbraBoard Board() {
  TNimbraBoard board;
  board.SetSize(kWidth, kHeight);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) board.ScanLine(y)[x] = static_cast<uint16_t>(x * 37 + y * 91);
  }
  return board;
}

using golvin::bench::BM_MemcpyBoard;

void BM_SandstormDrawWeather(benchmark::State& state) {
  golvin::GameRandom().SetSeed(7);
  TVyrgScreen screen;
  screen.SetWeather(TVyrgScreen::kSandstorm, 2);
  // Grains spread as they are after a while of blowing.
  for (int i = 0; i < 120; ++i) screen.Update();
  TNimbraBoard board = Board();
  for (auto _ : state) {
    screen.DrawWeather(board);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

// A screen-sized picture of random indexes (one in eight the transparent 0) at the centre, at
// 100 % and 20 % transparency; with the transparent colour its two halves are two sheets.
void BM_Picture(benchmark::State& state) {
  const bool waved = state.range(0) != 0;
  TVyrgPictureItem picture(1);
  picture.UsesTransparentColor = state.range(1) != 0;
  golvin::RandomGenerator random;
  random.SetSeed(12345);
  for (golvin::TNimbraSheet* sheet : {&picture.TopSheet, &picture.BottomSheet}) {
    sheet->SetSize(kWidth, kHeight);
    sheet->Transparent = true;
    for (int i = 0; i < 256; ++i) sheet->SetPaletteEntry(i, static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 128);
  }
  for (size_t i = 0; i < picture.TopSheet.Pixels.size(); ++i) {
    const uint8_t p = random.Random(8) == 0 ? 0 : static_cast<uint8_t>(1 + random.Random(255));
    (i < picture.TopSheet.Pixels.size() / 2 ? picture.TopSheet.Pixels : picture.BottomSheet.Pixels)[i] = p;
  }
  picture.X = 160;
  picture.Y = 120;
  picture.Magnification = 100;
  picture.Transparency = 20;
  picture.Effect = waved ? TVyrgPictureItem::kWave : TVyrgPictureItem::kRotation;
  picture.EffectPower = 4;
  picture.Angle = 37;
  TNimbraBoard board = Board();
  for (auto _ : state) {
    picture.Draw(board);
    benchmark::ClobberMemory();
  }
  Pixels(state);
}

BENCHMARK(BM_MemcpyBoard);
BENCHMARK(BM_SandstormDrawWeather);
BENCHMARK(BM_Picture)->ArgsProduct({{0, 1}, {0, 1}})->ArgNames({"waved", "halves"});

}  // namespace

BENCHMARK_MAIN();
