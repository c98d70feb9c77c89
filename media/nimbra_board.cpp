/*
 * Keeps a 16-bit pixel canvas and fills it from plain colours, other boards and palette sheets.
 * Each drawing call first clips its rectangles, so the row loops work only on pixels that exist on
 * both sides. For sheets, the board's brightness is then pushed into the palette, a RowPainter is
 * built from the sheet, and the rows are written either directly or from the sheet's colour cache.
 * Copies between boards move raw pixels and ignore brightness.
 */
#include "media/nimbra_board.h"

#include <algorithm>
#include <cstring>

#include "media/board_pixels.h"
#include "media/clip.h"
#include "media/scaled_copy.h"

namespace golvin {

namespace {

constexpr int64_t kCachedDrawArea = 1024;

}  // namespace

void TNimbraBoard::SetWidth(int32_t width) { Resize(width, height_); }

void TNimbraBoard::SetHeight(int32_t height) { Resize(width_, height); }

// Keeps the pixels both sizes share; new ones are black.
void TNimbraBoard::Resize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width == width_ && height == height_) return;
  std::vector<uint16_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  const int32_t w = std::min(width, width_), h = std::min(height, height_);
  for (int32_t y = 0; y < h; ++y) {
    // ScanLine still steps by the old width_ here, while the new buffer steps by width; the
    // members may therefore change only after this loop and the swap.
    std::memcpy(pixels.data() + static_cast<size_t>(y) * width, ScanLine(y), static_cast<size_t>(w) * 2);
  }
  pixels_.swap(pixels);
  width_ = width;
  height_ = height;
}

// Unlike SetWidth and SetHeight this keeps no picture: the board ends up black even when the size
// stays the same. The old pixels are dropped before the new ones are allocated, as nothing has to
// be copied across.
void TNimbraBoard::SetSize(int32_t width, int32_t height) {
  width = std::max(width, 0);
  height = std::max(height, 0);
  if (width != width_ || height != height_) {
    pixels_.clear();
    pixels_.shrink_to_fit();
    pixels_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    width_ = width;
    height_ = height;
  }
  Clear();
}

void TNimbraBoard::Clear() { std::fill(pixels_.begin(), pixels_.end(), uint16_t{0}); }

// Brightness 100 leaves a component alone, lower values scale it towards 0 and higher ones move it
// towards 255. A component of 100 becomes 50 at brightness 50, and 100 + 50 * 155 / 100 = 177 at
// brightness 150.
void TNimbraBoard::FillRect(const Rect& r, Color color) {
  const int32_t b = std::clamp(Brightness, 0, 200);
  auto bright = [b](int32_t c) {
    if (b < 100) return c * b / 100;
    if (b > 100) return c + (b - 100) * (255 - c) / 100;
    return c;
  };
  const uint16_t pixel = static_cast<uint16_t>((bright(color.Red) >> 3) << 11 |
                                               (bright(color.Green) >> 2) << 5 | bright(color.Blue) >> 3);
  const Rect c = ClipToBounds(r, width_, height_);
  // A negative width would hand std::fill a reversed range. An empty height needs no test, since
  // the loop then runs zero times.
  if (c.Width() <= 0) return;
  for (int32_t y = c.Top; y < c.Bottom; ++y) std::fill(ScanLine(y) + c.Left, ScanLine(y) + c.Right, pixel);
}

void TNimbraBoard::DrawBoard(int32_t x, int32_t y, const TNimbraBoard& source, const Rect& sourceRect) {
  const ClippedCopy c = ClipCopy(x, y, sourceRect, source.width_, source.height_, width_, height_);
  if (c.Width <= 0 || c.Height <= 0) return;
  const size_t bytes = static_cast<size_t>(c.Width) * 2;
  // A board copied onto itself: rows in the order that never overwrites rows still to be read.
  if (&source == this && c.DestY > c.SourceY) {
    for (int32_t i = c.Height - 1; i >= 0; --i) {
      std::memmove(ScanLine(c.DestY + i) + c.DestX, source.ScanLine(c.SourceY + i) + c.SourceX, bytes);
    }
  } else {
    for (int32_t i = 0; i < c.Height; ++i) {
      // In a sideways shift on one board, source and target lie in the same row and may overlap,
      // which memmove allows and memcpy does not.
      std::memmove(ScanLine(c.DestY + i) + c.DestX, source.ScanLine(c.SourceY + i) + c.SourceX, bytes);
    }
  }
}

