#pragma once
// The game's window skin and everything drawn from it: window backgrounds and frames, the cursor,
// scroll arrows, timer digits, the vehicle shadow, small icons and text with its shadow and
// symbols; in the newer edition also the battle gauges, markers and digits of the second picture
// and the screen frame. Windows draw into their own sheets; the rest goes onto the game board.
#include <cstdint>
#include <memory>
#include <string>

#include "data/edition.h"
#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TVyrSystemGraphic {
 public:
  // board is the board shown on screen, which arrows, gauges, markers, digits, the shadow, the
  // timer and the frame are drawn onto. The older edition has no second picture and no frame.
  TVyrSystemGraphic(const Edition& edition, TNimbraBoard* board);
  TVyrSystemGraphic(const TVyrSystemGraphic&) = delete;
  TVyrSystemGraphic& operator=(const TVyrSystemGraphic&) = delete;

  // Names are game bytes, found in the "System", "System2" and "Frame" folders; loading errors are
  // raised. An empty frame name keeps the frame that was loaded before. The older edition loads
  // the system picture only.
  void LoadGraphics(const std::string& systemName, const std::string& system2Name,
                    const std::string& frameName);
  void LoadGraphics(const std::string& systemName);

  Color BackgroundColor() const;
  void SetFontStyle(int32_t fontKind);

  void DrawUpArrow(int32_t x, int32_t y);
  void DrawDownArrow(int32_t x, int32_t y);
  void DrawShadow(int32_t x, int32_t y, int32_t value);
  void DrawTimer(int32_t x, int32_t y, int32_t frames);
  void DrawSmallIcon(int32_t x, int32_t y, int32_t column, int32_t row);

  void DrawWindow(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height);
  void DrawWindowBackground(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height);
  void DrawWindowFrame(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height);
  // text is CP932 bytes; byte 1 is a 3-pixel space and "$" + letter a symbol of ExFont.
  void DrawText(TNimbraSheet& sheet, int32_t x, int32_t y, const std::string& text, int32_t color);
  void DrawCursor(TNimbraSheet& sheet, const Rect& rect, int32_t frame);

  // Newer edition only; nothing in the older.
  void DrawGauge(int32_t x, int32_t y, int32_t kind, int32_t width);
  void DrawStripGauge(int32_t x, int32_t y, int32_t kind, int32_t width);
  void DrawTargetMarker(int32_t x, int32_t y, int32_t counter);
  void DrawActorMarker(int32_t x, int32_t y, int32_t counter);
  void DrawNumber(int32_t x, int32_t y, int32_t value);
  void DrawFrameOverlay();

  TNimbraSheet System;   // 160 x 80
  TNimbraSheet ExFont;   // 156 x 48: 52 symbols of 12 x 12
  TNimbraBoard TextBoard;  // 12 x 12, one character at a time
  int32_t WallpaperMode = 0;  // 0 stretch the background, otherwise tile it
  int32_t FontKind = 0;       // 0 gothic, otherwise mincho
  std::unique_ptr<TNimbraSheet> System2;       // 80 x 96, transparent
  std::unique_ptr<TNimbraSheet> System2Strip;  // 80 x 16 from (0, 64), transparent, opacity 96
  std::unique_ptr<TNimbraSheet> Frame;         // 320 x 240, transparent
  TNimbraBoard* Board;

 private:
  void Draw9Slice(TNimbraSheet& sheet, int32_t x, int32_t y, int32_t width, int32_t height,
                  int32_t originX, bool inside);
  void DrawMarker(int32_t x, int32_t y, int32_t counter, int32_t row);
  void DrawGaugeFrom(TNimbraSheet& source, int32_t x, int32_t y, int32_t row, int32_t width);
};

}  // namespace golvin
