/*
 * Draws the user interface from cells of the System picture and, in an edition with a second
 * system picture, also gauges, markers, digits and a screen overlay. Window parts, the cursor and
 * text go onto a sheet the caller passes, while arrows, the timer, gauges and markers go straight
 * to Board. LoadGraphics has to come first, because colours, text patterns and window pieces are
 * all cut from the loaded pixels. System is shared by these methods, so its opacity is put back
 * after a change.
 */
#include "media/vyr_system_graphic.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "data/game_folder.h"
#include "media/embedded_assets.h"
#include "media/font_renderer.h"
#include "media/positive_mod.h"
#include "platform/cp932.h"

namespace golvin {
namespace {

// Turns a position and size into edges: Area(40, 8, 16, 8) spans x 40 to 56 and y 8 to 16.
Rect Area(int32_t x, int32_t y, int32_t w, int32_t h) { return {x, y, x + w, y + h}; }

bool IsHangingPunctuation(uint8_t lead, uint8_t trail) {
  // "、" "。" "，" "．"
  return lead == 0x81 && trail >= 0x41 && trail <= 0x44;
}

}  // namespace

TVyrSystemGraphic::TVyrSystemGraphic(const Edition& edition, TNimbraBoard* board) : Board(board) {
  System.SetSize(160, 80);
  ExFont.SetSize(156, 48);
  const EmbeddedAsset exfont = ExFontAsset();
  ExFont.LoadFromXyzData(exfont.Data, exfont.Size, true);
  TextBoard.SetSize(12, 12);
  // Without a second system picture these three sheets stay null, and the methods that use them
  // return early on that.
  if (edition.SecondSystemPicture) {
    System2 = std::make_unique<TNimbraSheet>();
    System2->SetSize(80, 96);
    System2->Transparent = true;
    System2Strip = std::make_unique<TNimbraSheet>();
    System2Strip->SetSize(80, 16);
    System2Strip->Transparent = true;
    System2Strip->Opacity = 96;
    Frame = std::make_unique<TNimbraSheet>();
    Frame->SetSize(320, 240);
    Frame->Transparent = true;
  }
}

void TVyrSystemGraphic::LoadGraphics(const std::string& systemName, const std::string& system2Name,
                                     const std::string& frameName) {
  System.LoadFromFile(FindAssetFile(systemName, "System", PictureExtensions), true);
  if (!System2) return;
  const std::string system2 = FindAssetFile(system2Name, "System2", PictureExtensions);
  System2->LoadFromFile(system2, true);
  // The strip comes from the same picture at offset (0, 64), which is the row DrawGauge would use
  // for kind 2. As a separate sheet it can keep its own opacity of 96.
  System2Strip->LoadFromFileAt(system2, Point{0, 64}, true);
  // An empty frame name skips the load and leaves Frame's pixels as they were.
  if (!frameName.empty()) Frame->LoadFromFile(FindAssetFile(frameName, "Frame", PictureExtensions), true);
}

void TVyrSystemGraphic::LoadGraphics(const std::string& systemName) {
  System.LoadFromFile(FindAssetFile(systemName, "System", PictureExtensions), true);
}

Color TVyrSystemGraphic::BackgroundColor() const {
  // The colour is that of the pixel at (0, 32), looked up through the palette of the loaded
  // picture.
  const PaletteEntry& e = System.Palette[System.ScanLine(32)[0]];
  return {e.Red, e.Green, e.Blue};
}

void TVyrSystemGraphic::SetFontStyle(int32_t fontKind) { FontKind = fontKind; }

void TVyrSystemGraphic::DrawUpArrow(int32_t x, int32_t y) {
  System.Transparent = true;
  Board->Draw(x, y, System, Area(40, 8, 16, 8));
}

void TVyrSystemGraphic::DrawDownArrow(int32_t x, int32_t y) {
  System.Transparent = true;
  Board->Draw(x, y, System, Area(40, 16, 16, 8));
}

void TVyrSystemGraphic::DrawShadow(int32_t x, int32_t y, int32_t value) {
  System.Transparent = true;
  // A value of 128 gives opacity 32. Both cells are drawn at the same spot, and the opacity must
  // return to 255 afterwards or later draws from System would be faint.
  System.Opacity = value / 4;
  Board->Draw(x, y, System, Area(128, 32, 16, 16));
  Board->Draw(x, y, System, Area(144, 32, 16, 16));
  System.Opacity = 255;
}

void TVyrSystemGraphic::DrawTimer(int32_t x, int32_t y, int32_t frames) {
  char text[32];
  // The clock runs at 60 frames a second: 5430 frames give 01:30.
  std::snprintf(text, sizeof text, "%.2d:%.2d", frames / 3600, (frames / 60) % 60);
  System.Transparent = true;
  const int positions[] = {0, 1, 3, 4};
  for (int i : positions) {
    const char c = text[i];
    if (c < '0' || c > '9') continue;
    Board->Draw(x + 8 * i, y, System, Area(32 + 8 * (c - '0'), 32, 8, 16));
  }
  // The colon is skipped by the digit loop and drawn only in the second half of each second, so it
  // blinks.
  if (frames % 60 >= 30) Board->Draw(x + 16, y, System, Area(112, 32, 8, 16));
}

void TVyrSystemGraphic::DrawSmallIcon(int32_t x, int32_t y, int32_t column, int32_t row) {
  System.Transparent = true;
  Board->Draw(x, y, System, Area(128 + 8 * column, 8 * row, 8, 8));
}

void TVyrSystemGraphic::DrawWindow(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width,
                                   int32_t height) {
  // The background overwrites the whole rectangle, so it has to come before the frame.
  DrawWindowBackground(sheet, x, y, width, height);
  DrawWindowFrame(sheet, x, y, width, height);
}

void TVyrSystemGraphic::DrawWindowBackground(TNimbraSheet& sheet, int32_t x, int32_t y,
                                             int32_t width, int32_t height) {
  if (width <= 0 || height <= 0) return;
  // Only the part of the rectangle inside the sheet is written.
  const int32_t i0 = std::max(0, -y), i1 = std::min(height, sheet.Height - y);
  // With x = -5, j0 is 5, so the first pixel written lands in sheet column 0.
  const int32_t j0 = std::max(0, -x), j1 = std::min(width, sheet.Width - x);
  if (i1 <= i0 || j1 <= j0) return;
  const bool tiled = WallpaperMode != 0;
  std::vector<int32_t> columns(static_cast<size_t>(j1 - j0));
  for (int32_t j = j0; j < j1; ++j) {
    // The source column does not depend on the row, so it is worked out once. For width 160, j =
    // 100 takes column 4 when tiled and column 20 when stretched. The 64-bit product cannot
    // overflow.
    columns[j - j0] = tiled ? j % 32 : static_cast<int32_t>(int64_t{j} * 32 / width);
  }
  for (int32_t i = i0; i < i1; ++i) {
    const int32_t row = tiled ? i % 32 : static_cast<int32_t>(int64_t{i} * 32 / height);
    const uint8_t* src = System.ScanLine(row);
    uint8_t* dst = sheet.ScanLine(y + i) + x;
    for (int32_t j = j0; j < j1; ++j) dst[j] = src[columns[j - j0]];
  }
}

void TVyrSystemGraphic::Draw9Slice(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width,
                                   int32_t height, int32_t originX, bool inside) {
  System.Transparent = true;
  auto piece = [&](int32_t dx, int32_t dy, int32_t sx, int32_t sy) {
    sheet.Draw(x + dx, y + dy, System, Area(originX + sx, sy, 8, 8));
  };
  // Counts the 8-pixel pieces between the corners, rounded up so that no gap is left. Width 44
  // gives 4 pieces covering 8 to 40, although the right edge starts at 36. Odd and even positions
  // alternate between the two middle pieces of the 32 x 32 source block.
  const int32_t columns = (width + 7) / 8 - 2;
  const int32_t rows = (height + 7) / 8 - 2;
  if (inside) {
    for (int32_t i = 1; i <= rows; ++i) {
      for (int32_t j = 1; j <= columns; ++j) piece(8 * j, 8 * i, j % 2 ? 16 : 8, i % 2 ? 16 : 8);
    }
  }
  if (width > 16) {
    for (int32_t j = 1; j <= columns; ++j) {
      piece(8 * j, 0, j % 2 ? 16 : 8, 0);
      piece(8 * j, height - 8, j % 2 ? 16 : 8, 24);
    }
  }
  if (height > 16) {
    for (int32_t i = 1; i <= rows; ++i) {
      piece(0, 8 * i, 0, i % 2 ? 16 : 8);
      piece(width - 8, 8 * i, 24, i % 2 ? 16 : 8);
    }
  }
  // Corners come last so that they lie over the overhang of the rounded-up edge pieces.
  piece(0, 0, 0, 0);
  piece(width - 8, 0, 24, 0);
  piece(0, height - 8, 0, 24);
  piece(width - 8, height - 8, 24, 24);
}

void TVyrSystemGraphic::DrawWindowFrame(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width,
                                        int32_t height) {
  // Below 8 pixels the right or bottom corner would start at a negative offset, outside the
  // window.
  if (width < 8 || height < 8) return;
  Draw9Slice(sheet, x, y, width, height, 32, false);
}

void TVyrSystemGraphic::DrawCursor(TNimbraSheet& sheet, const Rect& rect, int32_t frame) {
  const int32_t width = rect.Width(), height = rect.Height();
  if (width < 8 || height < 8) return;
  // Frames 0 and 1 select the blocks at x 64 and 96; a frame of 2 would reach x 128, where the
  // small icons are cut.
  Draw9Slice(sheet, rect.Left, rect.Top, width, height, 64 + 32 * frame, true);
}

void TVyrSystemGraphic::DrawText(TNimbraSheet& sheet, int32_t x, int32_t y, const std::string& text,
                                 int32_t color) {
  const uint8_t shadowIndex = System.ScanLine(32)[16];
  // Colours are 16-pixel cells, ten to a row in two rows, and wrap round. Colour 13 reads from
  // (50, 68), and colour 20 is the same as colour 0.
  const int32_t patternX = 2 + 16 * PositiveMod(color, 10);
  const int32_t patternY = 52 + 16 * PositiveMod(color / 10, 2);
  FontRenderer& font = FontRenderer::Shared();
  const size_t length = text.size();
  const auto byteAt = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
  size_t pos = 0;
  while (pos < length) {
    const uint8_t first = byteAt(pos);
    // Byte 0x01 is a gap of 3 pixels, half the advance of a single-byte character.
    if (first == 0x01) {
      x += 3;
      ++pos;
      continue;
    }
    // The scratch board is reused for every character, so the last glyph must be wiped first.
    TextBoard.Clear();
    int32_t byteCount = 1;
    bool hanging = false;
    bool blank = false;
    const GlyphMask* glyph = nullptr;
    if (IsCp932LeadByte(first)) {
      if (pos + 1 >= length) {
        // A lead byte without its trail byte draws nothing.
        blank = true;
        // byteCount stays 1, so x still moves on by 6.
        ++pos;
      } else {
        const uint8_t trail = byteAt(pos + 1);
        glyph = &font.Glyph(FontKind, first, trail, true);
        hanging = IsHangingPunctuation(first, trail);
        byteCount = 2;
        pos += 2;
      }
    } else if (first == '$' && pos + 1 < length && IsLatinLetter(byteAt(pos + 1))) {
      const uint8_t letter = byteAt(pos + 1);
      // A-Z are 0 to 25 and a-z are 26 to 51, laid out 13 to a row: 'a' is cut from (0, 24).
      const int32_t index = letter <= 'Z' ? letter - 'A' : 26 + letter - 'a';
      TextBoard.Draw(0, 0, ExFont, Area(12 * (index % 13), 12 * (index / 13), 12, 12));
      byteCount = 2;
      pos += 2;
    } else {
      glyph = &font.Glyph(FontKind, first, 0, false);
      // "$$" is one dollar sign.
      pos += first == '$' && pos + 1 < length && byteAt(pos + 1) == '$' ? 2 : 1;
    }
    if (glyph) {
      for (int32_t i = 0; i < 12; ++i) {
        uint16_t* row = TextBoard.ScanLine(i);
        for (int32_t j = 0; j < 12; ++j) {
          // The value is only a mark, since paint tests for nonzero and takes the colour
          // elsewhere.
          if ((*glyph)[i * 12 + j]) row[j] = 0xFFFF;
        }
      }
    }
    const int32_t margin = sheet.Width - 6 * byteCount;
    // On a sheet 100 wide a two-byte character has margin 88 and is drawn only for x below 82;
    // hanging punctuation is also let in at exactly 82. A character that does not fit still
    // advances x.
    const bool placed = x < margin - 6 || (hanging && x + 6 == margin);
    if (placed && !blank) {
      // A pixel's shadow lands where the glyph pixel one row down and one column right goes, which
      // comes later: all shadows first and then the glyph give the same picture. Each pass is
      // clipped to the sheet once; writes outside it are dropped.
      auto paint = [&](int64_t left, int64_t top, auto indexAt) {
        // The bounds are 64-bit so that adding the offsets to an extreme x or y cannot overflow.
        const int64_t i0 = std::max<int64_t>(0, -top), i1 = std::min<int64_t>(12, sheet.Height - top);
        const int64_t j0 = std::max<int64_t>(0, -left), j1 = std::min<int64_t>(12, sheet.Width - left);
        for (int64_t i = i0; i < i1; ++i) {
          const uint16_t* row = TextBoard.ScanLine(static_cast<int32_t>(i));
          uint8_t* line = sheet.ScanLine(static_cast<int32_t>(top + i));
          for (int64_t j = j0; j < j1; ++j) {
            if (row[j] != 0) line[left + j] = indexAt(i, j);
          }
        }
      };
      // Shadow index 0 means no shadow, and the pass is skipped.
      if (shadowIndex != 0) paint(int64_t{x} + 1, int64_t{y} + 3, [&](int64_t, int64_t) { return shadowIndex; });
      // Each glyph pixel copies the pattern pixel at the same offset, so a gradient in the pattern
      // shows in the letter. What is stored is System's palette index, so the sheet needs a
      // matching palette.
      paint(x, int64_t{y} + 2, [&](int64_t i, int64_t j) {
        return System.ScanLine(patternY + static_cast<int32_t>(i))[patternX + j];
      });
    }
    x += 6 * byteCount;
  }
}

void TVyrSystemGraphic::DrawGaugeFrom(TNimbraSheet& source, int32_t x, int32_t y, int32_t row,
                                      int32_t width) {
  // x is where the bar begins; the left cap sits in the 16 pixels before it.
  Board->Draw(x - 16, y, source, Area(0, row, 16, 16));
  Board->StretchDraw(Area(x, y, 25, 16), source, Area(16, row, 16, 16));
  Board->Draw(x + 25, y, source, Area(32, row, 16, 16));
  if (width > 0) {
    // The fill is one cell stretched to width, taken from column 48 while it is shorter than the
    // 25-pixel bar and from column 64 once it reaches it. The width is not clamped here.
    Board->StretchDraw(Area(x, y, width, 16), source, Area(width < 25 ? 48 : 64, row, 16, 16));
  }
}

void TVyrSystemGraphic::DrawGauge(int32_t x, int32_t y, int32_t kind, int32_t width) {
  if (!System2) return;
  // Kind 0 uses the row at y 32 and kind 1 the row at y 48.
  DrawGaugeFrom(*System2, x, y, (kind + 2) * 16, width);
}

// The kind is ignored, because the strip holds a single row.
void TVyrSystemGraphic::DrawStripGauge(int32_t x, int32_t y, int32_t, int32_t width) {
  if (!System2Strip) return;
  DrawGaugeFrom(*System2Strip, x, y, 0, width);
}

void TVyrSystemGraphic::DrawMarker(int32_t x, int32_t y, int32_t counter, int32_t row) {
  if (!System2) return;
  static constexpr int32_t kFrames[4] = {0, 1, 2, 1};
  // Each step lasts 20 ticks and the cycle 80: counter 65 is step 3, which shows frame 1.
  // PositiveMod keeps the index in range for a negative counter.
  const int32_t frame = kFrames[PositiveMod(counter / 20, 4)];
  Board->Draw(x, y, *System2, Area(16 * frame, row, 16, 16));
}

void TVyrSystemGraphic::DrawTargetMarker(int32_t x, int32_t y, int32_t counter) {
  DrawMarker(x, y, counter, 0);
}

void TVyrSystemGraphic::DrawActorMarker(int32_t x, int32_t y, int32_t counter) {
  DrawMarker(x, y, counter, 16);
}

void TVyrSystemGraphic::DrawNumber(int32_t x, int32_t y, int32_t value) {
  if (!System2) return;
  char text[16];
  std::snprintf(text, sizeof text, "%.1d", value);
  for (int i = 0; text[i] != 0; ++i) {
    // A minus sign is not drawn but keeps its place, so -5 shows its digit at x + 8.
    if (text[i] < '0' || text[i] > '9') continue;
    Board->Draw(x + 8 * i, y, *System2, Area(8 * (text[i] - '0'), 80, 8, 16));
  }
}

void TVyrSystemGraphic::DrawFrameOverlay() {
  if (!Frame) return;
  Board->Draw(0, 0, *Frame, Frame->BoundsRect());
}

}  // namespace golvin
