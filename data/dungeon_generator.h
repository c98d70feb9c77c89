#pragma once
// The random dungeon generator behind TVyrMapLayer::GenerateDungeon: one run over one layer with
// its own scratch grids, drawing from the program's one random generator in a fixed order, so a
// seed repeats a layout exactly.
#include <cstdint>
#include <vector>

#include "data/vyr_map_layer.h"

namespace golvin {

class TVyrMap;
class TVyrMapTree;
class TVyrEvent;

class TDungeonGenerator {
 public:
  TDungeonGenerator(TVyrMapLayer& layer, const TVyrMap& map, const TGeneratorTiles& tiles);
  // mode 1: the upper layer's objects; mode 0: the lower layer's walls and floors.
  void Run(int32_t mode, int32_t type, int32_t partyX, int32_t partyY, const TVyrEvent& events,
           const TVyrMapTree* mapTree);

 private:
  struct TPoint {
    int32_t X = 0;
    int32_t Y = 0;
  };
  static constexpr int32_t kNoPassage = -1;

  void PlacePoints(int32_t partyX, int32_t partyY, const TVyrEvent& events, const TVyrMapTree* mapTree);
  void PlaceObjects();
  void DigLower(int32_t type);
  void Finish();

  bool Inside(int32_t x, int32_t y) const { return x >= 0 && x < W && y >= 0 && y < H; }
  size_t At(int32_t x, int32_t y) const { return static_cast<size_t>(x) + static_cast<size_t>(y) * W; }
  uint16_t Floor(int32_t x, int32_t y) const { return Inside(x, y) ? FloorGrid[At(x, y)] : 0; }
  void SetCellIfInside(int32_t x, int32_t y, uint16_t value) {
    if (Inside(x, y)) FloorGrid[At(x, y)] = value;
  }
  void SetRing(uint16_t value);
  void Paint(int32_t x, int32_t y, uint16_t brush) {
    Layer.Brush = brush;
    Layer.PaintTile(x, y);
  }

  void DigPassages();
  TPoint DigPassageA(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t value);
  TPoint DigPassageB(int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint16_t value);
  void DigColumn(int32_t x, int32_t y1, int32_t y2, uint16_t value);
  void DigRoomPassage(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t number);
  void VisitRoomPassage(int32_t x, int32_t y, int32_t number);
  void DigRoom(int32_t x, int32_t y, int32_t number);
  bool DigRowUntilBlocked(int32_t x1, int32_t x2, int32_t y, uint16_t value);
  bool DigColumnUntilBlocked(int32_t x, int32_t y1, int32_t y2, uint16_t value);
  void MazeWalk(int32_t x, int32_t y, int32_t sx, int32_t sy, int32_t d0, uint16_t value);

  TVyrMapLayer& Layer;
  const TVyrMap& Map;
  TGeneratorTiles T;
  int32_t W;
  int32_t H;
  int32_t Tall = 1;
  std::vector<uint16_t> FloorGrid;    // 0 wall, otherwise the floor tile
  std::vector<int32_t> PassageGrid;   // kNoPassage, otherwise the passage number 30000 + k
  std::vector<TPoint> Points;
};

}  // namespace golvin
