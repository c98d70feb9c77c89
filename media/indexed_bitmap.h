#pragma once
// A decoded picture as the image readers hand it over: 8-bit indexed with a 256-entry palette, or
// 24-bit RGB (which sheets refuse). Rows top-down, no gap between rows.
#include <array>
#include <cstdint>
#include <vector>

namespace golvin {

struct PaletteEntry {
  uint8_t Red = 0, Green = 0, Blue = 0, Flags = 0;
  bool operator==(const PaletteEntry&) const = default;
};

struct IndexedBitmap {
  int32_t Width = 0;
  int32_t Height = 0;
  int32_t Bits = 8;                    // 8 or 24
  std::vector<uint8_t> Pixels;         // Width * Height * (Bits / 8) bytes
  std::array<PaletteEntry, 256> Palette{};

  bool Empty() const { return Width <= 0 || Height <= 0; }
  uint8_t* ScanLine(int32_t y) { return Pixels.data() + static_cast<size_t>(y) * Width * (Bits / 8); }
  const uint8_t* ScanLine(int32_t y) const {
    return Pixels.data() + static_cast<size_t>(y) * Width * (Bits / 8);
  }
};

}  // namespace golvin
