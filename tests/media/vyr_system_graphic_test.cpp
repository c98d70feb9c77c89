#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "data/game_folder.h"
#include "media/png_image.h"
#include "media/vyr_system_graphic.h"
#include "platform/cp932.h"
#include "tests/support/golden_image.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

constexpr uint8_t kShadowIndex = 250;
constexpr uint8_t kBackgroundIndex = 251;

// A palette where neighbouring indexes differ in every channel.
void FillPalette(IndexedBitmap& b) {
  for (int i = 0; i < 256; ++i) {
    b.Palette[i] = {uint8_t(i * 37 + 60), uint8_t(i * 91 + 30), uint8_t(i * 53 + 90), 0};
  }
  b.Palette[0] = {0, 0, 0, 0};
  b.Palette[kShadowIndex] = {10, 10, 10, 0};
}

// A System picture whose every 8 x 8 piece holds its own indexes, with an index-0 corner pixel so
// that transparency shows, a shadow index and twenty colour patterns of horizontal stripes.
IndexedBitmap MakeSystemPicture() {
  IndexedBitmap b;
  b.Width = 160;
  b.Height = 80;
  b.Pixels.assign(160 * 80, 0);
  FillPalette(b);
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 160; ++x) {
      uint8_t index = static_cast<uint8_t>(1 + ((x / 8) * 7 + (y / 8) * 13 + (x + y) % 3) % 240);
      if (x % 8 == 0 && y % 8 == 0) index = 0;
      b.Pixels[y * 160 + x] = index;
    }
  }
  // Digits and the colon: d + 1 bars, so every digit reads differently.
  for (int d = 0; d <= 10; ++d) {
    for (int y = 32; y < 48; ++y) {
      for (int x = 0; x < 8; ++x) {
        const bool ink = y >= 34 && y < 46 && x >= 1 && x < 7 && ((x + y) % (d + 2) == 0 || y == 34);
        b.Pixels[y * 160 + 32 + 8 * d + x] = ink ? uint8_t(100 + d) : 0;
      }
    }
  }
  b.Pixels[32 * 160 + 0] = kBackgroundIndex;
  b.Pixels[32 * 160 + 16] = kShadowIndex;
  for (int n = 0; n < 20; ++n) {
    const int px = 2 + 16 * (n % 10), py = 52 + 16 * (n / 10);
    for (int i = 0; i < 12; ++i) {
      for (int j = 0; j < 12; ++j) b.Pixels[(py + i) * 160 + px + j] = uint8_t(120 + n * 5 + i / 3);
    }
  }
  return b;
}

// System2: markers in rows 0 and 16, gauge pieces in rows 32 to 79, digits in row 80.
IndexedBitmap MakeSystem2Picture() {
  IndexedBitmap b;
  b.Width = 80;
  b.Height = 96;
  b.Pixels.assign(80 * 96, 0);
  FillPalette(b);
  for (int y = 0; y < 96; ++y) {
    for (int x = 0; x < 80; ++x) {
      const int cell = (y / 16) * 5 + x / 16;
      const bool ink = y < 80 ? (x % 16 + y % 16) % 5 != 0 : ((x % 8) + (y % 16)) % (x / 8 + 2) == 0;
      b.Pixels[y * 80 + x] = ink ? uint8_t(1 + cell * 8 + (x % 16) / 4) : 0;
    }
  }
  return b;
}

class SystemGraphicTest : public ::testing::Test {
 protected:
  SystemGraphicTest() : graphic(NewerEdition(), &board) {
    board.SetSize(160, 120);
    graphic.System.LoadFromBitmap(MakeSystemPicture());
    graphic.System2->LoadFromBitmap(MakeSystem2Picture());
    graphic.System2Strip->LoadFromBitmap(MakeSystem2Picture(), Point{0, 64});
  }

  // A sheet of the board's size in a grey that no pattern uses, drawn onto the board.
  void PrepareSheet(TNimbraSheet& sheet, int w, int h) {
    sheet.SetSize(w, h);
    IndexedBitmap palette;
    FillPalette(palette);
    palette.Palette[255] = {96, 96, 96, 0};
    palette.Width = w;
    palette.Height = h;
    palette.Pixels.assign(static_cast<size_t>(w) * h, 255);
    sheet.LoadFromBitmap(palette);
  }
  void Show(TNimbraSheet& sheet, int x = 0, int y = 0) { board.Draw(x, y, sheet, sheet.BoundsRect()); }

