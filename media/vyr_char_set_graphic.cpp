#include "media/vyr_char_set_graphic.h"

#include "data/game_folder.h"
#include "platform/cp932.h"

namespace golvin {

namespace {

uint8_t FoldLetter(uint8_t byte) { return byte >= 'a' && byte <= 'z' ? static_cast<uint8_t>(byte - 32) : byte; }

// Names compare without regard to the case of single-byte letters; the second byte of a
// double-byte character may look like a letter and is compared as it is.
bool SameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    const auto ca = static_cast<uint8_t>(a[i]), cb = static_cast<uint8_t>(b[i]);
    if (FoldLetter(ca) != FoldLetter(cb)) return false;
    if (IsCp932LeadByte(ca) && i + 1 < a.size()) {
      ++i;
      if (a[i] != b[i]) return false;
    }
  }
  return true;
}

}  // namespace

void TVyrCharSetGraphic::Clear() {
  Names.clear();
  Sheets.clear();
  Marks.clear();
  Transparent = false;
  Translucency = 0;
  Greyscale = false;
}

int32_t TVyrCharSetGraphic::IndexOf(const std::string& name) const {
  for (size_t i = 0; i < Names.size(); ++i) {
    if (SameName(Names[i], name)) return static_cast<int32_t>(i);
  }
  return -1;
}

int32_t TVyrCharSetGraphic::Load(const std::string& name, bool /*flag*/) {
  const int32_t cached = IndexOf(name);
  if (cached >= 0) {
    Marks[static_cast<size_t>(cached)] = true;
    return cached;
  }
  // Loaded before it is entered, so that a picture that fails to load leaves no blank entry
  // behind for later loads to find.
  auto sheet = std::make_unique<TNimbraSheet>();
  sheet->SetSize(kSheetWidth, kSheetHeight);
  sheet->LoadFromFile(FindAssetFile(name, "CharSet", PictureExtensions), true);
  Names.push_back(name);
  Sheets.push_back(std::move(sheet));
  Marks.push_back(true);
  return Count() - 1;
}

TNimbraSheet* TVyrCharSetGraphic::GetSheet(int32_t i) {
  if (i < 0 || i >= Count()) return nullptr;
  return Sheets[static_cast<size_t>(i)].get();
}

void TVyrCharSetGraphic::UnmarkAll() { Marks.assign(Marks.size(), false); }

void TVyrCharSetGraphic::Trim() {
  int32_t i = 0;
  while (i < Count() - 1) {
    if (Marks[static_cast<size_t>(i)]) {
      ++i;
      continue;
    }
    if (Count() < kKeptEntries) break;
    Names.erase(Names.begin() + i);
    Sheets.erase(Sheets.begin() + i);
    Marks.erase(Marks.begin() + i);
  }
}

void TVyrCharSetGraphic::DrawCharacter(TNimbraBoard& board, int32_t x, int32_t y, int32_t sheetPosition,
                                       int32_t c, int32_t facing, int32_t pose, int32_t bushDepth) {
  TNimbraSheet* sheet = GetSheet(sheetPosition);
  if (sheet == nullptr) return;
  if (pose == 3) pose = 1;
  const int32_t sx = c % 4 * 72 + pose * kCellWidth;
  const int32_t sy = c / 4 * 128 + facing * kCellHeight;
  sheet->Transparent = Transparent;
  sheet->ColorA.SetTone(100, 100, 100, Greyscale ? 0 : 100, true);
  // The rows from the split down stand in the bush and are drawn at half opacity: depth 0 has
  // none of them, depth 3 the whole cell; other depths draw nothing.
  static constexpr int32_t kBushSplit[4] = {kCellHeight, 21, 16, 0};
  if (bushDepth < 0 || bushDepth > 3) return;
  const int32_t split = kBushSplit[bushDepth];
  const int32_t opacity = 255 - 30 * Translucency;
  const int32_t left = x - 12, top = y - 32;
  if (split > 0) {
    sheet->Opacity = opacity;
    board.Draw(left, top, *sheet, {sx, sy, sx + kCellWidth, sy + split});
  }
  if (split < kCellHeight) {
    sheet->Opacity = opacity / 2;
    board.Draw(left, top + split, *sheet, {sx, sy + split, sx + kCellWidth, sy + kCellHeight});
  }
}

}  // namespace golvin
