#pragma once
// Small sheets and boards for drawing tests: every pixel and colour tells where it came from.
#include <cstdint>

#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin::test {

// Entry i of a palette where neighbouring indexes differ in every channel; entry 0 is a dark red
// that shows wherever index 0 is drawn by mistake.
inline void FillTestPalette(TNimbraSheet& sheet) {
  for (int i = 0; i < 256; ++i) {
    sheet.SetPaletteEntry(i, static_cast<uint8_t>(i * 37 + 60), static_cast<uint8_t>(i * 91 + 30),
                          static_cast<uint8_t>(i * 53 + 90));
  }
  sheet.SetPaletteEntry(0, 128, 0, 0);
  sheet.UpdatePalette();
}

// A w x h sheet with a one-pixel frame of index 0 and distinct indexes 1..255 inside.
inline void MakeTestSheet(TNimbraSheet& sheet, int32_t w, int32_t h, bool transparent) {
  sheet.SetSize(w, h);
  for (int32_t y = 0; y < h; ++y) {
    for (int32_t x = 0; x < w; ++x) {
      const bool frame = x == 0 || y == 0 || x == w - 1 || y == h - 1;
      sheet.ScanLine(y)[x] = frame ? 0 : static_cast<uint8_t>(1 + (x * 7 + y * 13) % 255);
    }
  }
  FillTestPalette(sheet);
  sheet.Transparent = transparent;
}

// A board whose every pixel differs from its neighbours, so that any stray write shows.
inline void FillTestBoard(TNimbraBoard& board) {
  for (int32_t y = 0; y < board.Height(); ++y) {
    for (int32_t x = 0; x < board.Width(); ++x) {
      board.ScanLine(y)[x] = static_cast<uint16_t>(((x * 3) % 32) << 11 | ((y * 5) % 64) << 5 | ((x + y) % 32));
    }
  }
}

// A w x h board filled by FillTestBoard.
inline TNimbraBoard MakeTestBoard(int32_t w, int32_t h) {
  TNimbraBoard board;
  board.SetSize(w, h);
  FillTestBoard(board);
  return board;
}

// A backdrop of 4 x 4 squares in two colours, so that opacity and transparency show in golden
// images.
inline void FillStripedBackdrop(TNimbraBoard& board) {
  for (int32_t y = 0; y < board.Height(); ++y) {
    for (int32_t x = 0; x < board.Width(); ++x) {
      board.ScanLine(y)[x] = ((x / 4 + y / 4) % 2) ? static_cast<uint16_t>(4 << 11 | 40 << 5 | 20)
                                                   : static_cast<uint16_t>(24 << 11 | 12 << 5 | 6);
    }
  }
}

}  // namespace golvin::test
