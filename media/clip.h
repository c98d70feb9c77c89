#pragma once
// Clipping shared by every copy between sheets and boards. Positions and sizes come from game
// data, so the arithmetic runs in 64 bits and the results always lie inside both areas.
#include <algorithm>
#include <cstdint>

#include "platform/display.h"

namespace golvin {

// A rectangle cut to 0..width x 0..height. An empty result keeps its other size (two empty areas
// compare by size) and may lie outside: check Width() and Height() before touching pixels.
inline Rect ClipToBounds(const Rect& r, int32_t width, int32_t height) {
  Rect c;
  c.Left = std::max(r.Left, 0);
  c.Top = std::max(r.Top, 0);
  c.Right = std::min(r.Right, width);
  c.Bottom = std::min(r.Bottom, height);
  if (c.Right < c.Left) c.Right = c.Left;
  if (c.Bottom < c.Top) c.Bottom = c.Top;
  return c;
}

struct ClippedCopy {
  int32_t SourceX = 0, SourceY = 0, DestX = 0, DestY = 0, Width = 0, Height = 0;
};

// Clips one span of a one-to-one copy: first the source against 0..sourceLimit, then the
// destination against 0..destLimit; a cut on one side moves the other side by the same amount.
// Returns the length (<= 0: nothing to copy).
inline int64_t ClipSpanPair(int64_t& sourcePos, int64_t& destPos, int64_t len, int64_t sourceLimit,
                            int64_t destLimit) {
  if (sourcePos < 0) {
    len += sourcePos;
    destPos -= sourcePos;
    sourcePos = 0;
  }
  if (sourcePos + len > sourceLimit) len = sourceLimit - sourcePos;
  if (destPos < 0) {
    len += destPos;
    sourcePos -= destPos;
    destPos = 0;
  }
  if (destPos + len > destLimit) len = destLimit - destPos;
  return len;
}

inline ClippedCopy ClipCopy(int32_t destX, int32_t destY, const Rect& sourceRect, int32_t sourceWidth,
                            int32_t sourceHeight, int32_t destWidth, int32_t destHeight) {
  int64_t sx = sourceRect.Left, sy = sourceRect.Top, dx = destX, dy = destY;
  const int64_t w = ClipSpanPair(sx, dx, int64_t{sourceRect.Right} - sourceRect.Left, sourceWidth, destWidth);
  const int64_t h = ClipSpanPair(sy, dy, int64_t{sourceRect.Bottom} - sourceRect.Top, sourceHeight, destHeight);
  ClippedCopy c;
  if (w <= 0 || h <= 0) return c;
  c.SourceX = static_cast<int32_t>(sx);
  c.SourceY = static_cast<int32_t>(sy);
  c.DestX = static_cast<int32_t>(dx);
  c.DestY = static_cast<int32_t>(dy);
  c.Width = static_cast<int32_t>(w);
  c.Height = static_cast<int32_t>(h);
  return c;
}

struct Span {
  int64_t Pos = 0, Len = 0;
};

// Clips span against 0..limit and scales its partner span of a scaled copy along. A span that
// lies wholly before 0 comes out empty. A partner length that the scaling rounds to 0 becomes 1.
// Products run in 128 bits: lengths of game rectangles times each other can pass 2^63.
inline void ClipScaledSpan(Span& span, Span& partner, int64_t limit) {
  using Wide = __int128;
  bool scaled = false;
  if (span.Pos < 0) {
    const int64_t len = span.Pos + span.Len;
    if (len <= 0) {
      span.Len = len;
      return;
    }
    partner.Len = static_cast<int64_t>(Wide{partner.Len} * len / span.Len);
    partner.Pos = static_cast<int64_t>(partner.Pos - Wide{span.Pos} * partner.Len / len);
    span.Pos = 0;
    span.Len = len;
    scaled = true;
  }
  if (span.Pos + span.Len > limit) {
    if (limit - span.Pos <= 0) {
      span.Len = limit - span.Pos;
      return;
    }
    partner.Len = static_cast<int64_t>(Wide{partner.Len} * (limit - span.Pos) / span.Len);
    span.Len = limit - span.Pos;
    scaled = true;
  }
  if (scaled && partner.Len == 0) partner.Len = 1;
}

}  // namespace golvin
