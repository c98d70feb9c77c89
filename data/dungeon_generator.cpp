#include "data/dungeon_generator.h"

#include <algorithm>
#include <utility>

#include "data/tile_id.h"
#include "data/vyr_event.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "platform/random.h"

// Choices where the rules leave room, all fixed here so that a seed gives one layout:
// - Every coordinate taken from outside the generator (events, the party, the vehicles' start
//   positions) is first clamped into the map; only then do events move off the edge (0 -> 1,
//   W-1 -> W-2). A point outside the map would otherwise make passages of any length (one random
//   draw per cell) and writes outside the grids.
// - DigPassageA: every draw of 15 on the row makes that cell the handed-back point; the last one
//   wins.
// - DigRoomPassage: a room dug where the passage meets another passage gets the number of the
//   passage being dug.
// - Passage numbers are kept apart from the "no passage" mark whatever the number of points.
// - The scans that draw per cell (floor variants) and that paint go rows top to bottom, columns
//   left to right.
// - MazeWalk: "above 3 becomes the start direction" is applied first, then "the way back turns
//   right" to the result. A walk takes at most as many steps as the map has cells (only a floor
//   tile of 0, which digs nothing, gets near that).
// - DigRowUntilBlocked / DigColumnUntilBlocked count a cell outside the map as blocked.

