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

// A tile at its natural size is gathered from its pieces into 16 x 16 indexes and drawn in one go:
// the same pixels as a draw per piece, for a quarter of the calls, and without the index-0 mask
// when no gathered index is 0. Pieces outside the sheet (a sheet made smaller by hand) are left
// to the general draw, which clips them.
constexpr int32_t kTile = 16;

bool InsideSheet(const TNimbraSheet& sheet, TChipCell cell, int32_t units) {
  return cell.X >= 0 && cell.Y >= 0 && (cell.X + units) * 8 <= sheet.Width && (cell.Y + units) * 8 <= sheet.Height &&
         static_cast<int64_t>(sheet.Width) * sheet.Height <= static_cast<int64_t>(sheet.Pixels.size());
}

// A tile's indexes and, when the sheet's colour cache serves this draw, their colours.
struct GatheredTile {
  uint8_t Indexes[kTile * kTile];
  uint16_t Colours[kTile * kTile];
  SheetColourCache* Cache = nullptr;
  // With the cache: the index-0 test of every gathered word, made on the way (see ZeroBytes).
  uint64_t ZeroBytes = 0;
};

// Not 0 exactly when some byte of v is 0.
inline uint64_t ZeroBytes(uint64_t v) { return (v - 0x0101010101010101u) & ~v & 0x8080808080808080u; }

// One 8 x 8 piece (or, with units 2, a whole 16 x 16 cell) to (tx, ty) of the tile, 8 pixels a copy.
// Everything is held in locals: the copies into the tile could otherwise alias the sheet's fields.
template <int32_t Units>
void GatherPiece(const TNimbraSheet& sheet, TChipCell cell, GatheredTile& tile, int32_t tx, int32_t ty) {
  const size_t stride = static_cast<size_t>(sheet.Width);
  const size_t first = static_cast<size_t>(cell.Y) * 8 * stride + static_cast<size_t>(cell.X) * 8;
  const uint8_t* const pixels = sheet.Pixels.data();
  constexpr size_t bytes = Units * 8;
  uint8_t* indexes = tile.Indexes + ty * kTile + tx;
  if (tile.Cache == nullptr) {
    for (size_t row = 0; row < bytes; ++row) std::memcpy(indexes + row * kTile, pixels + first + row * stride, bytes);
    return;
  }
  SheetColourCache& cache = *tile.Cache;
  const uint8_t* kept = cache.KeptIndexes();
  const uint16_t* colours = cache.Colours();
  uint16_t* out = tile.Colours + ty * kTile + tx;
  for (size_t row = 0; row < bytes; ++row) {
    const size_t at = first + row * stride;
    std::memcpy(indexes + row * kTile, pixels + at, bytes);
    for (size_t u = 0; u < bytes; u += 8) {
      uint64_t was, now;
      std::memcpy(&was, kept + at + u, 8);
      std::memcpy(&now, pixels + at + u, 8);
      const uint16_t* from = colours + at + u;
      tile.ZeroBytes |= ZeroBytes(now);
      if (was != now) {
        from = cache.Row(pixels, cell.X * 8 + static_cast<int32_t>(u), cell.Y * 8 + static_cast<int32_t>(row), 8);
      }
      std::memcpy(out + row * kTile + u, from, 16);
    }
  }
}

bool HasNoZero(const uint8_t* indexes) {
  uint64_t zeroBytes = 0;
  for (int32_t i = 0; i < kTile * kTile; i += 8) {
    uint64_t v;
    std::memcpy(&v, indexes + i, 8);
    zeroBytes |= ZeroBytes(v);
  }
  return zeroBytes == 0;
}

// The first half of drawing the tile's pieces one by one, as the board's draw does it: nothing
// when nothing shows, else the board's brightness pushed into the sheet. Returns the clipped copy.
ClippedCopy StartTile(TNimbraSheet& sheet, int32_t x, int32_t y, const TNimbraBoard& board, GatheredTile& tile) {
  const ClippedCopy c = ClipCopy(x, y, {0, 0, kTile, kTile}, kTile, kTile, board.Width(), board.Height());
  if (c.Width <= 0 || c.Height <= 0) return c;
  if (sheet.Brightness != board.Brightness) {
    sheet.Brightness = board.Brightness;
    sheet.UpdatePalette();
  }
  SheetColourCache& cache = sheet.ColourCache();
  if (cache.Prepare(sheet.Pixels, sheet.Width, sheet.Height, sheet.Palette565)) tile.Cache = &cache;
  return c;
}