  TNimbraBoard board;
  TVyrSystemGraphic graphic;
};

TEST_F(SystemGraphicTest, Windows) {
  TNimbraSheet sheet;
  PrepareSheet(sheet, 160, 120);
  graphic.WallpaperMode = 0;
  graphic.DrawWindow(sheet, 2, 2, 90, 44);   // stretched, edges of both parities
  graphic.DrawWindow(sheet, 100, 2, 8, 8);   // corners only
  graphic.DrawWindow(sheet, 100, 14, 16, 16);
  graphic.DrawWindow(sheet, 120, 2, 24, 24);  // one edge piece a side
  graphic.DrawWindow(sheet, 120, 30, 30, 21);  // last pieces overlap the corners
  graphic.WallpaperMode = 1;
  graphic.DrawWindow(sheet, 2, 52, 150, 60);  // tiled
  graphic.DrawWindow(sheet, -10, 100, 40, 40);  // cut at the sheet's edges
  Show(sheet);
  EXPECT_TRUE(test::MatchesGolden(board, "media/system_graphic/window"));
}

// The frame and the cursor against their pieces worked out one by one: inner tiles (cursor only),
// top and bottom edges, left and right edges, then the corners, each an 8 x 8 copy that skips
// index 0, odd steps from 16 and even ones from 8 within the skin's 32 x 32 block.
TEST_F(SystemGraphicTest, FrameAndCursorPiecesByHand) {
  const IndexedBitmap skin = MakeSystemPicture();
  auto piece = [&](TNimbraSheet& s, int x, int y, int sx, int sy) {
    for (int i = 0; i < 8; ++i) {
      for (int j = 0; j < 8; ++j) {
        const uint8_t p = skin.Pixels[(sy + i) * 160 + sx + j];
        if (p != 0 && x + j >= 0 && x + j < s.Width && y + i >= 0 && y + i < s.Height) s.ScanLine(y + i)[x + j] = p;
      }
    }
  };
  auto expected = [&](TNimbraSheet& s, int x, int y, int w, int h, int ox, bool inside) {
    if (w < 8 || h < 8) return;
    const int columns = (w + 7) / 8 - 2, rows = (h + 7) / 8 - 2;
    auto step = [](int n) { return n % 2 == 1 ? 16 : 8; };
    if (inside) {
      for (int i = 1; i <= rows; ++i) {
        for (int j = 1; j <= columns; ++j) piece(s, x + 8 * j, y + 8 * i, ox + step(j), step(i));
      }
    }
    if (w > 16) {
      for (int j = 1; j <= columns; ++j) {
        piece(s, x + 8 * j, y, ox + step(j), 0);
        piece(s, x + 8 * j, y + h - 8, ox + step(j), 24);
      }
    }
    if (h > 16) {
      for (int i = 1; i <= rows; ++i) {
        piece(s, x, y + 8 * i, ox, step(i));
        piece(s, x + w - 8, y + 8 * i, ox + 24, step(i));
      }
    }
    piece(s, x, y, ox, 0);
    piece(s, x + w - 8, y, ox + 24, 0);
    piece(s, x, y + h - 8, ox, 24);
    piece(s, x + w - 8, y + h - 8, ox + 24, 24);
  };
  for (int w : {7, 8, 9, 16, 17, 20, 24, 25, 33, 40}) {
    for (int h : {8, 15, 16, 17, 23, 24, 31, 48}) {
      SCOPED_TRACE(testing::Message() << w << " x " << h);
      TNimbraSheet frame, frameByHand, cursor, cursorByHand;
      for (TNimbraSheet* s : {&frame, &frameByHand, &cursor, &cursorByHand}) PrepareSheet(*s, 60, 60);
      graphic.DrawWindowFrame(frame, 3, 5, w, h);
      expected(frameByHand, 3, 5, w, h, 32, false);
      EXPECT_EQ(frame.Pixels, frameByHand.Pixels) << "frame";
      graphic.DrawCursor(cursor, {3, 5, 3 + w, 5 + h}, 1);
      expected(cursorByHand, 3, 5, w, h, 96, true);
      EXPECT_EQ(cursor.Pixels, cursorByHand.Pixels) << "cursor";
    }
  }
}