namespace golvin {

void TVyrMapLayer::GenerateDungeon(int32_t mode, int32_t type, int32_t partyX, int32_t partyY,
                                   const TVyrEvent& events, const TVyrMapTree* mapTree,
                                   const TGeneratorTiles& tiles) {
  if (!Map || Width <= 0 || Height <= 0) return;
  TDungeonGenerator generator(*this, *Map, tiles);
  generator.Run(mode, type, partyX, partyY, events, mapTree);
}

TDungeonGenerator::TDungeonGenerator(TVyrMapLayer& layer, const TVyrMap& map,
                                     const TGeneratorTiles& tiles)
    : Layer(layer), Map(map), T(tiles), W(layer.Width), H(layer.Height) {}

void TDungeonGenerator::Run(int32_t mode, int32_t type, int32_t partyX, int32_t partyY,
                            const TVyrEvent& events, const TVyrMapTree* mapTree) {
  Tall = Map.TallWalls ? 2 : 1;
  if (!Map.FloorVariantA) T[4] = T[3];
  if (!Map.FloorVariantB) T[5] = T[3];
  PlacePoints(partyX, partyY, events, mapTree);
  FloorGrid.assign(static_cast<size_t>(W) * H, 0);
  PassageGrid.assign(static_cast<size_t>(W) * H, kNoPassage);

  if (mode == 1) {
    Layer.Fill();
    if (type == 3) PlaceObjects();
    return;
  }
  std::fill(Layer.Tiles.begin(), Layer.Tiles.end(), T[0]);
  DigLower(type);
  Finish();
}

void TDungeonGenerator::PlacePoints(int32_t partyX, int32_t partyY, const TVyrEvent& events,
                                    const TVyrMapTree* mapTree) {
  auto clampX = [&](int32_t x) { return std::clamp(x, 0, W - 1); };
  auto clampY = [&](int32_t y) { return std::clamp(y, 0, H - 1); };
  const int32_t e = events.Count();
  const int32_t n = e + (W + H) / 100 + 5;
  Points.assign(static_cast<size_t>(n), TPoint{});
  for (int32_t i = 0; i < e; ++i) {
    const TVyrEventItem& event = *events.GetItem(i);
    int32_t x = clampX(event.X);
    int32_t y = clampY(event.Y);
    if (x == 0) x = 1;
    else if (x == W - 1) x = W - 2;
    if (y == 0) y = 1;
    else if (y == H - 1) y = H - 2;
    Points[i] = {x, y};
  }
  for (int32_t i = e; i < n; ++i) {
    const int32_t x = Random(W - 2) + 1;
    const int32_t y = Random(H - 3) + 2;
    Points[i] = {x, y};
  }
  if (mapTree) {
    const TVyrMapStartPosition& start = *mapTree->StartPosition;
    for (int j = 1; j <= 3; ++j)
      if (start.MapID(j) != 0 && start.MapID(j) == Map.ID)
        Points[e + j] = {clampX(start.X(j)), clampY(start.Y(j))};
  }
  if (partyX >= 0) Points[e] = {clampX(partyX), clampY(partyY)};
  for (int32_t i = 0; i < n; ++i) std::swap(Points[i], Points[Random(n)]);
}

void TDungeonGenerator::PlaceObjects() {
  for (const TPoint& p : Points) SetCellIfInside(p.X, p.Y, 1);
  auto taken = [&](int32_t x, int32_t y) { return Floor(x, y) != 0; };
  auto place = [&](int32_t x, int32_t y, int first) {
    const int32_t cells[4][2] = {{x, y}, {x + 1, y}, {x, y + 1}, {x + 1, y + 1}};
    for (int c = 0; c < 4; ++c) {
      Layer.SetTile(cells[c][0], cells[c][1], T[first + c]);
      SetCellIfInside(cells[c][0], cells[c][1], T[first + c]);
    }
  };
  // An object fits when its top-left cell is free and each other cell is free or gets no tile
  // (10000). A and C judge the other cells by the tiles from T6 and T14 on (one cell off, as the
  // layout has always done), B by its own T11-T13.
  auto fits = [&](int32_t x, int32_t y, int check) {
    return !taken(x, y) && !(T[check] != kUpperTileBase && taken(x + 1, y)) &&
           !(T[check + 1] != kUpperTileBase && taken(x, y + 1)) &&
           !(T[check + 2] != kUpperTileBase && taken(x + 1, y + 1));
  };
  for (int32_t y = Tall; y <= H - 3; ++y) {
    for (int32_t x = 1; x <= W - 3; ++x) {
      // The draw comes first and happens whether or not the object fits.
      if (Random(32) == 0 && fits(x, y, 6)) place(x, y, 6);
      if (Map.ObjectsB && Random(64) == 0 && fits(x, y, 11)) place(x, y, 10);
      if (Map.ObjectsC && Random(128) == 0 && fits(x, y, 14)) place(x, y, 14);
    }
  }
}

void TDungeonGenerator::SetRing(uint16_t value) {
  for (int32_t x = 0; x < W; ++x) {
    SetCellIfInside(x, 0, value);
    SetCellIfInside(x, H - 1, value);
  }
  for (int32_t y = 0; y < H; ++y) {
    SetCellIfInside(0, y, value);
    SetCellIfInside(W - 1, y, value);
  }
}

void TDungeonGenerator::DigLower(int32_t type) {
  const int32_t n = static_cast<int32_t>(Points.size());
  switch (type) {
    case 0:
      DigPassages();
      break;
    case 1:
      for (int32_t i = 0; i + 1 < n; ++i)
        DigRoomPassage(Points[i].X, Points[i].Y, Points[i + 1].X, Points[i + 1].Y, 30000 + i);
      for (int32_t i = 0; i < n; ++i) DigRoom(Points[i].X, Points[i].Y, 30000 + i);
      for (size_t c = 0; c < FloorGrid.size(); ++c)
        if (PassageGrid[c] != kNoPassage) FloorGrid[c] = T[3];
      break;
    case 2: {
      SetRing(T[3]);
      const int32_t sx = 4;
      const int32_t sy = Map.WidePassages >= 1 ? (Map.TallWalls ? 6 : 5) : (Map.TallWalls ? 8 : 6);
      for (int32_t y = 1; y < H - 1; y += sy) {
        MazeWalk(1, y, sx, sy, 1, T[3]);
        MazeWalk(((W - 2) / sx) * sx + 1, y, sx, sy, 3, T[3]);
      }
      for (int32_t x = 1; x < W - 1; x += sx) {
        MazeWalk(x, 1, sx, sy, 2, T[3]);
        // The start row is measured in steps of sx, as the layout has always done.
        MazeWalk(x, ((H - 2) / sx) * sx + 1, sx, sy, 0, T[3]);
      }
      DigPassages();
      SetRing(0);
      break;
    }
    case 3:
      for (int32_t y = Tall; y < H; ++y)
        for (int32_t x = 1; x < W; ++x) FloorGrid[At(x, y)] = T[3];
      break;
    default:
      break;
  }
}

void TDungeonGenerator::Finish() {
  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x) Paint(x, y, T[0]);