// The second half: the gathered pixels painted, without the index-0 mask when there is no index 0.
void PaintTile(const TNimbraSheet& sheet, const ClippedCopy& c, const GatheredTile& tile, TNimbraBoard& board) {
  const bool noZero = tile.Cache != nullptr ? tile.ZeroBytes == 0 : HasNoZero(tile.Indexes);
  const RowPainter paint(sheet, sheet.Transparent && !noZero);
  if (paint.Nothing()) return;
  // Whole opaque rows are two 16-byte copies each.
  if (tile.Cache != nullptr && !paint.ReadsBoard() && c.Width == kTile) {
    for (int32_t i = 0; i < c.Height; ++i) {
      std::memcpy(board.ScanLine(c.DestY + i) + c.DestX, tile.Colours + (c.SourceY + i) * kTile, kTile * 2);
    }
    return;
  }
  for (int32_t i = 0; i < c.Height; ++i) {
    const int32_t at = (c.SourceY + i) * kTile + c.SourceX;
    uint16_t* dst = board.ScanLine(c.DestY + i) + c.DestX;
    if (tile.Cache != nullptr) {
      paint.RowColours(dst, tile.Colours + at, tile.Indexes + at, c.Width);
    } else {
      paint.Row(dst, tile.Indexes + at, c.Width);
    }
  }
}

}  // namespace

TVyrChipSetGraphic::TVyrChipSetGraphic(const Edition& edition)
    : Assertions(!edition.IsOlder()), JoinsAutotiles(!edition.IsOlder()) {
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
  if (size == kTile && InsideSheet(sheet, cell, 2)) {
    GatheredTile tile;
    const ClippedCopy c = StartTile(sheet, x, y, board, tile);
    if (c.Width <= 0 || c.Height <= 0) return;
    GatherPiece<2>(sheet, cell, tile, 0, 0);
    PaintTile(sheet, c, tile, board);
    return;
  }
  board.StretchDraw({x, y, x + size, y + size}, sheet, UnitRect(cell, 2, 2));
}

void TVyrChipSetGraphic::DrawQuarters(TNimbraSheet& sheet, TChipCell cell, int32_t x, int32_t y,
                                      TNimbraBoard& board, int32_t half, const TQuarterPieces& pieces) {
  if (half * 2 == kTile) {
    TChipCell at[4];
    bool inside = true;
    for (int32_t q = 0; q < 4; ++q) {
      at[q] = {cell.X + pieces[q].X, cell.Y + pieces[q].Y};
      inside = inside && InsideSheet(sheet, at[q], 1);
    }
    if (inside) {
      GatheredTile tile;
      const ClippedCopy c = StartTile(sheet, x, y, board, tile);
      if (c.Width <= 0 || c.Height <= 0) return;
      for (int32_t q = 0; q < 4; ++q) GatherPiece<1>(sheet, at[q], tile, (q & 1) * 8, (q >> 1) * 8);
      PaintTile(sheet, c, tile, board);
      return;
    }
  }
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
    DrawQuarters(Sheet, {0, 0}, x, y, board, size / 2, WaterPieces(id, frame));
  } else if (id < 4000) {
    // Ids past the three animated tiles have no picture.
    const int32_t kind = (id - 3000) / 50 + 3;
    if (kind > 5) return;
    TChipCell cell = Chips[kind].Cell;
    cell.Y += 2 * AnimatedFrame(counter);
    DrawCell(Sheet, cell, x, y, board, size);
  } else if (id < 5000) {
    // Ids past the twelve autotiles have no picture either.
    const int32_t kind = (id - 4000) / 50 + 6;
    if (kind > 17) return;
    DrawQuarters(Sheet, Chips[kind].Cell, x, y, board, size / 2, AutotilePieces(id % 50));
  } else if (id < 10000) {
    const int32_t index = id - 4982;
    if (index >= kChips) {
      Refuse("lower tile id", id);
      return;
    }
    if (Chips[index].Empty && Sheet.Transparent) return;
    DrawCell(Sheet, Chips[index].Cell, x, y, board, size);
  } else if (id < 20000) {
    const TUpperChip& chip = UpperChips[std::clamp(id - 10000, 0, kUpperChips - 1)];
    if (chip.Empty && Sheet.Transparent) return;
    DrawCell(Sheet, chip.Cell, x, y, board, size);
  }
}

}  // namespace golvin
