#pragma once
// One tile grid of a map (the lower or the upper layer), with the autotile brush that fits a tile
// to its neighbours and the random dungeon generator that rebuilds the layer.
#include <array>
#include <cstdint>
#include <vector>

#include "data/map_graphics.h"

namespace golvin {

class TVyrMap;
class TVyrMapTree;
class TVyrEvent;

// The generator's tiles T0-T17 (see TDungeonGenerator).
using TGeneratorTiles = std::array<uint16_t, 18>;

class TVyrMapLayer {
 public:
  explicit TVyrMapLayer(int16_t baseTile = 0, TVyrMap* map = nullptr);

  // 20 x 15, every cell BaseTile.
  void Reset();
  // Every cell := BaseTile.
  void Fill();
  // Cells inside both the old and the new size keep their tiles; new cells get BaseTile. A
  // negative size counts as 0.
  void Resize(int32_t w, int32_t h);
  // The tile at (x, y). On a wrapping axis the coordinate is folded into range first; a
  // coordinate still outside gives -1.
  int32_t GetTile(int32_t x, int32_t y) const;
  // Ignored outside the layer (no folding).
  void SetTile(int32_t x, int32_t y, uint16_t id);
  // Puts Brush at (x, y) and fits it and its eight neighbours.
  void PaintTile(int32_t x, int32_t y);
  // Fits id at (x, y) to its neighbours, recomputing the neighbour bits in mask and keeping the
  // others from id's present variant; nothing happens outside the layer.
  void ComputeAutotile(int32_t x, int32_t y, int32_t id, uint8_t mask);
  // The same after folding x and y into range on wrapping axes.
  void ComputeAutotileWrapped(int32_t x, int32_t y, int32_t id, uint8_t mask);

  // Replaces the layer with a random layout (mode 1 the upper layer's objects, mode 0 the lower
  // layer's walls and floors) that connects the events, the party (partyX < 0: none) and the
  // vehicles' start positions on this map. Needs Map for the generator settings; mapTree may be
  // null (no vehicles).
  void GenerateDungeon(int32_t mode, int32_t type, int32_t partyX, int32_t partyY,
                       const TVyrEvent& events, const TVyrMapTree* mapTree,
                       const TGeneratorTiles& tiles);

  int32_t Width = 0;
  int32_t Height = 0;
  bool WrapX = false;
  bool WrapY = false;
  // Width x Height ids, row by row (x + y * Width).
  std::vector<uint16_t> Tiles;
  int16_t BaseTile = 0;
  uint16_t Brush = 0;
  TVyrMap* Map = nullptr;  // the owner, not owned

 private:
  bool Inside(int32_t x, int32_t y) const { return x >= 0 && x < Width && y >= 0 && y < Height; }
  void Fold(int32_t& x, int32_t& y) const;
  TJoinedAutotiles Joined() const;
  void Fit(int32_t x, int32_t y, int32_t id, uint8_t mask, const TJoinedAutotiles& joined);
};

}  // namespace golvin
