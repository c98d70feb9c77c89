#pragma once
// Small pictures kept as text in assets/sample-game/pixmaps (one character per pixel; the legend
// is in assets/sample-game/README.md).
#include <cstdint>
#include <string>
#include <vector>

#include "tools/sample-game/canvas.h"

namespace golvin::sample {

class TPixelMap {
 public:
  // Reads the file; raises std::runtime_error for a missing file or an unknown character.
  static TPixelMap Load(const std::string& path);
  static TPixelMap FromRows(const std::vector<std::string>& rows);

  int32_t Width() const { return FWidth; }
  int32_t Height() const { return FHeight; }
  // Draws every pixel that is not clear, each as a scale x scale block, the two accents in the
  // colours given.
  void Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t scale, uint8_t accent, uint8_t accent2,
            bool mirror = false, int32_t firstRow = 0, int32_t rowCount = -1) const;

 private:
  int32_t FWidth = 0;
  int32_t FHeight = 0;
  std::vector<std::string> FRows;
};

}  // namespace golvin::sample
