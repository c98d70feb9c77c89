/*
 * Ties the battle settings to their chunks and computes where battlers stand on the side-view
 * screen. Each placement call picks a grid from the terrain or formation, looks up a fraction by
 * group size and position, and scales it to pixels; the battle condition then chooses the side or
 * the table. The placement functions are static and use no settings of the record, only their
 * arguments and the terrain catalog.
 */
#include "data/vyr_battle.h"

#include <algorithm>
#include <cmath>

#include "data/vyr_ground.h"

namespace golvin {

TVyrBattle* DbBattle = nullptr;

namespace {

using C = TVyrBattleCMDItem;
constexpr TChunkDef kCommandChunks[] = {
    Str<&C::Name>(1),
    Int<&C::Kind>(2, 0),
};

using B = TVyrBattle;
constexpr TChunkDef kBattleChunks[] = {
    Int<&B::AutoPlacement>(2, 0),
    // One field under two ids: written under both, and the later one read wins.
    Int<&B::DefeatHandling>(4, 0),
    Int<&B::Kept6>(6, 0),
    Int<&B::Layout>(7, 0),
    Bool<&B::Kept9>(9, true),
    List<&B::Commands>(10),
    Int<&B::DefeatHandling>(15, 0),
    Int<&B::DefeatCommonEvent>(16, 1),
    Int<&B::SmallWindows>(20, 0),
    Bool<&B::TranslucentWindows>(24, false),
    Bool<&B::DefeatMoves>(25, false),
    Int<&B::DefeatMapID>(26, 1),
    Int<&B::DefeatX>(27, 0),
    Int<&B::DefeatY>(28, 0),
    Int<&B::DefeatFacing>(29, 0),
};

// Placement tables, [n - 1][i]; entries beyond n are never used by callers that keep i < n.
constexpr double kT[8][8] = {
    {0.5},
    {0, 1},
    {0, 0.5, 1},
    {0, 0.33, 0.66, 1},
    {0, 0.25, 0.5, 0.75, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};
// Differs from kT only for groups of two, four and five, where some or all battlers are paired or
// drawn towards the middle.
constexpr double kT2[8][8] = {
    {0.5},
    {0.5, 0.5},
    {0, 0.5, 1},
    {0, 0, 1, 1},
    {0, 0.33, 0.5, 0.66, 1},
    {0, 0, 0.5, 0.5, 1, 1},
    {0, 0.25, 0.33, 0.5, 0.66, 0.75, 1},
    {0, 0, 0.33, 0.33, 0.66, 0.66, 1, 1},
};
// Vertical fractions for monsters, not in rising order: of three, the first stands at the top, the
// second at the bottom and the third between them.
constexpr double kU[8][8] = {
    {0.5},
    {0, 1},
    {0, 1, 0.5},
    {0, 0.75, 0.25, 1},
    {0, 0.5, 1, 0.25, 0.75},
    {0, 0.4, 0.8, 0.2, 0.6, 1},
    {0, 0.33, 0.66, 1, 0.25, 0.5, 1},
    {0, 0.28, 0.56, 0.84, 0.14, 0.42, 0.7, 0.98},
};
// Extra horizontal shift in pixels that splits a monster group into columns; of three, the first
// two stand 48 further in than the last.
constexpr int32_t kM[8][8] = {
    {0},
    {24, 0},
    {48, 48, 0},
    {48, 48, 0, 0},
    {56, 56, 56, 8, 8},
    {56, 56, 56, 8, 8, 0},
    {64, 64, 64, 64, 16, 16, 16},
    {64, 64, 64, 64, 16, 16, 16, 16},
};
// Alternates sides: kS is positive for even positions, and kC has the opposite signs.
constexpr int32_t kS[8] = {1, -1, 1, -1, 1, -1, 1, -1};
constexpr int32_t kC[8] = {-1, 1, -1, 1, -1, 1, -1, 1};

// A group larger than the tables, or a position outside them, reads the nearest entry instead
// of memory beyond the tables.
int Row(int32_t n) { return std::clamp(n, 1, 8) - 1; }
int Col(int32_t i) { return std::clamp(i, 0, 7); }

// Top is in pixels; Width and Depth are in thousandths, Width of a pixel and Depth of a radian.
struct TGrid {
  double Width;
  double Top;
  double Depth;
};

// A terrain takes precedence over the formation. Without one, only formation 2 has its own grid,
// and any other value gets the last line's.
TGrid GridOf(int32_t f, int32_t t) {
  if (t >= 1) {
    if (!DbGrounds) RaiseMissingRecord(TextId::InvalidGround);
    const TVyrGroundItem& ground = DbGrounds->ItemByID(t);
    return {static_cast<double>(ground.GridWidth), static_cast<double>(ground.GridTop),
            static_cast<double>(ground.GridDepth)};
  }
  if (f == 2) return {24000, 132, 196};
  return {16000, 112, 392};
}

// Evaluated in doubles left to right, then truncated toward zero.
int32_t G(const TGrid& grid, double r) {
  // The fraction is inverted, so the topmost battler is shifted most: a width of 16000 gives 16 at
  // r = 0, 8 at 0.5 and 0 at 1.
  return static_cast<int32_t>(grid.Width / 1000.0 * (1.0 - r));
}
int32_t V(const TGrid& grid, double r) {
  // A depth of 392 gives sin(0.392) x 120 = 45.8, so r = 1 yields 45 and r = 0.5 yields 22.
  return static_cast<int32_t>(std::sin(grid.Depth / 1000.0) * 120.0 * r);
}

}  // namespace

const TChunkTable& TVyrBattleCMDItem::ChunkTable() const {
  static const TChunkTable table(kCommandChunks);
  return table;
}

const TChunkTable& TVyrBattle::ChunkTable() const {
  static const TChunkTable table(kBattleChunks);
  return table;
}

int32_t TVyrBattle::ActorPositionX(int32_t c, int32_t f, int32_t h, int32_t i, int32_t n,
                                   int32_t t) {
  const TGrid grid = GridOf(f, t);
  const int32_t g = G(grid, kT[Row(n)][Col(i)]);
  // On a screen 320 wide, actors normally stand on the right: a lone one with h = 24 and no
  // terrain or formation 2 has g = 8 and lands at 320 - 56 = 264. Condition 2 moves them left, 3
  // puts even positions right and odd ones left, and 4 gives actors of equal width one column,
  // whatever the grid.
  switch (c) {
    case 2: return g + 48 - h;
    case 3: return kS[Col(i)] >= 0 ? 320 - (h + 24 + g) : g + 24 + h;
    case 4: return 172 - h;
    default: return 320 - (h + 24 + g);
  }
}

int32_t TVyrBattle::ActorPositionY(int32_t c, int32_t f, int32_t i, int32_t n, int32_t t) {
  const TGrid grid = GridOf(f, t);
  // When surrounded, two actors stand on opposite sides, so kT2 can give both the same height,
  // 0.5.
  const double r = c == 3 ? kT2[Row(n)][Col(i)] : kT[Row(n)][Col(i)];
  return static_cast<int32_t>(grid.Top) + V(grid, r);
}

int32_t TVyrBattle::MonsterPositionX(int32_t c, int32_t f, int32_t h, int32_t i, int32_t n,
                                     int32_t t) {
  const TGrid grid = GridOf(f, t);
  const int32_t g = G(grid, kT[Row(n)][Col(i)]);
  const int32_t m = kM[Row(n)][Col(i)];
  // Monsters normally count from the left edge: the first of three with h = 20 and the default
  // grid lands at 16 + 48 + 20 = 84, and condition 2 mirrors that to 236. Condition 3 keeps them
  // near the middle, at 144 or 176, while 4 splits them between both sides and leaves out m.
  switch (c) {
    case 2: return 320 - (g + m + h);
    case 3: return 160 + 16 * kC[Col(i)];
    case 4: return kS[Col(i)] >= 0 ? 320 - (g + 16 + h) : g + 16 + h;
    default: return g + m + h;
  }
}

int32_t TVyrBattle::MonsterPositionY(int32_t c, int32_t f, int32_t i, int32_t n, int32_t t) {
  const TGrid grid = GridOf(f, t);
  // Without a terrain the pincer condition keeps the monsters' own table.
  const double r = t >= 1 && c == 4 ? kT2[Row(n)][Col(i)] : kU[Row(n)][Col(i)];
  // Three monsters on the default grid get 112, 157 and 134 from kU.
  return static_cast<int32_t>(grid.Top) + V(grid, r);
}

int32_t TVyrBattle::MonsterFacing(int32_t c, int32_t i) {
  if (c == 1 || c == 2 || c == 3) return 1;
  // Even positions give 1 and odd ones 0, the same split as the two sides in MonsterPositionX.
  if (c == 4) return (i + 1) % 2;
  return 0;
}

}  // namespace golvin
