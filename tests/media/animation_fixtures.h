#pragma once
// Battle animation cell sheets whose every cell shows its own number, so that a wrong cell, a
// missing mirror or a wrong offset shows in a golden image; and animation records built in code.
#include <cstdint>
#include <string>

#include "data/vyr_animation.h"
#include "media/indexed_bitmap.h"
#include "tests/media/tile_fixtures.h"

namespace golvin::test {

// rows x 5 cells of size x size. Cell n: a 4-pixel frame of index 0, a background of index
// 1 + n * 12 (a lighter band along its top), its number as big digits at the upper left and a
// bar along its left edge, so that a mirrored cell reads backwards.
inline IndexedBitmap MakeCodedCells(int32_t size, int32_t rows) {
  IndexedBitmap b;
  b.Width = size * 5;
  b.Height = size * rows;
  b.Pixels.assign(static_cast<size_t>(b.Width) * b.Height, 0);
  FillCodedPalette(b);
  const int32_t scale = size / 24;
  for (int32_t y = 0; y < b.Height; ++y) {
    for (int32_t x = 0; x < b.Width; ++x) {
      const int32_t n = y / size * 5 + x / size, cx = x % size, cy = y % size;
      uint8_t index = 0;
      if (cx >= 4 && cy >= 4 && cx < size - 4 && cy < size - 4) {
        index = static_cast<uint8_t>(1 + n * 12 + (cy < 12 ? 6 : 0));
        const int32_t dx = (cx - 16) / scale, dy = (cy - 16) / scale;
        if (cx >= 16 && cy >= 16 &&
            (DigitPixel(n / 10, dx, dy) || DigitPixel(n % 10, dx - 4, dy))) {
          index = kInkIndex;
        }
        if (cx < 10) index = kBitsIndex;
      }
      b.Pixels[static_cast<size_t>(y) * b.Width + x] = index;
    }
  }
  return b;
}

struct CellSpec {
  int32_t Cell = 0;
  int32_t X = 0, Y = 0;
  int32_t Zoom = 100;
  int32_t Transparency = 0;
  int32_t Red = 100, Green = 100, Blue = 100, Saturation = 100;
  bool Visible = true;
};

inline TVyrAnimationPatternItem& AddFrame(TVyrAnimationItem& a, std::initializer_list<CellSpec> cells) {
  TVyrAnimationPatternItem& frame = a.Patterns.Add();
  for (const CellSpec& s : cells) {
    TVyrAnimationCellItem& c = frame.Cells.Add();
    c.Visible = s.Visible;
    c.CellIndex = s.Cell;
    c.X = s.X;
    c.Y = s.Y;
    c.Zoom = s.Zoom;
    c.Transparency = s.Transparency;
    c.ToneRed = s.Red;
    c.ToneGreen = s.Green;
    c.ToneBlue = s.Blue;
    c.Saturation = s.Saturation;
  }
  return frame;
}

struct TimingSpec {
  int32_t Frame = 1;
  uint8_t Scope = 0;
  int32_t Red = 31, Green = 31, Blue = 31, Strength = 31;
  int32_t Shake = 0;
  std::string Sound = "(OFF)";
  int32_t Volume = 100, Tempo = 100, Balance = 50;
};

inline void AddTiming(TVyrAnimationItem& a, const TimingSpec& s) {
  TVyrAnimationTimingItem& t = a.Timings.Add();
  t.Frame = s.Frame;
  t.FlashScope = s.Scope;
  t.FlashRed = s.Red;
  t.FlashGreen = s.Green;
  t.FlashBlue = s.Blue;
  t.FlashStrength = s.Strength;
  t.Shake = s.Shake;
  t.Sound.Name = s.Sound;
  t.Sound.Volume = s.Volume;
  t.Sound.Tempo = s.Tempo;
  t.Sound.Balance = s.Balance;
}

// An animation of frames empty frames (cells added by AddFrame come after them).
inline void AddEmptyFrames(TVyrAnimationItem& a, int32_t frames) {
  for (int32_t i = 0; i < frames; ++i) a.Patterns.Add();
}

}  // namespace golvin::test
