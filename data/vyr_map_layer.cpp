#include "data/vyr_map_layer.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "data/tile_id.h"

namespace golvin {

namespace {

// A 500 x 500 layer is a quarter of a million cells: fill them with block copies of a filled
// start, not one cell at a time.
void FillCells(uint16_t* cells, size_t count, uint16_t value) {
  if (static_cast<uint8_t>(value) == static_cast<uint8_t>(value >> 8)) {
    std::memset(cells, static_cast<uint8_t>(value), count * sizeof(uint16_t));
    return;
  }
  const size_t start = std::min<size_t>(count, 64);
  for (size_t i = 0; i < start; ++i) cells[i] = value;
  for (size_t done = start; done < count;) {
    const size_t step = std::min(done, count - done);
    std::memcpy(cells + done, cells, step * sizeof(uint16_t));
    done += step;
  }
}

// Grows the cells to count, the new ones the base tile.
void GrowCells(std::vector<uint16_t>& tiles, size_t count, uint16_t value) {
  const size_t old = tiles.size();
  if (count <= old) return;
  tiles.resize(count);  // zeroes them already
  if (value != 0) FillCells(tiles.data() + old, count - old, value);
}

}  // namespace

TVyrMapLayer::TVyrMapLayer(int16_t baseTile, TVyrMap* map) : BaseTile(baseTile), Map(map) {
  Reset();
}

void TVyrMapLayer::Reset() {
  Resize(20, 15);
  Fill();
}

void TVyrMapLayer::Fill() { FillCells(Tiles.data(), Tiles.size(), static_cast<uint16_t>(BaseTile)); }

void TVyrMapLayer::Resize(int32_t w, int32_t h) {
  if (w < 0) w = 0;
  if (h < 0) h = 0;
  if (w == Width && h == Height && Tiles.size() == static_cast<size_t>(w) * h) return;
  // In place, so that a layer cleared to its small size and read at its large one again keeps its
  // storage: rows move up before the cells shrink, or down after they grow.
  const auto base = static_cast<uint16_t>(BaseTile);
  const size_t oldW = Tiles.size() == static_cast<size_t>(Width) * static_cast<size_t>(Height) ? Width : 0;
  const size_t keepW = std::min<size_t>(w, oldW);
  const size_t keepH = oldW ? std::min<int32_t>(h, Height) : 0;
  const size_t newW = static_cast<size_t>(w);
  const size_t oldSize = Tiles.size();  // cells beyond it come out of resize as the base tile
  if (newW <= oldW) {
    for (size_t y = 1; y < keepH; ++y)
      std::copy_n(Tiles.begin() + y * oldW, keepW, Tiles.begin() + y * newW);
    if (newW * static_cast<size_t>(h) > Tiles.size()) GrowCells(Tiles, newW * static_cast<size_t>(h), base);
    else Tiles.resize(newW * static_cast<size_t>(h));
  } else {
    GrowCells(Tiles, newW * static_cast<size_t>(h), base);
    for (size_t y = keepH; y-- > 1;) {
      std::copy_backward(Tiles.begin() + y * oldW, Tiles.begin() + y * oldW + keepW,
                         Tiles.begin() + y * newW + keepW);
    }
    Tiles.resize(newW * static_cast<size_t>(h));
  }
  // What lies beyond the kept part of each row, and below the kept rows, is the base tile.
  for (size_t y = 0; y < keepH; ++y)
    FillCells(Tiles.data() + y * newW + keepW, newW - keepW, base);
  const size_t end = std::min(oldSize, Tiles.size());
  if (keepH * newW < end) FillCells(Tiles.data() + keepH * newW, end - keepH * newW, base);
  Width = w;
  Height = h;
}

// A modulo, not repeated steps, so a far coordinate costs nothing and a zero size cannot loop.
void TVyrMapLayer::Fold(int32_t& x, int32_t& y) const {
  if (WrapX && Width > 0) x = static_cast<int32_t>(((static_cast<int64_t>(x) % Width) + Width) % Width);
  if (WrapY && Height > 0) y = static_cast<int32_t>(((static_cast<int64_t>(y) % Height) + Height) % Height);
}

int32_t TVyrMapLayer::GetTile(int32_t x, int32_t y) const {
  if (!Inside(x, y)) {
    Fold(x, y);
    if (!Inside(x, y)) return -1;
  }
  return Tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * Width];
}

void TVyrMapLayer::SetTile(int32_t x, int32_t y, uint16_t id) {
  if (Inside(x, y)) Tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * Width] = id;
}

TJoinedAutotiles TVyrMapLayer::Joined() const {
  return Map ? MapGraphicsLoader().JoinedAutotiles(*Map) : DefaultJoinedAutotiles();
}

