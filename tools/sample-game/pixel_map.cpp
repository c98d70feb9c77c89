/*
 * Turns rows of characters into pixels on a canvas. Loading strips the text file down to its
 * picture rows and hands them to the same check that rows given in code pass through. The rows are
 * kept as text and translated to colours again at each draw, which is how one map can be drawn
 * with different accents.
 */
#include "tools/sample-game/pixel_map.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

namespace golvin::sample {
namespace {

// Stand for the two accents until Draw swaps in the caller's colours; both lie above the named
// palette entries.
constexpr uint8_t kAccent = 255;
constexpr uint8_t kAccent2 = 254;

uint8_t ColourOf(char c) {
  switch (c) {
    case '.': return kClear;
    case 'k': return kBlack;
    case 'w': return kWhite;
    case 'd': return kDarkGrey;
    case 'g': return kGrey;
    case 'l': return kLightGrey;
    case 'b': return kBlue;
    case 'B': return kDarkBlue;
    case 'c': return kLightBlue;
    case 'e': return kGreen;
    case 'G': return kDarkGreen;
    case 'E': return kLightGreen;
    case 'n': return kBrown;
    case 'N': return kDarkBrown;
    case 't': return kTan;
    case 'r': return kRed;
    case 'R': return kDarkRed;
    case 'o': return kOrange;
    case 'y': return kYellow;
    case 's': return kSkin;
    case 'S': return kDarkSkin;
    case 'p': return kPurple;
    case 'P': return kPink;
    case 'h': return kHair;
    case 'H': return kHairDark;
    case 'A': return kAccent;
    case 'a': return kAccent2;
    default: throw std::runtime_error(std::string("unknown pixel map character '") + c + "'");
  }
}

}  // namespace

TPixelMap TPixelMap::Load(const std::string& path) {
  std::ifstream file(path);
  if (!file) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> rows;
  std::string line;
  while (std::getline(file, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Blank lines vanish here, so an empty picture row has to be written with at least one dot.
    if (line.empty() || line[0] == '#') continue;
    rows.push_back(line);
  }
  return FromRows(rows);
}

TPixelMap TPixelMap::FromRows(const std::vector<std::string>& rows) {
  TPixelMap map;
  for (const std::string& row : rows) {
    // Called only for its exception: an unknown character is refused here, before anything is
    // drawn.
    for (char c : row) ColourOf(c);
    map.FWidth = std::max(map.FWidth, static_cast<int32_t>(row.size()));
  }
  map.FRows = rows;
  map.FHeight = static_cast<int32_t>(rows.size());
  return map;
}

void TPixelMap::Draw(TCanvas& canvas, int32_t x, int32_t y, int32_t scale, uint8_t accent,
                     uint8_t accent2, bool mirror, int32_t firstRow, int32_t rowCount) const {
  // A negative count means all rows from firstRow on; firstRow itself must not be negative.
  const int32_t last = rowCount < 0 ? FHeight : std::min(FHeight, firstRow + rowCount);
  for (int32_t row = firstRow; row < last; ++row) {
    const std::string& text = FRows[static_cast<size_t>(row)];
    for (int32_t col = 0; col < static_cast<int32_t>(text.size()); ++col) {
      uint8_t c = ColourOf(text[static_cast<size_t>(col)]);
      if (c == kClear) continue;
      if (c == kAccent) c = accent;
      if (c == kAccent2) c = accent2;
      // Mirrors within the widest row, so a shorter row keeps its place: at width 16, column 0
      // lands on 15.
      const int32_t px = mirror ? FWidth - 1 - col : col;
      canvas.Fill(x + px * scale, y + (row - firstRow) * scale, scale, scale, c);
    }
  }
}

}  // namespace golvin::sample