  if (Map.WidePassages > 0) {
    // In place, left to right and top to bottom: each cell reads a neighbour not yet changed.
    for (int32_t y = 1; y < H; ++y)
      for (int32_t x = 1; x < W - 1; ++x)
        if (const uint16_t v = FloorGrid[At(x + 1, y)]; v != 0) FloorGrid[At(x, y)] = v;
    for (int32_t y = 1; y < H - 1; ++y)
      for (int32_t x = 1; x < W; ++x)
        if (const uint16_t v = FloorGrid[At(x, y + 1)]; v != 0) FloorGrid[At(x, y)] = v;
  }

  for (const TPoint& p : Points)
    for (int32_t dy = -1; dy <= 1; ++dy)
      for (int32_t dx = -1; dx <= 1; ++dx)
        if (dx != 0 || dy != 0) SetCellIfInside(p.X + dx, p.Y + dy, T[3]);
  if (Map.WalledBorder) SetRing(0);
  for (const TPoint& p : Points) SetCellIfInside(p.X, p.Y, T[3]);

  for (uint16_t& cell : FloorGrid) {
    if (cell != T[3]) continue;
    const int32_t r = Random(16);
    if (r >= 1 && r <= 3) cell = T[4];
    else if (r == 4) cell = T[5];
  }

  for (int32_t y = 0; y < H; ++y)
    for (int32_t x = 0; x < W; ++x)
      if (const uint16_t v = FloorGrid[At(x, y)]; v != 0) Paint(x, y, v);

  for (int32_t y = 1; y < H; ++y) {
    for (int32_t x = 0; x < W; ++x) {
      if (FloorGrid[At(x, y)] == 0) continue;
      uint16_t face = 0;
      uint16_t second = 0;
      const bool wall1 = FloorGrid[At(x, y - 1)] == 0;
      const bool has2 = y >= 2;
      if (wall1) face = has2 && FloorGrid[At(x, y - 2)] != 0 ? T[3] : T[1];
      if (Map.TallWalls && wall1 && has2 && FloorGrid[At(x, y - 2)] == 0) {
        if (y >= 3 && FloorGrid[At(x, y - 3)] != 0) {
          second = T[3];
          face = T[3];
        } else {
          second = T[2];
        }
      }
      if (face != 0) Paint(x, y - 1, face);
      if (second != 0) Paint(x, y - 2, second);
    }
  }
}

// ---- Digging ------------------------------------------------------------------------------------

void TDungeonGenerator::DigPassages() {
  TPoint s = Points[0];
  for (size_t i = 0; i + 1 < Points.size(); ++i) {
    const TPoint t = Points[i + 1];
    if (s.X == t.X || s.Y == t.Y || Random(2) == 0) s = DigPassageA(s.X, s.Y, t.X, t.Y, T[3]);
    else s = DigPassageB(s.X, s.Y, t.X, t.Y, T[3]);
  }
}

void TDungeonGenerator::DigColumn(int32_t x, int32_t y1, int32_t y2, uint16_t value) {
  for (int32_t y = std::min(y1, y2); y <= std::max(y1, y2); ++y) SetCellIfInside(x, y, value);
}

TDungeonGenerator::TPoint TDungeonGenerator::DigPassageA(int32_t x1, int32_t y1, int32_t x2,
                                                         int32_t y2, uint16_t value) {
  TPoint back{x2, y2};
  if (x1 < x2) {
    for (int32_t x = x1; x <= x2; ++x) {
      SetCellIfInside(x, y1, value);
      if (Random(16) == 15) back = {x, y1};
    }
    DigColumn(x2, y1, y2, value);
  } else {
    for (int32_t x = x2; x <= x1; ++x) {
      SetCellIfInside(x, y2, value);
      if (Random(16) == 15) back = {x, y2};
    }
    DigColumn(x1, y1, y2, value);
  }
  return back;
}

