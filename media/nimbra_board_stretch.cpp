#include <algorithm>
#include <cstring>
#include <vector>

#include "media/clip.h"
#include "media/nimbra_board.h"

namespace golvin {

void TNimbraBoard::StretchDrawBoard(const Rect& destRect, const TNimbraBoard& source, const Rect& sourceRect) {
  const int64_t sw = int64_t{sourceRect.Right} - sourceRect.Left;
  const int64_t sh = int64_t{sourceRect.Bottom} - sourceRect.Top;
  const int64_t dw = int64_t{destRect.Right} - destRect.Left;
  const int64_t dh = int64_t{destRect.Bottom} - destRect.Top;
  if (sw == dw && sh == dh) {
    DrawBoard(destRect.Left, destRect.Top, source, sourceRect);
    return;
  }
  // An empty or reversed rectangle (the zoom's first or last frame asks for a 0x0 source) gives
  // no picture.
  if (sw <= 0 || sh <= 0 || dw <= 0 || dh <= 0) return;
  Span srcX{sourceRect.Left, sw}, srcY{sourceRect.Top, sh};
  Span dstX{destRect.Left, dw}, dstY{destRect.Top, dh};
  ClipScaledSpan(srcX, dstX, source.width_);
  ClipScaledSpan(srcY, dstY, source.height_);
  if (srcX.Len <= 0 || srcY.Len <= 0) return;
  ClipScaledSpan(dstX, srcX, width_);
  ClipScaledSpan(dstY, srcY, height_);
  if (dstX.Len <= 0 || dstY.Len <= 0 || srcX.Len <= 0 || srcY.Len <= 0) return;

  // Indexes come from the unclipped rectangles and stay inside the source area's part on the
  // source board, so that rounding at a cut edge never reads outside it.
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
  std::vector<int32_t> cols, rows;
  table(cols, dstX, destRect.Left, dw, sourceRect.Left, sw, source.width_);
  table(rows, dstY, destRect.Top, dh, sourceRect.Top, sh, source.height_);
  const int32_t width = static_cast<int32_t>(dstX.Len);
  // A board stretched onto itself would read pixels already written.
  const TNimbraBoard* from = &source;
  TNimbraBoard snapshot;
  if (&source == this) {
    snapshot = source;
    from = &snapshot;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t* dst = ScanLine(static_cast<int32_t>(dstY.Pos + static_cast<int64_t>(i))) + dstX.Pos;
    if (i > 0 && rows[i] == rows[i - 1]) {
      std::memcpy(dst, dst - width_, static_cast<size_t>(width) * 2);
      continue;
    }
    const uint16_t* srcRow = from->ScanLine(rows[i]);
    for (int32_t x = 0; x < width; ++x) dst[x] = srcRow[cols[static_cast<size_t>(x)]];
  }
}

}  // namespace golvin
