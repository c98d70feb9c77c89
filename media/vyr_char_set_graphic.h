#pragma once
// Character sheets: 288 x 256 pictures of eight walking characters, each with four facings and
// three poses, kept in a cache by file name across map changes. A use mark per sheet lets a map
// change drop the sheets it no longer needs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "media/nimbra_board.h"
#include "media/nimbra_sheet.h"

namespace golvin {

class TVyrCharSetGraphic {
 public:
  static constexpr int32_t kSheetWidth = 288;
  static constexpr int32_t kSheetHeight = 256;
  static constexpr int32_t kCellWidth = 24;
  static constexpr int32_t kCellHeight = 32;
  // A trim keeps at least this many entries minus one.
  static constexpr int32_t kKeptEntries = 20;

  TVyrCharSetGraphic() = default;
  ~TVyrCharSetGraphic() { Clear(); }
  TVyrCharSetGraphic(const TVyrCharSetGraphic&) = delete;
  TVyrCharSetGraphic& operator=(const TVyrCharSetGraphic&) = delete;

  // Frees every sheet and resets Transparent, Translucency and Greyscale.
  void Clear();
  // The position of name (letter case aside), -1 when absent.
  int32_t IndexOf(const std::string& name) const;
  // The position of name's sheet, loaded from the "CharSet" folder on first use (load errors are
  // raised and cache nothing); marks it used. The flag is accepted and ignored.
  int32_t Load(const std::string& name, bool flag = false);
  // The sheet at position i, null outside the cache.
  TNimbraSheet* GetSheet(int32_t i);
  int32_t Count() const { return static_cast<int32_t>(Names.size()); }
  void UnmarkAll();
  // Drops unmarked sheets from the front while 20 or more entries remain; never the last one.
  void Trim();
  // One cell of character c (0-7) with its bottom centre at (x, y). Pose 3 draws pose 1. Bush
  // depth 1 and 2 draw the lower 11 or 16 rows at half opacity, 3 the whole cell; others nothing.
  void DrawCharacter(TNimbraBoard& board, int32_t x, int32_t y, int32_t sheetPosition, int32_t c,
                     int32_t facing, int32_t pose, int32_t bushDepth);

  std::vector<std::string> Names;
  std::vector<std::unique_ptr<TNimbraSheet>> Sheets;
  std::vector<bool> Marks;
  bool Transparent = false;
  int32_t Translucency = 0;  // 0-7
  bool Greyscale = false;
};

}  // namespace golvin