// The brightness stays in the sheet, so the palette is updated only when it differs, for example
// when boards of different brightness draw the same sheet in turn.
void TNimbraBoard::PushBrightness(TNimbraSheet& sheet) const {
  if (sheet.Brightness != Brightness) {
    sheet.Brightness = Brightness;
    sheet.UpdatePalette();
  }
}

void TNimbraBoard::Draw(int32_t x, int32_t y, TNimbraSheet& sheet, const Rect& sourceRect) {
  const ClippedCopy c = ClipCopy(x, y, sourceRect, sheet.Width, sheet.Height, width_, height_);
  if (c.Width <= 0 || c.Height <= 0) return;
  PushBrightness(sheet);
  const RowPainter paint(sheet);
  if (paint.Nothing()) return;
  // Large areas are copied from the sheet's cached colours; small ones (tiles, glyphs) are cheaper
  // looked up directly than the cache's palette check.
  SheetColourCache& cache = sheet.ColourCache();
  // The area is tested first, so a 16x16 tile (256 pixels) never reaches Prepare, while 32x32
  // (1024) does. When Prepare returns false, the direct loop at the end draws the area instead.
  if (int64_t{c.Width} * c.Height >= kCachedDrawArea &&
      cache.Prepare(sheet.Pixels, sheet.Width, sheet.Height, sheet.Palette565)) {
    if (!paint.ReadsBoard()) {
      for (int32_t i = 0; i < c.Height; ++i) {
        cache.CopyRow(ScanLine(c.DestY + i) + c.DestX, sheet.Pixels.data(), c.SourceX, c.SourceY + i, c.Width);
      }
      return;
    }
    for (int32_t i = 0; i < c.Height; ++i) {
      const uint16_t* colours = cache.Row(sheet.Pixels.data(), c.SourceX, c.SourceY + i, c.Width);
      paint.RowColours(ScanLine(c.DestY + i) + c.DestX, colours, sheet.ScanLine(c.SourceY + i) + c.SourceX,
                       c.Width);
    }
    return;
  }
  for (int32_t i = 0; i < c.Height; ++i) {
    paint.Row(ScanLine(c.DestY + i) + c.DestX, sheet.ScanLine(c.SourceY + i) + c.SourceX, c.Width);
  }
}

void TNimbraBoard::StretchDraw(const Rect& destRect, TNimbraSheet& sheet, const Rect& sourceRect) {
  if (SameSize(destRect, sourceRect)) {
    Draw(destRect.Left, destRect.Top, sheet, sourceRect);
    return;
  }
  // Reversed or empty rectangles give no picture (and no division by zero).
  ScaledCopy plan;
  // The plan lists the sheet column for each visible target column and the sheet row for each
  // visible target row, already clipped to both bitmaps.
  if (!PlanScaledCopy(destRect, sourceRect, sheet.Width, sheet.Height, width_, height_, plan)) return;
  PushBrightness(sheet);
  const RowPainter paint(sheet);
  if (paint.Nothing()) return;
  const std::vector<int32_t>& cols = plan.Cols;
  const std::vector<int32_t>& rows = plan.Rows;
  const int32_t width = static_cast<int32_t>(cols.size());
  // A paint that reads the board depends on what lies beneath each row, so its result cannot be
  // reused for the next one.
  const bool copyRepeats = !paint.ReadsBoard();
  for (size_t i = 0; i < rows.size(); ++i) {
    uint16_t* dst = ScanLine(plan.DestY + static_cast<int32_t>(i)) + plan.DestX;
    // An opaque row that shows the same source row as the one above is the same pixels.
    if (copyRepeats && i > 0 && rows[i] == rows[i - 1]) {
      // dst - width_ is the same column one row up, finished in the previous pass. With rows 5, 5,
      // 6, 6 the second and fourth are copied and only two are painted.
      std::memcpy(dst, dst - width_, static_cast<size_t>(width) * 2);
    } else {
      paint.RowIndexed(dst, sheet.ScanLine(rows[i]), cols.data(), width);
    }
  }
}

}  // namespace golvin