TEST_F(SystemGraphicTest, Cursor) {
  TNimbraSheet sheet;
  PrepareSheet(sheet, 160, 120);
  graphic.DrawCursor(sheet, {4, 4, 84, 20}, 0);
  graphic.DrawCursor(sheet, {4, 30, 84, 50}, 1);
  graphic.DrawCursor(sheet, {100, 4, 120, 24}, 0);  // 20 x 20: one inner tile
  graphic.DrawCursor(sheet, {100, 30, 140, 62}, 1);
  graphic.DrawCursor(sheet, {100, 70, 107, 90}, 0);  // too narrow: nothing
  Show(sheet);
  EXPECT_TRUE(test::MatchesGolden(board, "media/system_graphic/cursor"));
}

TEST_F(SystemGraphicTest, ArrowsShadowIconsAndTimer) {
  graphic.DrawUpArrow(4, 4);
  graphic.DrawDownArrow(4, 16);
  graphic.DrawShadow(30, 4, 512);
  graphic.DrawShadow(50, 4, 1020);
  for (int c = 0; c < 4; ++c) graphic.DrawSmallIcon(80 + 10 * c, 4, c, c);
  graphic.DrawTimer(4, 40, 59999);  // 16:39, colon shown
  graphic.DrawTimer(60, 40, 3629);  // 01:00, colon hidden
  graphic.DrawTimer(4, 70, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "media/system_graphic/arrows_timer"));
  EXPECT_EQ(graphic.System.Opacity, 255);
}

TEST_F(SystemGraphicTest, GaugesMarkersAndNumbers) {
  const int widths[] = {0, 1, 12, 24, 25, 40};
  for (int i = 0; i < 6; ++i) graphic.DrawGauge(20, 4 + 16 * i, i % 3, widths[i]);
  graphic.DrawStripGauge(90, 4, 2, 10);
  graphic.DrawStripGauge(90, 24, 0, 30);
  for (int c = 0; c < 4; ++c) {
    graphic.DrawTargetMarker(80 + 18 * c, 44, 20 * c);
    graphic.DrawActorMarker(80 + 18 * c, 62, 20 * c + 19);
  }
  graphic.DrawNumber(80, 84, 9876543);
  graphic.DrawNumber(80, 102, 0);
  EXPECT_TRUE(test::MatchesGolden(board, "media/system_graphic/gauges"));
}

TEST_F(SystemGraphicTest, Text) {
  TNimbraSheet sheet;
  PrepareSheet(sheet, 160, 120);
  graphic.DrawText(sheet, 2, 0, "Hello, World! 0123 $$5 ~\\", 0);
  graphic.DrawText(sheet, 2, 16, Utf8ToCp932("かなカナ漢字の表示。ｶﾅ"), 1);
  graphic.SetFontStyle(1);
  graphic.DrawText(sheet, 2, 32, Utf8ToCp932("明朝体の漢字"), 12);
  graphic.SetFontStyle(0);
  graphic.DrawText(sheet, 2, 48, "a\001b\001\001c", 19);
  // The right-margin rule: 160 - 18 = 142 is the last place of a double-byte character, and only
  // the four punctuation marks may stand one place further.
  graphic.DrawText(sheet, 130, 64, Utf8ToCp932("あい"), 3);
  graphic.DrawText(sheet, 130, 80, Utf8ToCp932("あ。"), 3);
  graphic.DrawText(sheet, 118, 96, Utf8ToCp932("あい、"), 20);
  Show(sheet);
  EXPECT_TRUE(test::MatchesGolden(board, "media/system_graphic/text"));
}

