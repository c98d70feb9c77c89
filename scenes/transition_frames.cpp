#include "scenes/transition_frames.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "media/board_pixels.h"
#include "media/nimbra_sheet.h"

namespace golvin {

namespace {

// d[x] := s[cols[x]], four pixels to one store.
void LookupRow(uint16_t* d, const uint16_t* s, const int32_t* cols, int32_t width) {
  int32_t x = 0;
  for (; x + 4 <= width; x += 4) {
    const uint64_t q = uint64_t{s[cols[x]]} | uint64_t{s[cols[x + 1]]} << 16 | uint64_t{s[cols[x + 2]]} << 32 |
                       uint64_t{s[cols[x + 3]]} << 48;
    std::memcpy(d + x, &q, 8);
  }
  for (; x < width; ++x) d[x] = s[cols[x]];
}

}  // namespace

void BlendBoards(TNimbraBoard& dest, const TNimbraBoard& oldScreen, const TNimbraBoard& newScreen, int32_t e) {
  e = std::clamp(e, 0, 256);
  // The weights add up to 257, as in an opacity blend: the same row mix serves.
  const uint16_t a = static_cast<uint16_t>(256 - e), b = static_cast<uint16_t>(e + 1);
  const int32_t width = std::min({dest.Width(), oldScreen.Width(), newScreen.Width()});
  const int32_t height = std::min({dest.Height(), oldScreen.Height(), newScreen.Height()});
  for (int32_t y = 0; y < height; ++y) {
    MixPixels(dest.ScanLine(y), oldScreen.ScanLine(y), newScreen.ScanLine(y), a, b, width);
  }
}

void ComposeMosaic(TNimbraBoard& dest, const TNimbraBoard& source, int32_t n, int32_t base) {
  if (source.Width() <= 0 || source.Height() <= 0) return;
  n = std::max(n, 1);
  const int32_t width = dest.Width(), height = dest.Height();
  const auto at = [n, base](int32_t p, int32_t limit) {
    return std::clamp((base + p) / n * n - n / 2, 0, limit - 1);
  };
  // A row is runs of one source pixel repeated (blocks, and the clamped edges) and, for blocks of
  // one pixel, runs of consecutive source pixels: fills and copies instead of a lookup per pixel.
  struct Run {
    int32_t X, Length, From;
    bool Copy;
  };
  std::vector<int32_t> cols(static_cast<size_t>(width) + 1, -1);
  for (int32_t x = 0; x < width; ++x) cols[static_cast<size_t>(x)] = at(x, source.Width());
  const auto col = [&cols](int32_t x) { return cols[static_cast<size_t>(x)]; };
  // Where the run of equal columns that starts at x ends.
  const auto sameUntil = [&col](int32_t x) {
    int32_t end = x + 1;
    while (col(end) == col(x)) ++end;
    return end;
  };
  std::vector<Run> runs;
  for (int32_t x = 0; x < width;) {
    int32_t end = sameUntil(x);
    if (end - x == 1) {
      // Single pixels in source order, each unlike its right neighbour.
      while (end < width && col(end) == col(end - 1) + 1 && sameUntil(end) == end + 1) ++end;
      runs.push_back({x, end - x, col(x), true});
    } else {
      runs.push_back({x, end - x, col(x), false});
    }
    x = end;
  }
  // Many short runs (small blocks) are quicker as one lookup per pixel, four pixels a store.
  const bool lookup = runs.size() * 4 > static_cast<size_t>(width);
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
    if (lookup) {
      LookupRow(d, s, cols.data(), width);
      continue;
    }
    for (const Run& r : runs) {
      uint16_t* p = d + r.X;
      if (r.Copy) {
        std::memcpy(p, s + r.From, static_cast<size_t>(r.Length) * 2);
        continue;
      }
      // Four, two and one pixels a store, none beyond the run.
      const uint64_t four = s[r.From] * 0x0001000100010001ull;
      int32_t i = 0;
      for (; i + 4 <= r.Length; i += 4) std::memcpy(p + i, &four, 8);
      if (i + 2 <= r.Length) {
        std::memcpy(p + i, &four, 4);
        i += 2;
      }
      if (i < r.Length) p[i] = static_cast<uint16_t>(four);
    }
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
