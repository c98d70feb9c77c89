#include <algorithm>
#include <cstring>
#include <vector>

#include "media/scaled_copy.h"
#include "media/nimbra_board.h"

namespace golvin {

void TNimbraBoard::StretchDrawBoard(const Rect& destRect, const TNimbraBoard& source, const Rect& sourceRect) {
  if (SameSize(destRect, sourceRect)) {
    DrawBoard(destRect.Left, destRect.Top, source, sourceRect);
    return;
  }
  // An empty or reversed rectangle (the zoom's first or last frame asks for a 0x0 source) gives
  // no picture.
  ScaledCopy plan;
  if (!PlanScaledCopy(destRect, sourceRect, source.width_, source.height_, width_, height_, plan)) return;
  const std::vector<int32_t>& cols = plan.Cols;
  const std::vector<int32_t>& rows = plan.Rows;
  const int32_t width = static_cast<int32_t>(cols.size());
  // A board stretched onto itself would read pixels already written.
  const TNimbraBoard* from = &source;
  TNimbraBoard snapshot;
  if (&source == this) {
    snapshot = source;
    from = &snapshot;
  }
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t* dst = ScanLine(plan.DestY + static_cast<int32_t>(i)) + plan.DestX;
    if (i > 0 && rows[i] == rows[i - 1]) {
      std::memcpy(dst, dst - width_, static_cast<size_t>(width) * 2);
      continue;
    }
    const uint16_t* srcRow = from->ScanLine(rows[i]);
    for (int32_t x = 0; x < width; ++x) dst[x] = srcRow[cols[static_cast<size_t>(x)]];
  }
}

}  // namespace golvin
