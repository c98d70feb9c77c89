#include "scenes/transition_frames.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/nimbra_sheet.h"

namespace golvin {

void BlendBoards(TNimbraBoard& dest, const TNimbraBoard& oldScreen, const TNimbraBoard& newScreen, int32_t e) {
  e = std::clamp(e, 0, 256);
  // A channel is at most 63 and the two weights add up to 257, so every sum fits 16 bits.
  const uint16_t a = static_cast<uint16_t>(256 - e), b = static_cast<uint16_t>(e + 1);
  const int32_t width = std::min({dest.Width(), oldScreen.Width(), newScreen.Width()});
  const int32_t height = std::min({dest.Height(), oldScreen.Height(), newScreen.Height()});
  for (int32_t y = 0; y < height; ++y) {
    const uint16_t* o = oldScreen.ScanLine(y);
    const uint16_t* n = newScreen.ScanLine(y);
    uint16_t* d = dest.ScanLine(y);
    for (int32_t x = 0; x < width; ++x) {
      const uint16_t po = o[x], pn = n[x];
      const uint16_t r = static_cast<uint16_t>((po >> 11) * a + (pn >> 11) * b) >> 8;
      const uint16_t g = static_cast<uint16_t>(((po >> 5) & 63) * a + ((pn >> 5) & 63) * b) >> 8;
      const uint16_t bl = static_cast<uint16_t>((po & 31) * a + (pn & 31) * b) >> 8;
      d[x] = static_cast<uint16_t>(r << 11 | g << 5 | bl);
    }
  }
}

void ComposeMosaic(TNimbraBoard& dest, const TNimbraBoard& source, int32_t n, int32_t base) {
  if (source.Width() <= 0 || source.Height() <= 0) return;
  n = std::max(n, 1);
  const int32_t width = dest.Width(), height = dest.Height();
  const auto at = [n, base](int32_t p, int32_t limit) {
    return std::clamp((base + p) / n * n - n / 2, 0, limit - 1);
  };
  std::vector<int32_t> cols(static_cast<size_t>(width));
  for (int32_t x = 0; x < width; ++x) cols[static_cast<size_t>(x)] = at(x, source.Width());
  int32_t lastRow = -1;
  for (int32_t y = 0; y < height; ++y) {
    uint16_t* d = dest.ScanLine(y);
    const int32_t sy = at(y, source.Height());
    // Rows of one block are the same pixels.
    if (sy == lastRow) {
      std::memcpy(d, d - width, static_cast<size_t>(width) * 2);
      continue;
    }
    lastRow = sy;
    const uint16_t* s = source.ScanLine(sy);
    for (int32_t x = 0; x < width; ++x) d[x] = s[cols[static_cast<size_t>(x)]];
  }
}

void ComposeRasterWave(TNimbraBoard& dest, const TNimbraBoard& source, int32_t n) {
  const int32_t width = std::min(dest.Width(), source.Width());
  const int32_t height = std::min(dest.Height(), source.Height());
  for (int32_t y = 0; y < height; ++y) {
    const int32_t s = static_cast<int32_t>(SinTable[static_cast<size_t>((y * 8 + 16 * n) & 255)] * (2.0 * n));
    const int32_t shift = std::clamp(s < 0 ? -s : s, 0, width);
    uint16_t* d = dest.ScanLine(y);
    const uint16_t* src = source.ScanLine(y);
    const size_t kept = static_cast<size_t>(width - shift) * 2, gap = static_cast<size_t>(shift) * 2;
    if (s >= 0) {
      std::memmove(d, src + shift, kept);
      std::memset(d + (width - shift), 0, gap);
    } else {
      std::memset(d, 0, gap);
      std::memmove(d + shift, src, kept);
    }
  }
}

}  // namespace golvin
