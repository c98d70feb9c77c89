#pragma once
// The plan of a scaled copy (a sheet or a board stretched onto a board): the destination cut to
// both areas, and for each of its columns and rows the source column and row, nearest neighbour
// with truncating division from the unclipped rectangles.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "media/clip.h"
#include "platform/display.h"

namespace golvin {

// A scaled copy between rectangles of one size is a plain copy.
inline bool SameSize(const Rect& a, const Rect& b) {
  return int64_t{a.Right} - a.Left == int64_t{b.Right} - b.Left && int64_t{a.Bottom} - a.Top == int64_t{b.Bottom} - b.Top;
}

struct ScaledCopy {
  int32_t DestX = 0, DestY = 0;
  std::vector<int32_t> Cols, Rows;
};

// False when nothing is drawn: an empty or reversed rectangle, or nothing left after clipping.
// The indexes stay inside the source area's part on the source, so that rounding at a cut edge
// never reads outside it.
inline bool PlanScaledCopy(const Rect& destRect, const Rect& sourceRect, int32_t sourceWidth, int32_t sourceHeight,
                           int32_t destWidth, int32_t destHeight, ScaledCopy& plan) {
  const int64_t sw = int64_t{sourceRect.Right} - sourceRect.Left;
  const int64_t sh = int64_t{sourceRect.Bottom} - sourceRect.Top;
  const int64_t dw = int64_t{destRect.Right} - destRect.Left;
  const int64_t dh = int64_t{destRect.Bottom} - destRect.Top;
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return false;
  Span srcX{sourceRect.Left, sw}, srcY{sourceRect.Top, sh};
  Span dstX{destRect.Left, dw}, dstY{destRect.Top, dh};
  ClipScaledSpan(srcX, dstX, sourceWidth);
  ClipScaledSpan(srcY, dstY, sourceHeight);
  if (srcX.Len <= 0 || srcY.Len <= 0) return false;
  ClipScaledSpan(dstX, srcX, destWidth);
  ClipScaledSpan(dstY, srcY, destHeight);
  if (dstX.Len <= 0 || dstY.Len <= 0 || srcX.Len <= 0 || srcY.Len <= 0) return false;
  auto table = [](std::vector<int32_t>& out, const Span& dst, int64_t destStart, int64_t destLen,
                  int64_t sourceStart, int64_t sourceLen, int64_t limit) {
    const int64_t lo = std::clamp<int64_t>(sourceStart, 0, limit - 1);
    const int64_t hi = std::clamp<int64_t>(sourceStart + sourceLen - 1, lo, limit - 1);
    out.resize(static_cast<size_t>(dst.Len));
    for (int64_t i = 0; i < dst.Len; ++i) {
      const __int128 s = sourceStart + __int128{dst.Pos + i - destStart} * sourceLen / destLen;
      out[static_cast<size_t>(i)] = static_cast<int32_t>(std::clamp<__int128>(s, lo, hi));
    }
  };
  table(plan.Cols, dstX, destRect.Left, dw, sourceRect.Left, sw, sourceWidth);
  table(plan.Rows, dstY, destRect.Top, dh, sourceRect.Top, sh, sourceHeight);
  plan.DestX = static_cast<int32_t>(dstX.Pos);
  plan.DestY = static_cast<int32_t>(dstY.Pos);
  return true;
}

}  // namespace golvin