void TVyrMapLayer::ComputeAutotile(int32_t x, int32_t y, int32_t id, uint8_t mask) {
  Fit(x, y, id, mask, Joined());
}

void TVyrMapLayer::ComputeAutotileWrapped(int32_t x, int32_t y, int32_t id, uint8_t mask) {
  Fold(x, y);
  Fit(x, y, id, mask, Joined());
}

namespace {

// The eight neighbours in bit order: top-left 1, top-right 2, bottom-right 4, bottom-left 8,
// left 16, top 32, right 64, bottom 128.
constexpr int kNeighbourDX[8] = {-1, 1, 1, -1, -1, 0, 1, 0};
constexpr int kNeighbourDY[8] = {-1, -1, 1, 1, 0, -1, 0, 1};
enum { kTL, kTR, kBR, kBL, kL, kT, kR, kB };

}  // namespace

void TVyrMapLayer::Fit(int32_t x, int32_t y, int32_t id, uint8_t mask,
                       const TJoinedAutotiles& joined) {
  if (!Inside(x, y) || id < 0) return;
  if (id < 5000 && id % 50 == 49) id -= 49;
  const int32_t k = ChipIndexOfTileID(id);
  const uint8_t old = id < 5000 ? AutotileVariantBits[id % 50] : 0;

  int32_t around[8];
  if (x > 0 && y > 0 && x < Width - 1 && y < Height - 1) {
    // Away from the edges no neighbour needs folding.
    const uint16_t* c = &Tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * Width];
    const ptrdiff_t w = Width;
    around[kTL] = c[-w - 1];
    around[kTR] = c[-w + 1];
    around[kBR] = c[w + 1];
    around[kBL] = c[w - 1];
    around[kL] = c[-1];
    around[kT] = c[-w];
    around[kR] = c[1];
    around[kB] = c[w];
  } else {
    for (int i = 0; i < 8; ++i) around[i] = GetTile(x + kNeighbourDX[i], y + kNeighbourDY[i]);
  }

  int32_t kinds[8];  // chip index of each neighbour, -1 outside
  uint8_t differ = 0;
  for (int i = 0; i < 8; ++i) {
    const int32_t g = kinds[i] = ChipIndexOfTileID(around[i]);
    if (g < 0 || g == k) continue;
    if (g < 18 && joined[g] == k) continue;
    if (k < 6 && g < 6) continue;
    differ |= static_cast<uint8_t>(1u << i);
  }
  const uint8_t bits = static_cast<uint8_t>((differ & mask) | (old & ~mask));

  int32_t result = TileIDOfChipIndex(k);
  if (result < 5000) result += AutotileVariantOfBits[bits];

  if (k < 3) {
    bool count[8];
    if (k == 2) {
      // Deep water takes edges where it meets water A or B (a neighbour outside is neither).
      for (int i = 0; i < 8; ++i) count[i] = kinds[i] >= 0 && kinds[i] < 2;
    } else {
      for (int i = kL; i <= kB; ++i) count[i] = kinds[i] == 2;
      for (int i = kTL; i <= kBL; ++i) count[i] = (bits & (1u << i)) == 0;
    }
    int32_t e = 0;
    if (count[kTL] && count[kT] && count[kL]) e |= 1;
    if (count[kTR] && count[kT] && count[kR]) e |= 2;
    if (count[kBL] && count[kB] && count[kL]) e |= 4;
    if (count[kBR] && count[kB] && count[kR]) e |= 8;
    result += e * 50;
  }

  uint16_t& cell = Tiles[static_cast<size_t>(x) + static_cast<size_t>(y) * Width];
  if (result != cell) cell = static_cast<uint16_t>(result);
}

void TVyrMapLayer::PaintTile(int32_t x, int32_t y) {
  const TJoinedAutotiles joined = Joined();
  int32_t cx = x, cy = y;
  Fold(cx, cy);
  Fit(cx, cy, Brush, 255, joined);
  // Each neighbour recomputes only the bits that face the painted cell.
  struct TStep { int dx, dy; uint8_t mask; };
  static constexpr TStep kSteps[8] = {{-1, -1, 4},  {0, -1, 140}, {1, -1, 8}, {-1, 0, 70},
                                      {1, 0, 25},   {-1, 1, 2},   {0, 1, 35}, {1, 1, 1}};
  for (const TStep& s : kSteps) {
    int32_t nx = x + s.dx, ny = y + s.dy;
    const int32_t tile = GetTile(nx, ny);
    if (tile < 0) continue;
    Fold(nx, ny);
    Fit(nx, ny, tile, s.mask, joined);
  }
}

}  // namespace golvin