TEST_F(SystemGraphicTest, EverySymbol) {
  TNimbraSheet sheet;
  PrepareSheet(sheet, 160, 120);
  const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  // Each row of symbols in two lines: thirteen 12-pixel symbols from x = 2 would put the last one
  // past the right margin of this 160-pixel sheet, where it is skipped.
  for (int row = 0; row < 4; ++row) {
    for (int half = 0; half < 2; ++half) {
      std::string line;
      for (int i = half * 7; i < (half == 0 ? 7 : 13); ++i) line += std::string("$") + letters[row * 13 + i];
      graphic.DrawText(sheet, 2, 2 + 28 * row + 14 * half, line, row * 3 + half);
    }
  }
  Show(sheet);
  EXPECT_TRUE(test::MatchesGolden(board, "media/system_graphic/exfont"));
  // Every symbol is drawn: each cell holds pixels of its colour pattern, not only shadows.
  for (int row = 0; row < 4; ++row) {
    for (int i = 0; i < 13; ++i) {
      const int x = 2 + 12 * (i % 7), y = 2 + 28 * row + 14 * (i / 7) + 2;
      int ink = 0;
      for (int j = 0; j < 12; ++j) {
        for (int k = 0; k < 12; ++k) {
          const uint8_t p = sheet.ScanLine(y + j)[x + k];
          ink += p != 255 && p != kShadowIndex;
        }
      }
      EXPECT_GT(ink, 0) << "symbol " << letters[row * 13 + i];
    }
  }
}

// Texts that must draw exactly like a composition of others.
TEST_F(SystemGraphicTest, TextAdvances) {
  struct Piece {
    int x;
    std::string text;
  };
  struct Case {
    const char* name;
    std::string text;
    std::vector<Piece> same;
  } cases[] = {
      {"HalfSpace", "\001A", {{13, "A"}}},
      {"DollarDollarIsOneDollar", "$$Z", {{10, "$"}, {16, "Z"}}},
      {"DollarDigit", "$1", {{10, "$"}, {16, "1"}}},
      {"DollarAtEnd", "x$", {{10, "x"}, {16, "$"}}},
      {"SymbolAdvancesTwelve", "$AB", {{10, "$A"}, {22, "B"}}},
      {"DoubleByteAdvancesTwelve", Utf8ToCp932("漢A"), {{10, Utf8ToCp932("漢")}, {22, "A"}}},
      {"LeadByteAtEndDrawsNothing", "A\x82", {{10, "A"}}},
      {"RightMarginSkipsButAdvances", "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAB",
       {{10, "AAAAAAAAAAAAAAAAAAAAAAAA"}}},
      {"ColourWraps", "Q", {{10, "Q"}}},
  };
  for (const auto& c : cases) {
    TNimbraSheet actual, expected;
    PrepareSheet(actual, 160, 20);
    PrepareSheet(expected, 160, 20);
    const int color = std::string(c.name) == "ColourWraps" ? 23 : 3;
    graphic.DrawText(actual, 10, 0, c.text, color);
    for (const auto& p : c.same) graphic.DrawText(expected, p.x, 0, p.text, 3);
    EXPECT_EQ(actual.Pixels, expected.Pixels) << c.name;
  }
}

// Near the left and top edges a sheet keeps exactly the pixels that a sheet reaching 40 pixels
// further left and up shows there (its right and bottom edges stay where they were, so the
// right-margin rule is the same); the sanitizers check that nothing outside is touched.
TEST_F(SystemGraphicTest, DrawingNearEveryEdgeStaysInsideTheSheet) {
  constexpr int kPad = 40;
  const std::function<void(TNimbraSheet&, int)> draws[] = {
      [&](TNimbraSheet& s, int o) {
        for (int x : {-30, -7, 0, 5, 8, 19}) {
          for (int y : {-20, -5, 0, 3, 9}) graphic.DrawText(s, x + o, y + o, Utf8ToCp932("漢W"), -7);
        }
      },
      [&](TNimbraSheet& s, int o) { graphic.DrawWindow(s, -5 + o, -5 + o, 40, 40); },
      [&](TNimbraSheet& s, int o) { graphic.DrawWindow(s, -30 + o, -9 + o, 37, 14); },
      [&](TNimbraSheet& s, int o) { graphic.DrawCursor(s, {-9 + o, 3 + o, 30 + o, 30 + o}, 1); },
  };
  for (size_t i = 0; i < std::size(draws); ++i) {
    TNimbraSheet sheet, padded;
    PrepareSheet(sheet, 20, 10);
    PrepareSheet(padded, 20 + kPad, 10 + kPad);
    draws[i](sheet, 0);
    draws[i](padded, kPad);
    for (int y = 0; y < 10; ++y) {
      EXPECT_EQ(std::vector<uint8_t>(sheet.ScanLine(y), sheet.ScanLine(y) + 20),
                std::vector<uint8_t>(padded.ScanLine(y + kPad) + kPad, padded.ScanLine(y + kPad) + kPad + 20))
          << "drawing " << i << ", row " << y;
    }
  }
}

