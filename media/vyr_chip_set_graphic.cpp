#include "media/vyr_chip_set_graphic.h"

#include <algorithm>
#include <cstring>

#include "data/game_folder.h"
#include "data/tile_id.h"
#include "data/vyr_chip_set.h"
#include "media/board_pixels.h"
#include "media/clip.h"
#include "media/positive_mod.h"
#include "platform/exceptions.h"

namespace golvin {

namespace {


// Per quarter (top-left, top-right, bottom-left, bottom-right): its horizontal side, its vertical
// side and its corner.
constexpr uint8_t kSideH[4] = {kLeft, kRight, kLeft, kRight};
constexpr uint8_t kSideV[4] = {kTop, kTop, kBottom, kBottom};
constexpr uint8_t kCorner[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};

// Cell origins of the chip indexes 3-17 in units (water 0-2 is at (0, 0)).
constexpr TChipCell kAnimatedOrigins[3] = {{6, 8}, {8, 8}, {10, 8}};
constexpr TChipCell kAutotileOrigins[12] = {{0, 16},  {6, 16},  {0, 24},  {6, 24},  {12, 0},  {18, 0},
                                            {12, 8},  {18, 8},  {12, 16}, {18, 16}, {12, 24}, {18, 24}};

Rect UnitRect(TChipCell cell, int32_t widthUnits, int32_t heightUnits) {
  return {cell.X * 8, cell.Y * 8, (cell.X + widthUnits) * 8, (cell.Y + heightUnits) * 8};
}

// A tile at its natural size is drawn in one go from its composed indexes and colours: the same
// pixels as a draw per piece, for a quarter of the calls, and without the index-0 mask when no
// index is 0. Pieces outside the sheet (a sheet made smaller by hand) are left to the general
// draw, which clips them.
constexpr int32_t kTile = 16;
// Keys of composed tiles: water ids times three frames, then twelve autotile kinds of 50 variants.
constexpr int32_t kComposedWaterKeys = 3000 * 3;
// Then whole cells: the three animated tiles' four frames, the plain lower and the upper chips.
constexpr int32_t kComposedAnimatedKeys = kComposedWaterKeys + 12 * 50;
constexpr int32_t kComposedLowerKeys = kComposedAnimatedKeys + 3 * 4;
constexpr int32_t kComposedUpperKeys = kComposedLowerKeys + TVyrChipSetGraphic::kChips;
constexpr int32_t kComposedKeys = kComposedUpperKeys + TVyrChipSetGraphic::kUpperChips;
// A whole 16 x 16 cell as four pieces.
constexpr TQuarterPieces kWholeCell = {TChipCell{0, 0}, TChipCell{1, 0}, TChipCell{0, 1}, TChipCell{1, 1}};
// More distinct tiles than a few screens show; when all are taken, composing starts afresh.
constexpr size_t kComposedSlots = 1024;

bool InsideSheet(const TNimbraSheet& sheet, TChipCell cell, int32_t units) {
  return cell.X >= 0 && cell.Y >= 0 && (cell.X + units) * 8 <= sheet.Width && (cell.Y + units) * 8 <= sheet.Height &&
         static_cast<int64_t>(sheet.Width) * sheet.Height <= static_cast<int64_t>(sheet.Pixels.size());
}

// One 8 x 8 piece of the picture to (tx, ty) of a tile's 16 x 16 indexes, a row a copy.
void GatherPiece(const TNimbraSheet& sheet, TChipCell cell, uint8_t* tile, int32_t tx, int32_t ty) {
  const size_t stride = static_cast<size_t>(sheet.Width);
  const uint8_t* from = sheet.Pixels.data() + static_cast<size_t>(cell.Y) * 8 * stride + static_cast<size_t>(cell.X) * 8;
  for (int32_t row = 0; row < 8; ++row) std::memcpy(tile + (ty + row) * kTile + tx, from + row * stride, 8);
}

// Whether an 8 x 8 piece of the picture still holds the indexes at (tx, ty) of a tile's: eight
// word compares, without copying the piece out first.
bool PieceMatches(const TNimbraSheet& sheet, TChipCell cell, const uint8_t* tile, int32_t tx, int32_t ty) {
  const size_t stride = static_cast<size_t>(sheet.Width);
  const uint8_t* from = sheet.Pixels.data() + static_cast<size_t>(cell.Y) * 8 * stride + static_cast<size_t>(cell.X) * 8;
  uint64_t differ = 0;
  for (int32_t row = 0; row < 8; ++row) {
    uint64_t a, b;
    std::memcpy(&a, from + row * stride, 8);
    std::memcpy(&b, tile + (ty + row) * kTile + tx, 8);
    differ |= a ^ b;
  }
  return differ == 0;
}

// A whole tile row where index 0 keeps the board's pixel, in line: a call per row would cost more
// than the row.
void MaskedRow(uint16_t* dst, const uint16_t* colours, const uint8_t* indexes) {
  using I8x16 = int8_t __attribute__((vector_size(16)));
  using I16x8 = int16_t __attribute__((vector_size(16)));
  I8x16 p;
  std::memcpy(&p, indexes, 16);
  const I8x16 zero = p == 0;  // -1 where the index is 0
  const I16x8 keep[2] = {__builtin_convertvector(__builtin_shufflevector(zero, zero, 0, 1, 2, 3, 4, 5, 6, 7), I16x8),
                         __builtin_convertvector(__builtin_shufflevector(zero, zero, 8, 9, 10, 11, 12, 13, 14, 15),
                                                 I16x8)};
  for (int32_t half = 0; half < 2; ++half) {
    I16x8 c, d;
    std::memcpy(&c, colours + 8 * half, 16);
    std::memcpy(&d, dst + 8 * half, 16);
    const I16x8 out = (c & ~keep[half]) | (d & keep[half]);
    std::memcpy(dst + 8 * half, &out, 16);
  }
}

bool HasNoZero(const uint8_t* indexes) {
  uint64_t zeroBytes = 0;
  for (int32_t i = 0; i < kTile * kTile; i += 8) {
    uint64_t v;
    std::memcpy(&v, indexes + i, 8);
    // Not 0 exactly when some byte of v is 0.
    zeroBytes |= (v - 0x0101010101010101u) & ~v & 0x8080808080808080u;
  }
  return zeroBytes == 0;
}

}  // namespace

TVyrChipSetGraphic::TVyrChipSetGraphic(const Edition& edition)
    : Assertions(edition.ChipSetAssertions), JoinsAutotiles(edition.JoinsAutotiles) {
  Sheet.SetSize(kSheetWidth, kSheetHeight);
  ComputeFlags();
}

void TVyrChipSetGraphic::SetChipSet(const TVyrChipSetItem* record) {
  ChipSet = record;
  LoadChipSet(record != nullptr ? record->GraphicName : std::string());
}

void TVyrChipSetGraphic::LoadChipSet(const std::string& name) {
  if (name == FileName) return;
  FileName = name;
  Sheet.Clear();
  try {
    Sheet.LoadFromFile(FindAssetFile(name, "ChipSet", PictureExtensions), true);
  } catch (...) {
    // Forgotten, so that asking for the same picture again tries again instead of keeping the
    // cleared sheet; the flags then describe the cleared sheet.
    FileName.clear();
    ComputeFlags();
    throw;
  }
  ComputeFlags();
}

void TVyrChipSetGraphic::ComputeFlags() {
  for (int32_t k = 0; k < kChips; ++k) {
    TChip& chip = Chips[k];
    chip = TChip{};
    if (k < 3) {
      chip.Cell = {0, 0};
    } else if (k < 6) {
      chip.Cell = kAnimatedOrigins[k - 3];
    } else if (k < 18) {
      chip.Cell = kAutotileOrigins[k - 6];
    } else {
      const int32_t j = k - 18;
      chip.Cell = {j / 96 * 12 + j % 6 * 2 + 24, j % 96 / 6 * 2};
    }
    chip.Joined = k < 6 ? 0 : -1;
  }

  // 1. Water: all three frames of the edges and full pieces, and the deep-water pieces below.
  const bool waterOpaque = Sheet.IsAreaOpaque({0, 0, 96, 64}) && Sheet.IsAreaOpaque({0, 64, 48, 128});
  for (int32_t k = 0; k < 3; ++k) Chips[k].Opaque = waterOpaque;
  // 2. The animated tiles: their four frames.
  for (int32_t k = 3; k < 6; ++k) Chips[k].Opaque = Sheet.IsAreaOpaque(UnitRect(Chips[k].Cell, 2, 8));
  // 3. Autotiles: a kind joins the first kind whose icon cell is repeated right of its own icon.
  for (int32_t k = 6; k < 18; ++k) {
    TChip& chip = Chips[k];
    if (JoinsAutotiles) {
      const Rect marker = UnitRect({chip.Cell.X + 2, chip.Cell.Y}, 2, 2);
      for (int32_t j = 6; j < 18; ++j) {
        if (Sheet.SameArea(UnitRect(Chips[j].Cell, 2, 2), marker)) {
          chip.Joined = j;
          break;
        }
      }
    }
    chip.Opaque = Sheet.IsAreaOpaque(UnitRect(chip.Cell, 6, 8));
  }
  // 4. Plain chips.
  for (int32_t k = 18; k < kChips; ++k) {
    const Rect cell = UnitRect(Chips[k].Cell, 2, 2);
    Chips[k].Empty = Sheet.IsAreaEmpty(cell);
    Chips[k].Opaque = Sheet.IsAreaOpaque(cell);
  }
  for (int32_t k = 0; k < kUpperChips; ++k) {
    const int32_t j = k + 48;
    UpperChips[k].Cell = {j / 96 * 12 + k % 6 * 2 + 36, j % 96 / 6 * 2};
    UpperChips[k].Empty = Sheet.IsAreaEmpty(UnitRect(UpperChips[k].Cell, 2, 2));
  }
}

int32_t TVyrChipSetGraphic::JoinedAutotile(int32_t k) const {
  if (k < 0 || k > 17) return -1;
  return Chips[k].Joined;
}

void TVyrChipSetGraphic::SetTransparent(bool transparent) { Sheet.Transparent = transparent; }

void TVyrChipSetGraphic::SetTranslucency(int32_t level) { Sheet.Opacity = 255 - 30 * level; }

void TVyrChipSetGraphic::Refuse(const char* what, int32_t value) const {
  if (Assertions) {
    throw EAssertionFailed(std::string("Assertion failed: ") + what + " " + std::to_string(value));
  }
}

bool TVyrChipSetGraphic::IsTileOpaque(int32_t id) const {
  if (id < 0 || id > 99999) return false;
  if (id >= 5144) {
    Refuse("lower tile id", id);
    return false;
  }
  // Ids past the three animated tiles and the twelve autotiles draw nothing, so nothing of theirs
  // covers the panorama (their chip index would name some later chip).
  if ((id >= 3150 && id < 4000) || (id >= 4600 && id < 5000)) return false;
  return Chips[ChipIndexOfTileID(id)].Opaque;
}

int32_t TVyrChipSetGraphic::WaterFrame(int32_t counter, int32_t speed, int32_t type) {
  const int32_t step = counter / (speed != 0 ? 12 : 24);
  if (type != 0) return PositiveMod(step, 3);
  static constexpr int32_t kPingPong[4] = {0, 1, 2, 1};
  return kPingPong[PositiveMod(step, 4)];
}

int32_t TVyrChipSetGraphic::AnimatedFrame(int32_t counter) { return PositiveMod(counter / 6, 4); }

TQuarterPieces TVyrChipSetGraphic::WaterPieces(int32_t id, int32_t frame) {
  id = std::clamp(id, 0, 2999);
  const int32_t kind = id / 1000;
  const int32_t variant = id % 50;
  const int32_t edges = id % 1000 / 50;
  const int32_t fullRow = kind == 2 ? 14 : 8;
  const int32_t ownX = kind == 1 ? 6 : 0;  // water B's own edge pieces
  TQuarterPieces pieces;
  for (int32_t q = 0; q < 4; ++q) {
    const int32_t right = q & 1, bottom = q >> 1;
    TChipCell& p = pieces[q];
    if (variant == 47 || variant == 48) {
      p = {right, fullRow + bottom};
    } else if (variant == 49) {
      p = kind == 2 ? TChipCell{right, 12 + bottom} : TChipCell{ownX + right, bottom};
    } else {
      const uint8_t bits = AutotileVariantBits[variant];
      const bool h = (bits & kSideH[q]) != 0, v = (bits & kSideV[q]) != 0, c = (bits & kCorner[q]) != 0;
      int32_t row = -1;
      if (h && v) {
        row = 0;
      } else if (h) {
        row = 2;
      } else if (v) {
        row = 4;
      } else if (c) {
        row = 6;
      }
      p = row < 0 ? TChipCell{right, fullRow + bottom} : TChipCell{ownX + right, row + bottom};
    }
    // Deep water next to shallow water (and the reverse) has corner pieces of its own.
    if ((edges & (1 << q)) != 0) p = {right, (kind == 2 ? 12 : 10) + bottom};
    p.X += 2 * frame;
  }
  return pieces;
}

TQuarterPieces TVyrChipSetGraphic::AutotilePieces(int32_t variant) {
  if (variant < 0 || variant > 49 || variant == 47 || variant == 48) variant = 0;
  if (variant == 49) return {TChipCell{0, 0}, TChipCell{1, 0}, TChipCell{0, 1}, TChipCell{1, 1}};
  const uint8_t bits = AutotileVariantBits[variant];
  const bool left = (bits & kLeft) != 0, right = (bits & kRight) != 0;
  const bool top = (bits & kTop) != 0, bottom = (bits & kBottom) != 0;
  int32_t cols[2] = {2, 3};
  if (left && right) {
    cols[0] = 0, cols[1] = 5;
  } else if (left) {
    cols[0] = 0, cols[1] = 1;
  } else if (right) {
    cols[0] = 4, cols[1] = 5;
  }
  int32_t rows[2] = {4, 5};
  if (top && bottom) {
    rows[0] = 2, rows[1] = 7;
  } else if (top) {
    rows[0] = 2, rows[1] = 3;
  } else if (bottom) {
    rows[0] = 6, rows[1] = 7;
  }
  TQuarterPieces pieces;
  for (int32_t q = 0; q < 4; ++q) {
    const int32_t r = q & 1, b = q >> 1;
    const bool sideSame = (bits & kSideH[q]) == 0 && (bits & kSideV[q]) == 0;
    pieces[q] = sideSame && (bits & kCorner[q]) != 0 ? TChipCell{4 + r, b} : TChipCell{cols[r], rows[b]};
  }
  return pieces;
}

void TVyrChipSetGraphic::DrawCell(TNimbraSheet& sheet, TChipCell cell, int32_t x, int32_t y, TNimbraBoard& board,
                                  int32_t size) {
  board.StretchDraw({x, y, x + size, y + size}, sheet, UnitRect(cell, 2, 2));
}

void TVyrChipSetGraphic::DrawQuarters(TNimbraSheet& sheet, TChipCell cell, int32_t x, int32_t y,
                                      TNimbraBoard& board, int32_t half, const TQuarterPieces& pieces) {
  const TChipCell first = pieces[0];
  if (pieces[1] == TChipCell{first.X + 1, first.Y} && pieces[2] == TChipCell{first.X, first.Y + 1} &&
      pieces[3] == TChipCell{first.X + 1, first.Y + 1}) {
    board.StretchDraw({x, y, x + 2 * half, y + 2 * half}, sheet,
                      UnitRect({cell.X + first.X, cell.Y + first.Y}, 2, 2));
    return;
  }
  for (int32_t q = 0; q < 4; ++q) {
    const int32_t px = x + (q & 1) * half, py = y + (q >> 1) * half;
    board.StretchDraw({px, py, px + half, py + half}, sheet,
                      UnitRect({cell.X + pieces[q].X, cell.Y + pieces[q].Y}, 1, 1));
  }
}

bool TVyrChipSetGraphic::DrawComposed(TNimbraBoard& board, int32_t x, int32_t y, int32_t key, TChipCell cell,
                                      const TQuarterPieces& pieces) {
  TChipCell at[4];
  for (int32_t q = 0; q < 4; ++q) {
    at[q] = {cell.X + pieces[q].X, cell.Y + pieces[q].Y};
    if (!InsideSheet(Sheet, at[q], 1)) return false;
  }
  const ClippedCopy c = ClipCopy(x, y, {0, 0, kTile, kTile}, kTile, kTile, board.Width(), board.Height());
  if (c.Width <= 0 || c.Height <= 0) return true;
  if (Sheet.Brightness != board.Brightness) {
    Sheet.Brightness = board.Brightness;
    Sheet.UpdatePalette();
  }
  if (Sheet.Palette565 != composedPalette_) {
    composedPalette_ = Sheet.Palette565;
    ++composedPaletteGeneration_;
  }
  if (composedSlot_.empty()) {
    composedSlot_.assign(kComposedKeys, -1);
    composed_.reserve(kComposedSlots);
  }
  int16_t& slot = composedSlot_[static_cast<size_t>(key)];
  if (slot < 0) {
    if (composed_.size() == kComposedSlots) {
      composed_.clear();
      std::fill(composedSlot_.begin(), composedSlot_.end(), int16_t{-1});
    }
    slot = static_cast<int16_t>(composed_.size());
    composed_.emplace_back();
    composed_.back().Palette = composedPaletteGeneration_ - 1;  // not looked up yet
  }
  TComposedTile& composed = composed_[static_cast<size_t>(slot)];
  bool current = composed.Palette == composedPaletteGeneration_;
  for (int32_t q = 0; q < 4 && current; ++q) current = PieceMatches(Sheet, at[q], composed.Indexes, (q & 1) * 8, (q >> 1) * 8);
  if (!current) {
    for (int32_t q = 0; q < 4; ++q) GatherPiece(Sheet, at[q], composed.Indexes, (q & 1) * 8, (q >> 1) * 8);
    RowPainter::Lookup(composed.Colours, composed.Indexes, Sheet.Palette565.data(), kTile * kTile);
    composed.NoZero = HasNoZero(composed.Indexes);
    composed.Palette = composedPaletteGeneration_;
  }
  const bool masked = Sheet.Transparent && !composed.NoZero;
  const RowPainter paint(Sheet, masked);
  if (paint.Nothing()) return true;
  const bool opaque = Sheet.Opacity >= 255;
  for (int32_t i = 0; i < c.Height; ++i) {
    const int32_t from = (c.SourceY + i) * kTile + c.SourceX;
    uint16_t* dst = board.ScanLine(c.DestY + i) + c.DestX;
    if (opaque && c.Width == kTile) {
      if (masked) {
        MaskedRow(dst, composed.Colours + from, composed.Indexes + from);
      } else {
        std::memcpy(dst, composed.Colours + from, kTile * 2);
      }
    } else {
      paint.RowColours(dst, composed.Colours + from, composed.Indexes + from, c.Width);
    }
  }
  return true;
}

void TVyrChipSetGraphic::DrawTile(TNimbraBoard& board, int32_t x, int32_t y, int32_t size, int32_t id,
                                  int32_t counter) {
  if (id < 0) {
    Refuse("tile id", id);
    return;
  }
  if (ChipSet == nullptr) {
    Refuse("chip set record for tile id", id);
    return;
  }
  if (id < 3000) {
    const int32_t frame = WaterFrame(counter, ChipSet->AnimationSpeed, ChipSet->AnimationCycle);
    const TQuarterPieces pieces = WaterPieces(id, frame);
    if (size == kTile && DrawComposed(board, x, y, id * 3 + frame, {0, 0}, pieces)) return;
    DrawQuarters(Sheet, {0, 0}, x, y, board, size / 2, pieces);
  } else if (id < 4000) {
    // Ids past the three animated tiles have no picture.
    const int32_t kind = (id - 3000) / 50 + 3;
    if (kind > 5) return;
    TChipCell cell = Chips[kind].Cell;
    const int32_t frame = AnimatedFrame(counter);
    cell.Y += 2 * frame;
    if (size == kTile && DrawComposed(board, x, y, kComposedAnimatedKeys + (kind - 3) * 4 + frame, cell, kWholeCell)) {
      return;
    }
    DrawCell(Sheet, cell, x, y, board, size);
  } else if (id < 5000) {
    // Ids past the twelve autotiles have no picture either.
    const int32_t kind = (id - 4000) / 50 + 6;
    if (kind > 17) return;
    const TQuarterPieces pieces = AutotilePieces(id % 50);
    if (size == kTile && DrawComposed(board, x, y, kComposedWaterKeys + (kind - 6) * 50 + id % 50, Chips[kind].Cell, pieces)) {
      return;
    }
    DrawQuarters(Sheet, Chips[kind].Cell, x, y, board, size / 2, pieces);
  } else if (id < 10000) {
    const int32_t index = id - 4982;
    if (index >= kChips) {
      Refuse("lower tile id", id);
      return;
    }
    if (Chips[index].Empty && Sheet.Transparent) return;
    if (size == kTile && DrawComposed(board, x, y, kComposedLowerKeys + index, Chips[index].Cell, kWholeCell)) return;
    DrawCell(Sheet, Chips[index].Cell, x, y, board, size);
  } else if (id < 20000) {
    const int32_t index = std::clamp(id - 10000, 0, kUpperChips - 1);
    const TUpperChip& chip = UpperChips[index];
    if (chip.Empty && Sheet.Transparent) return;
    if (size == kTile && DrawComposed(board, x, y, kComposedUpperKeys + index, chip.Cell, kWholeCell)) return;
    DrawCell(Sheet, chip.Cell, x, y, board, size);
  }
}

}  // namespace golvin