TDungeonGenerator::TPoint TDungeonGenerator::DigPassageB(int32_t x1, int32_t y1, int32_t x2,
                                                         int32_t y2, uint16_t value) {
  if (x1 < x2) {
    for (int32_t x = x2; x >= x1; --x) SetCellIfInside(x, y2, value);
    DigColumn(x1, y1, y2, value);
  } else {
    for (int32_t x = x1; x >= x2; --x) SetCellIfInside(x, y1, value);
    DigColumn(x2, y1, y2, value);
  }
  return {x2, y2};
}

void TDungeonGenerator::VisitRoomPassage(int32_t x, int32_t y, int32_t number) {
  if (!Inside(x, y)) return;
  const int32_t held = PassageGrid[At(x, y)];
  if (held != kNoPassage && held != number) DigRoom(x, y, number);
  PassageGrid[At(x, y)] = number;
}

void TDungeonGenerator::DigRoomPassage(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       int32_t number) {
  const int32_t stepX = x2 > x1 ? 1 : -1;
  for (int32_t x = x1; x != x2; x += stepX) VisitRoomPassage(x, y1, number);
  const int32_t stepY = y2 > y1 ? 1 : -1;
  for (int32_t y = y1; y != y2; y += stepY) VisitRoomPassage(x2, y, number);
}

void TDungeonGenerator::DigRoom(int32_t x, int32_t y, int32_t number) {
  const int64_t r1 = Random(2);
  const int64_t r2 = Random(2);
  const int64_t r3 = Random(2);
  const int64_t r4 = Random(2);
  const int64_t halfW = Map.RoomWidth / 2;
  const int64_t halfH = Map.RoomHeight / 2;
  const int64_t left = std::max<int64_t>(0, x - (r1 + halfW));
  const int64_t top = std::max<int64_t>(0, y - (r2 + halfH));
  const int64_t right = std::min<int64_t>(x + r3 + halfW, W - 1);
  const int64_t bottom = std::min<int64_t>(y + r4 + halfH, H - 1);
  for (int64_t cy = top; cy <= bottom; ++cy)
    for (int64_t cx = left; cx <= right; ++cx)
      PassageGrid[At(static_cast<int32_t>(cx), static_cast<int32_t>(cy))] = number;
}

bool TDungeonGenerator::DigRowUntilBlocked(int32_t x1, int32_t x2, int32_t y, uint16_t value) {
  const int32_t step = x2 > x1 ? 1 : -1;
  for (int32_t x = x1; x != x2; x += step) {
    if (!Inside(x, y) || FloorGrid[At(x, y)] != 0) return false;
    FloorGrid[At(x, y)] = value;
  }
  return true;
}

bool TDungeonGenerator::DigColumnUntilBlocked(int32_t x, int32_t y1, int32_t y2, uint16_t value) {
  const int32_t step = y2 > y1 ? 1 : -1;
  for (int32_t y = y1; y != y2; y += step) {
    if (!Inside(x, y) || FloorGrid[At(x, y)] != 0) return false;
    FloorGrid[At(x, y)] = value;
  }
  return true;
}

void TDungeonGenerator::MazeWalk(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t d0,
                                 uint16_t value) {
  int32_t back = (d0 + 2) % 4;
  const int64_t maxSteps = static_cast<int64_t>(W) * H;
  for (int64_t step = 0; step <= maxSteps; ++step) {
    int32_t r = Random(8);
    if (r > 3) r = d0;
    if (r == back) r = (r + 1) % 4;
    if (step == 0 && r != d0) return;
    back = (r + 2) % 4;
    bool dug = false;
    switch (r) {
      case 0: dug = DigColumnUntilBlocked(x, y, y - sy, value); y -= sy; break;
      case 1: dug = DigRowUntilBlocked(x, x + sx, y, value); x += sx; break;
      case 2: dug = DigColumnUntilBlocked(x, y, y + sy, value); y += sy; break;
      default: dug = DigRowUntilBlocked(x, x - sx, y, value); x -= sx; break;
    }
    if (!dug) return;
  }
}

}  // namespace golvin
