// Zoomed, rotated and waved drawing of sheets onto a board.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "media/board_pixels.h"
#include "media/clip.h"
#include "media/nimbra_board.h"

namespace golvin {

namespace {

// Conversions of doubles that game values can blow up: saturate instead of overflowing.
int64_t TruncSat(double x, double limit) {
  if (!(x == x)) return 0;
  return static_cast<int64_t>(std::clamp(std::trunc(x), -limit, limit));
}
int32_t Trunc32(double x) { return static_cast<int32_t>(TruncSat(x, 2147483647.0)); }
int32_t Nearest32(double x) {
  if (!(x == x)) return 0;
  return static_cast<int32_t>(std::clamp(std::nearbyint(x), -2147483648.0, 2147483647.0));
}
// 16.16 values stay far below 2^63 so that row sums cannot overflow.
constexpr double kFixedLimit = 4611686018427387904.0;  // 2^62

using Int128 = __int128;

Int128 FloorDiv(Int128 a, Int128 b) {  // b > 0
  Int128 q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}
Int128 CeilDiv(Int128 a, Int128 b) { return -FloorDiv(-a, b); }

// Narrows [first, last) to the steps i with lo <= start + i * step < hi.
void StepRange(int64_t start, int64_t step, int64_t lo, int64_t hi, int64_t& first, int64_t& last) {
  if (step == 0) {
    if (start < lo || start >= hi) last = first;
    return;
  }
  Int128 a = 0, b = 0;
  if (step > 0) {
    a = CeilDiv(Int128{lo} - start, step);
    b = CeilDiv(Int128{hi} - start, step);
  } else {
    a = FloorDiv(Int128{start} - hi, -Int128{step}) + 1;
    b = FloorDiv(Int128{start} - lo, -Int128{step}) + 1;
  }
  const Int128 f = std::max<Int128>(a, first), l = std::min<Int128>(b, last);
  if (f >= l) {
    last = first;
    return;
  }
  first = static_cast<int64_t>(f);
  last = static_cast<int64_t>(l);
}

}  // namespace

void TNimbraBoard::DrawZoomed(int32_t cx, int32_t cy, TNimbraSheet& sheet, const Rect& sourceRect,
                              int32_t halfW, int32_t halfH, double zoom) {
  if (zoom == 1) {
    Draw(Nearest32(static_cast<double>(cx) - halfW), Nearest32(static_cast<double>(cy) - halfH), sheet, sourceRect);
    return;
  }
  const Rect dest{Nearest32(cx - zoom * halfW), Nearest32(cy - zoom * halfH), Nearest32(cx + zoom * halfW),
                  Nearest32(cy + zoom * halfH)};
  StretchDraw(dest, sheet, sourceRect);
}

void TNimbraBoard::DrawRotated(int32_t cx, int32_t cy, TNimbraSheet& sheet, const Rect& sourceRect,
                               int32_t halfW, int32_t halfH, uint8_t angle, double zoom) {
  if (!(zoom > 0)) return;
  PushBrightness(sheet);
  const double s = FastSin(angle), c = FastCos(angle);
  const double w = static_cast<double>(sourceRect.Right) - sourceRect.Left;
  const double h = static_cast<double>(sourceRect.Bottom) - sourceRect.Top;

  const int32_t x0 = Trunc32(cx - zoom * (halfW * c - halfH * s));
  const int32_t y0 = Trunc32(cy - zoom * (halfW * s + halfH * c));
  const int32_t x1 = Trunc32(x0 + zoom * w * c), y1 = Trunc32(y0 + zoom * w * s);
  const int32_t xb = Trunc32(x0 - zoom * h * s), yb = Trunc32(y0 + zoom * h * c);
  const int32_t x2 = Trunc32(xb + zoom * w * c), y2 = Trunc32(yb + zoom * w * s);
  const int32_t left = std::max(std::min({x0, x1, xb, x2}), 0);
  const int32_t right = std::min(std::max({x0, x1, xb, x2}), width_);
  const int32_t top = std::max(std::min({y0, y1, yb, y2}), 0);
  const int32_t bottom = std::min(std::max({y0, y1, yb, y2}), height_);
  if (left >= right || top >= bottom) return;

  // Only source points inside both the source rectangle and the sheet are drawn.
  const Rect src = ClipToBounds(sourceRect, sheet.Width, sheet.Height);
  if (src.Width() <= 0 || src.Height() <= 0) return;
  const RowPainter paint(sheet);
  if (paint.Nothing()) return;

  const int64_t du = TruncSat(c * 65536 / zoom, kFixedLimit);
  const int64_t dv = TruncSat(-s * 65536 / zoom, kFixedLimit);
  const int64_t uLo = int64_t{src.Left} << 16, uHi = int64_t{src.Right} << 16;
  const int64_t vLo = int64_t{src.Top} << 16, vHi = int64_t{src.Bottom} << 16;
  const double dx = static_cast<double>(left) - cx;
  // One row's sheet indexes are gathered first and then painted like a plain row.
  std::vector<uint8_t> indexes(static_cast<size_t>(right - left));
  // Held in locals: the byte stores below could otherwise alias the sheet's fields.
  const uint8_t* const pixels = sheet.Pixels.data();
  const int64_t stride = sheet.Width;
  for (int32_t y = top; y < bottom; ++y) {
    const double dy = static_cast<double>(y) - cy;
    int64_t u = TruncSat(((dx * c + dy * s) / zoom + halfW + sourceRect.Left) * 65536, kFixedLimit);
    int64_t v = TruncSat(((-s * dx + dy * c) / zoom + halfH + sourceRect.Top) * 65536, kFixedLimit);
    // The columns whose source point lies inside, found once per row; the point walks a line.
    int64_t first = 0, last = right - left;
    StepRange(u, du, uLo, uHi, first, last);
    StepRange(v, dv, vLo, vHi, first, last);
    if (first >= last) continue;
    u += first * du;
    v += first * dv;
    const int32_t count = static_cast<int32_t>(last - first);
    uint8_t* out = indexes.data();
    for (int32_t i = 0; i < count; ++i) {
      out[i] = pixels[(v >> 16) * stride + (u >> 16)];
      u += du;
      v += dv;
    }
    paint.Row(ScanLine(y) + left + first, indexes.data(), count);
  }
}

void TNimbraBoard::DrawWaver(int32_t cx, int32_t cy, TNimbraSheet& sheet, const Rect& sourceRect,
                             int32_t halfW, int32_t halfH, int32_t amplitude, int32_t period, uint8_t phase,
                             double zoom) {
  const int64_t sw = int64_t{sourceRect.Right} - sourceRect.Left;
  const int64_t sh = int64_t{sourceRect.Bottom} - sourceRect.Top;
  const int64_t w = Trunc32(halfW * zoom), h = Trunc32(halfH * zoom);
  const int64_t left = cx - w, right = cx + w, top = cy - h, bottom = cy + h;
  const int64_t dw = TruncSat(zoom * static_cast<double>(sw), 4e18);
  const int64_t dh = TruncSat(zoom * static_cast<double>(sh), 4e18);

  Span srcY{sourceRect.Top, sh}, dstY{top, dh};
  ClipScaledSpan(srcY, dstY, sheet.Height);
  if (srcY.Len > 0) ClipScaledSpan(dstY, srcY, height_);
  if (srcY.Len <= 0 || dstY.Len <= 0 || left >= right || top >= bottom || period <= 0) return;
  if (sw <= 0 || dw <= 0) return;
  PushBrightness(sheet);
  const RowPainter paint(sheet);
  if (paint.Nothing()) return;

  // Rows: kept inside the clipped source, so rounding at a cut edge stays on the sheet.
  const int64_t rowLo = std::clamp<int64_t>(srcY.Pos, 0, sheet.Height - 1);
  const int64_t rowHi = std::clamp<int64_t>(srcY.Pos + srcY.Len - 1, rowLo, sheet.Height - 1);
  const int32_t rowCount = static_cast<int32_t>(dstY.Len);
  std::vector<const uint8_t*> rows(static_cast<size_t>(rowCount));
  std::vector<int64_t> shifts(static_cast<size_t>(rowCount));
  for (int32_t q = 0; q < rowCount; ++q) {
    const Int128 r = std::min<Int128>(srcY.Pos + srcY.Len - 1,
                                      sourceRect.Top + Int128{sh} * (dstY.Pos + q - top) / (bottom - top));
    rows[q] = sheet.ScanLine(static_cast<int32_t>(std::clamp<Int128>(r, rowLo, rowHi)));
    const Int128 step = (phase + Int128{srcY.Len} * q * 256 / dstY.Len / period) % 256;
    shifts[q] = Trunc32(zoom * amplitude * FastSin(static_cast<uint8_t>(step)));
  }

  // The sheet column of picture column i; columns that fall off the sheet are not drawn.
  const int64_t span = right - left;
  auto column = [&](int64_t i) { return sourceRect.Left + std::min<Int128>(sw - 1, Int128{sw} * i / span); };
  auto visible = [&](int64_t shift, int64_t& first, int64_t& last) {
    first = std::max<int64_t>(0, -(left + shift));
    last = std::min<int64_t>(dw, width_ - left - shift);
  };
  // One column table for the columns any row shows; rows whose shifts lie too far apart for one
  // table of bounded size get a table of their own.
  int64_t tableFirst = std::numeric_limits<int64_t>::max(), tableLast = std::numeric_limits<int64_t>::min();
  for (int64_t shift : shifts) {
    int64_t first = 0, last = 0;
    visible(shift, first, last);
    if (first < last) {
      tableFirst = std::min(tableFirst, first);
      tableLast = std::max(tableLast, last);
    }
  }
  if (tableFirst >= tableLast) return;
  const bool shared = tableLast - tableFirst <= 4 * int64_t{width_};
  std::vector<int32_t> cols;
  int64_t base = 0;
  auto build = [&](int64_t first, int64_t last) {
    base = first;
    cols.resize(static_cast<size_t>(last - first));
    for (int64_t i = first; i < last; ++i) {
      cols[static_cast<size_t>(i - first)] = static_cast<int32_t>(std::clamp<Int128>(column(i), -1, sheet.Width));
    }
  };
  if (shared) build(tableFirst, tableLast);

  for (int32_t q = 0; q < rowCount; ++q) {
    int64_t first = 0, last = 0;
    visible(shifts[q], first, last);
    if (first >= last) continue;
    if (!shared) build(first, last);
    // The table rises with i, so the columns on the sheet form one run.
    const int32_t* t = cols.data();
    while (first < last && t[first - base] < 0) ++first;
    while (first < last && t[last - 1 - base] >= sheet.Width) --last;
    if (first >= last) continue;
    uint16_t* dst = ScanLine(static_cast<int32_t>(dstY.Pos + q)) + (left + shifts[q] + first);
    paint.RowIndexed(dst, rows[q], t + (first - base), static_cast<int32_t>(last - first));
  }
}

}  // namespace golvin
