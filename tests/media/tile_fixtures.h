#pragma once
// Coded chip set and character pictures: every 8 x 8 piece of the chip set shows its own unit
// column as digits on a background whose colour (and a row of bits) gives its unit row, and every
// character cell shows its character, facing and pose, so a wrong piece shows in a golden image.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "media/indexed_bitmap.h"
#include "media/png_image.h"

namespace golvin::test {

inline constexpr uint8_t kInkIndex = 250;   // digits
inline constexpr uint8_t kBitsIndex = 251;  // the row bits of a chip set piece

// 3 x 5 digits, one row of three bits per line, top first.
inline bool DigitPixel(int32_t digit, int32_t x, int32_t y) {
  static constexpr uint8_t kRows[10][5] = {
      {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
      {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 2, 2, 2}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
  if (digit < 0 || digit > 9 || x < 0 || x > 2 || y < 0 || y > 4) return false;
  return (kRows[digit][y] >> (2 - x) & 1) != 0;
}

// Colours that neighbouring indexes tell apart; 0 (shown only where index 0 is drawn opaquely)
// is magenta, the ink white and the bits black.
inline void FillCodedPalette(IndexedBitmap& b) {
  for (int i = 0; i < 256; ++i) {
    b.Palette[i] = {static_cast<uint8_t>(40 + i * 47 % 160), static_cast<uint8_t>(30 + i * 83 % 170),
                    static_cast<uint8_t>(50 + i * 29 % 150), 0};
  }
  b.Palette[0] = {255, 0, 255, 0};
  b.Palette[kInkIndex] = {255, 255, 255, 0};
  b.Palette[kBitsIndex] = {0, 0, 0, 0};
}

// Whether unit (ux, uy) of a chip set picture belongs to an upper chip.
inline bool IsUpperUnit(int32_t ux, int32_t uy) { return ux >= 48 || (ux >= 36 && uy >= 16); }

// The unit of lower chip index 18-161 and of upper chip index 0-143 (top-left of its cell).
inline void LowerChipUnit(int32_t index, int32_t& ux, int32_t& uy) {
  const int32_t j = index - 18;
  ux = j / 96 * 12 + j % 6 * 2 + 24;
  uy = j % 96 / 6 * 2;
}
inline void UpperChipUnit(int32_t k, int32_t& ux, int32_t& uy) {
  const int32_t j = k + 48;
  ux = j / 96 * 12 + k % 6 * 2 + 36;
  uy = j % 96 / 6 * 2;
}

// Lower chips 113 and 161 and upper chips 0 and 143 are empty; lower chip 20 has a hole. Upper
// chips have no background (index 0), so the lower layer shows through them.
inline IndexedBitmap MakeCodedChipSet() {
  IndexedBitmap b;
  b.Width = 480;
  b.Height = 256;
  b.Pixels.assign(480 * 256, 0);
  FillCodedPalette(b);
  for (int32_t uy = 0; uy < 32; ++uy) {
    for (int32_t ux = 0; ux < 60; ++ux) {
      const bool upper = IsUpperUnit(ux, uy);
      for (int32_t y = 0; y < 8; ++y) {
        for (int32_t x = 0; x < 8; ++x) {
          uint8_t index = upper ? 0 : static_cast<uint8_t>(1 + uy * 7);
          if (y >= 1 && y <= 5 && (DigitPixel(ux / 10, x, y - 1) || DigitPixel(ux % 10, x - 4, y - 1))) {
            index = upper ? static_cast<uint8_t>(1 + uy * 7) : kInkIndex;
          }
          if (y == 7 && x >= 1 && x <= 5 && (uy >> (5 - x) & 1) != 0) index = kBitsIndex;
          b.Pixels[static_cast<size_t>((uy * 8 + y) * 480 + ux * 8 + x)] = index;
        }
      }
    }
  }
  auto clearCell = [&b](int32_t ux, int32_t uy, int32_t w, int32_t h) {
    for (int32_t y = 0; y < h; ++y) {
      for (int32_t x = 0; x < w; ++x) b.Pixels[static_cast<size_t>((uy * 8 + y) * 480 + ux * 8 + x)] = 0;
    }
  };
  int32_t ux = 0, uy = 0;
  LowerChipUnit(113, ux, uy);
  clearCell(ux, uy, 16, 16);
  LowerChipUnit(161, ux, uy);
  clearCell(ux, uy, 16, 16);
  UpperChipUnit(0, ux, uy);
  clearCell(ux, uy, 16, 16);
  UpperChipUnit(143, ux, uy);
  clearCell(ux, uy, 16, 16);
  LowerChipUnit(20, ux, uy);
  b.Pixels[static_cast<size_t>((uy * 8 + 6) * 480 + ux * 8 + 6)] = 0;
  return b;
}

// Eight characters; each 24 x 32 cell has a frame of index 0, a background of the character's
// colour striped every fourth row, and its facing and pose as two digits.
inline IndexedBitmap MakeCodedCharSet() {
  IndexedBitmap b;
  b.Width = 288;
  b.Height = 256;
  b.Pixels.assign(288 * 256, 0);
  FillCodedPalette(b);
  for (int32_t y = 0; y < 256; ++y) {
    for (int32_t x = 0; x < 288; ++x) {
      const int32_t c = x / 72 + y / 128 * 4, facing = y % 128 / 32, pose = x % 72 / 24;
      const int32_t cx = x % 24, cy = y % 32;
      uint8_t index = 0;
      if (cx > 0 && cx < 23 && cy > 0 && cy < 31) {
        index = static_cast<uint8_t>(1 + c * 24 + facing * 3 + pose + (cy % 4 == 0 ? 200 - c * 24 : 0));
        if (cy >= 3 && cy < 8 && (DigitPixel(facing, cx - 7, cy - 3) || DigitPixel(pose, cx - 12, cy - 3))) {
          index = kInkIndex;
        }
        if (cy >= 24 && cy < 29 && DigitPixel(c, cx - 10, cy - 24)) index = kBitsIndex;
      }
      b.Pixels[static_cast<size_t>(y * 288 + x)] = index;
    }
  }
  return b;
}

// Writes bitmap as folder/name.png under dir (made when missing).
inline void WritePicture(const std::filesystem::path& dir, const std::string& folder, const std::string& name,
                         const IndexedBitmap& bitmap) {
  std::filesystem::create_directories(dir / folder);
  const std::vector<uint8_t> bytes = WritePngImage(bitmap);
  std::ofstream out(dir / folder / (name + ".png"), std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace golvin::test