TEST_F(SystemGraphicTest, BackgroundColourAndShadowFromTheSystemPicture) {
  const Color c = graphic.BackgroundColor();
  const PaletteEntry& e = graphic.System.Palette[kBackgroundIndex];
  EXPECT_EQ(c.Red, e.Red);
  EXPECT_EQ(c.Green, e.Green);
  EXPECT_EQ(c.Blue, e.Blue);
  // Without a shadow index, text draws no shadow.
  TNimbraSheet with, without;
  PrepareSheet(with, 40, 20);
  PrepareSheet(without, 40, 20);
  graphic.DrawText(with, 0, 0, "W", 0);
  graphic.System.ScanLine(32)[16] = 0;
  graphic.DrawText(without, 0, 0, "W", 0);
  int shadows = 0, shadowsWithout = 0;
  for (uint8_t p : with.Pixels) shadows += p == kShadowIndex;
  for (uint8_t p : without.Pixels) shadowsWithout += p == kShadowIndex;
  EXPECT_GT(shadows, 0);
  EXPECT_EQ(shadowsWithout, 0);
}

TEST(SystemGraphic, OlderEditionHasOnlyTheWindowSkin) {
  TNimbraBoard board;
  board.SetSize(64, 64);
  TVyrSystemGraphic graphic(OlderEdition(), &board);
  EXPECT_EQ(graphic.System2, nullptr);
  EXPECT_EQ(graphic.Frame, nullptr);
  graphic.System.LoadFromBitmap(MakeSystemPicture());
  const std::vector<uint16_t> before(board.Bits(), board.Bits() + 64 * 64);
  graphic.DrawGauge(20, 4, 0, 25);
  graphic.DrawStripGauge(20, 4, 0, 25);
  graphic.DrawTargetMarker(0, 0, 0);
  graphic.DrawActorMarker(0, 0, 0);
  graphic.DrawNumber(0, 0, 5);
  graphic.DrawFrameOverlay();
  EXPECT_EQ(std::vector<uint16_t>(board.Bits(), board.Bits() + 64 * 64), before);
  graphic.DrawTimer(0, 0, 1800);
  EXPECT_NE(std::vector<uint16_t>(board.Bits(), board.Bits() + 64 * 64), before);
}

TEST(SystemGraphic, LoadGraphicsFindsThePicturesInTheirFolders) {
  const auto dir = test::FreshTempDir("system_graphic_load");
  const auto write = [&](const std::string& folder, const std::string& name, const IndexedBitmap& b) {
    std::filesystem::create_directories(dir / folder);
    const auto bytes = WritePngImage(b);
    std::ofstream(dir / folder / name, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  };
  write("System", "skin.png", MakeSystemPicture());
  write("System2", "battle.png", MakeSystem2Picture());
  const std::string savedFolder = GameFolder;
  GameFolder = dir.string() + "/";
  TNimbraBoard board;
  TVyrSystemGraphic graphic(NewerEdition(), &board);
  graphic.LoadGraphics("skin", "battle", "");
  GameFolder = savedFolder;
  const IndexedBitmap system2 = MakeSystem2Picture();
  EXPECT_EQ(graphic.System.ScanLine(32)[16], kShadowIndex);
  EXPECT_EQ(graphic.System2->ScanLine(50)[7], system2.Pixels[50 * 80 + 7]);
  EXPECT_EQ(graphic.System2Strip->ScanLine(3)[9], system2.Pixels[67 * 80 + 9]);
  EXPECT_TRUE(graphic.Frame->IsAreaEmpty(graphic.Frame->BoundsRect()));
}

}  // namespace
}  // namespace golvin
