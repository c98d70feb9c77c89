// A board stretched onto a board: the sheets' stretch rule on raw 16-bit pixels.
#include <gtest/gtest.h>

#include <vector>

#include "media/nimbra_board.h"
#include "tests/support/sheet_fixtures.h"

namespace golvin {
namespace {

std::vector<uint16_t> Pixels(const TNimbraBoard& b) {
  return std::vector<uint16_t>(b.Bits(), b.Bits() + b.Width() * b.Height());
}

TEST(BoardStretchTest, HandCases) {
  TNimbraBoard source, board;
  source.SetSize(3, 2);
  const uint16_t s[] = {1, 2, 3, 4, 5, 6};
  std::copy(std::begin(s), std::end(s), source.Bits());
  // Destination column x shows source column x * 3 div 6 (0 0 1 1 2 2), row y * 2 div 4.
  board.SetSize(6, 4);
  board.StretchDrawBoard({0, 0, 6, 4}, source, {0, 0, 3, 2});
  EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{1, 1, 2, 2, 3, 3, 1, 1, 2, 2, 3, 3,
                                                  4, 4, 5, 5, 6, 6, 4, 4, 5, 5, 6, 6}));
  // Shrunk: column x * 3 div 2 = 0, 1.
  board.SetSize(2, 1);
  board.StretchDrawBoard({0, 0, 2, 1}, source, {0, 0, 3, 2});
  EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{1, 2}));
  // A 0x0 source (the zoom's first and last frames) and a reversed one draw nothing.
  board.SetSize(2, 2);
  board.StretchDrawBoard({0, 0, 2, 2}, source, {1, 1, 1, 1});
  board.StretchDrawBoard({0, 0, 2, 2}, source, {2, 0, 1, 2});
  EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{0, 0, 0, 0}));
}

TEST(BoardStretchTest, TheSameIndexRuleAsTheSheetStretchAlsoWhenClipped) {
  // A sheet and a board that hold the same picture (the board drawn from the sheet) stretch to
  // the same pixels.
  TNimbraSheet sheet;
  test::MakeTestSheet(sheet, 40, 30, false);
  TNimbraBoard source;
  source.SetSize(40, 30);
  source.Draw(0, 0, sheet, sheet.BoundsRect());
  const Rect cases[][2] = {
      {{0, 0, 100, 80}, {0, 0, 40, 30}},     // grown
      {{-17, -9, 90, 70}, {3, 2, 37, 29}},   // cut at the top left
      {{10, 20, 130, 95}, {-5, -4, 30, 26}}, // source beyond the sheet
      {{5, 5, 25, 17}, {0, 0, 40, 30}},      // shrunk
      {{0, 0, 64, 48}, {8, 6, 8, 6}},        // empty source
  };
  for (const auto& c : cases) {
    TNimbraBoard a, b;
    a.SetSize(64, 48);
    b.SetSize(64, 48);
    test::FillTestBoard(a);
    test::FillTestBoard(b);
    a.StretchDraw(c[0], sheet, c[1]);
    b.StretchDrawBoard(c[0], source, c[1]);
    EXPECT_EQ(Pixels(a), Pixels(b)) << c[0].Left << "," << c[0].Top;
  }
}

TEST(BoardStretchTest, ABoardStretchedOntoItselfReadsThePictureItHad) {
  TNimbraBoard board;
  board.SetSize(4, 1);
  const uint16_t s[] = {1, 2, 3, 4};
  std::copy(std::begin(s), std::end(s), board.Bits());
  board.StretchDrawBoard({0, 0, 4, 1}, board, {2, 0, 4, 1});
  EXPECT_EQ(Pixels(board), (std::vector<uint16_t>{3, 3, 4, 4}));
}

}  // namespace
}  // namespace golvin
