#pragma once
// The RGB565 bitmap that sheets are drawn onto; the drawing object shows one of 320x240.
#include <cstdint>
#include <vector>

#include "media/nimbra_sheet.h"

namespace golvin {

struct Color {
  uint8_t Red = 0, Green = 0, Blue = 0;
};

class TNimbraBoard {
 public:
  TNimbraBoard() = default;
  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  void SetWidth(int32_t width);
  void SetHeight(int32_t height);
  void SetSize(int32_t width, int32_t height);
  void Clear();
  uint16_t* Bits() { return pixels_.data(); }
  const uint16_t* Bits() const { return pixels_.data(); }
  uint16_t* ScanLine(int32_t y) { return pixels_.data() + static_cast<size_t>(y) * width_; }
  const uint16_t* ScanLine(int32_t y) const { return pixels_.data() + static_cast<size_t>(y) * width_; }
  // Bytes from one row to the next; 0 for fewer than two rows.
  int32_t Stride() const { return height_ >= 2 ? width_ * 2 : 0; }

  void FillRect(const Rect& r, Color color);
  void DrawBoard(int32_t x, int32_t y, const TNimbraBoard& source, const Rect& sourceRect);
  void Draw(int32_t x, int32_t y, TNimbraSheet& sheet, const Rect& sourceRect);
  void StretchDraw(const Rect& destRect, TNimbraSheet& sheet, const Rect& sourceRect);
  // Raw 16-bit pixels of another board scaled into a rectangle: StretchDraw's clipping and
  // nearest-neighbour index rule, without brightness, transparency or blending.
  void StretchDrawBoard(const Rect& destRect, const TNimbraBoard& source, const Rect& sourceRect);

  // Drawn around the centre (cx, cy); halfW, halfH are half the unscaled picture's size.
  void DrawZoomed(int32_t cx, int32_t cy, TNimbraSheet& sheet, const Rect& sourceRect, int32_t halfW,
                  int32_t halfH, double zoom);
  // Turns clockwise on screen as angle grows (256 steps per turn).
  void DrawRotated(int32_t cx, int32_t cy, TNimbraSheet& sheet, const Rect& sourceRect, int32_t halfW,
                   int32_t halfH, uint8_t angle, double zoom);
  // Rows shifted sideways by a sine wave: one full wave every period source rows, moved by phase.
  void DrawWaver(int32_t cx, int32_t cy, TNimbraSheet& sheet, const Rect& sourceRect, int32_t halfW,
                 int32_t halfH, int32_t amplitude, int32_t period, uint8_t phase, double zoom);

  int32_t Brightness = 100;

 private:
  void Resize(int32_t width, int32_t height);
  // The board's brightness goes into the sheet's palette before it is drawn.
  void PushBrightness(TNimbraSheet& sheet) const;

  int32_t width_ = 0;
  int32_t height_ = 0;
  std::vector<uint16_t> pixels_;
};

}  // namespace golvin
