#pragma once
// The whole-picture frames of the cross-fade, the mosaic and the raster wave: tight loops over the
// 16-bit rows of the boards. The scenes' modal effects call them once per drawn frame.
#include <cstdint>

#include "media/nimbra_board.h"

namespace golvin {

// Every RGB565 channel c := (old_c * (256 - e) + new_c * (e + 1)) div 256, e from 0 to 256.
void BlendBoards(TNimbraBoard& dest, const TNimbraBoard& oldScreen, const TNimbraBoard& newScreen, int32_t e);
// Each pixel (x, y) := source pixel (clamp((base + x) div n * n - n div 2), the same for y).
void ComposeMosaic(TNimbraBoard& dest, const TNimbraBoard& source, int32_t n, int32_t base);
// Row y shifted by trunc(SinTable[(8y + 16n) mod 256] * 2n) pixels, black where it leaves a gap.
void ComposeRasterWave(TNimbraBoard& dest, const TNimbraBoard& source, int32_t n);

}  // namespace golvin
