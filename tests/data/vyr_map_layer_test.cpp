// Tile ids, the layer's grid operations and the autotile brush.
#include <gtest/gtest.h>

#include <vector>

#include "data/map_graphics.h"
#include "data/tile_id.h"
#include "data/vyr_map.h"
#include "data/vyr_map_layer.h"

namespace golvin {
namespace {

TEST(TileId, ChipIndexAndFirstIdsOfEveryRange) {
  struct {
    int32_t Id;
    int32_t Chip;
  } cases[] = {{-1, -1}, {0, 0},     {999, 0},   {1000, 1},   {2999, 2},   {3000, 3},
               {3049, 3}, {3050, 4}, {3149, 5},  {4000, 6},   {4599, 17},  {4600, 18},
               {4999, 25}, {5000, 18}, {5143, 161}, {10000, 5018}};
  for (const auto& c : cases) EXPECT_EQ(ChipIndexOfTileID(c.Id), c.Chip) << c.Id;
  struct {
    int32_t Chip;
    int32_t Id;
  } firsts[] = {{0, 0}, {2, 2000}, {3, 3000}, {5, 3100}, {6, 4000}, {17, 4550}, {18, 5000}, {161, 5143}};
  for (const auto& c : firsts) EXPECT_EQ(TileIDOfChipIndex(c.Chip), c.Id) << c.Chip;
  // Exact both ways for every plain lower and upper id.
  for (int32_t id = 5000; id < 10144; ++id) ASSERT_EQ(TileIDOfChipIndex(ChipIndexOfTileID(id)), id);
}

// The two variant tables must describe the same 47 shapes.
TEST(AutotileBrush, VariantTablesAgreeOnAll256Patterns) {
  int seen[47] = {};
  for (int v = 0; v < 47; ++v) {
    const uint8_t bits = AutotileVariantBits[v];
    EXPECT_EQ(CompleteNeighbourBits(bits), bits) << "variant " << v << " is not a completed pattern";
    EXPECT_EQ(AutotileVariantOfBits[bits], v);
  }
  for (int bits = 0; bits < 256; ++bits) {
    const uint8_t v = AutotileVariantOfBits[bits];
    ASSERT_LT(v, 47) << bits;
    EXPECT_EQ(AutotileVariantBits[v], CompleteNeighbourBits(static_cast<uint8_t>(bits))) << bits;
    ++seen[v];
  }
  for (int v = 0; v < 47; ++v) EXPECT_GT(seen[v], 0) << "variant " << v << " never chosen";
  for (int v = 47; v < 50; ++v) EXPECT_EQ(AutotileVariantBits[v], 0);
  // Patterns worked out by hand: a differing side takes both corners next to it.
  struct {
    uint8_t Bits, Variant;
  } byHand[] = {{0, 0},    {5, 5},    {16, 16},  {16 | 2, 17}, {32, 20},      {32 | 8, 22},
                {64, 24},  {64 | 1, 26}, {128, 28}, {128 | 3, 31}, {16 | 64, 32}, {32 | 128, 33},
                {16 | 32, 34}, {32 | 64, 36}, {64 | 128, 38}, {16 | 128, 40}, {255 - 128, 42},
                {255 - 64, 43}, {255 - 32, 44}, {255 - 16, 45}, {255, 46}, {240, 46}};
  for (const auto& c : byHand) EXPECT_EQ(AutotileVariantOfBits[c.Bits], c.Variant) << int{c.Bits};
}

TEST(MapLayer, ResizeKeepsCommonCellsAndFillsNewOnesWithTheBaseTile) {
  TVyrMapLayer layer(10000);
  layer.Resize(3, 2);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) layer.SetTile(x, y, static_cast<uint16_t>(5000 + x + 10 * y));
  layer.Resize(2, 3);
  EXPECT_EQ(layer.Tiles, (std::vector<uint16_t>{5000, 5001, 5010, 5011, 10000, 10000}));
  layer.Resize(-4, 2);
  EXPECT_EQ(layer.Width, 0);
  EXPECT_TRUE(layer.Tiles.empty());
  layer.Reset();
  EXPECT_EQ(layer.Width, 20);
  EXPECT_EQ(layer.Height, 15);
  EXPECT_EQ(layer.Tiles, std::vector<uint16_t>(300, 10000));
}

TEST(MapLayer, GetTileFoldsOnlyOnWrappingAxesAndSetTileNever) {
  TVyrMapLayer layer;
  layer.Resize(3, 2);
  for (int i = 0; i < 6; ++i) layer.Tiles[i] = static_cast<uint16_t>(5000 + i);
  struct {
    bool WrapX, WrapY;
    int32_t X, Y, Tile;
  } cases[] = {
      {false, false, 2, 1, 5005},  {false, false, 3, 0, -1},    {false, false, -1, 0, -1},
      {true, false, 3, 0, 5000},   {true, false, -1, 1, 5005},  {true, false, -3000001, 0, 5002},
      {true, false, 0, 2, -1},     {false, true, 1, -1, 5004},  {false, true, 1, 2000000001, 5004},
      {true, true, INT32_MIN, INT32_MAX, 5004},
  };
  for (const auto& c : cases) {
    layer.WrapX = c.WrapX;
    layer.WrapY = c.WrapY;
    EXPECT_EQ(layer.GetTile(c.X, c.Y), c.Tile) << c.X << "," << c.Y;
  }
  layer.SetTile(3, 0, 1);  // would fold to (0, 0)
  layer.SetTile(-1, -1, 1);
  EXPECT_EQ(layer.Tiles[0], 5000);
  // A wrapping layer of no size answers -1 at once.
  layer.Resize(0, 0);
  EXPECT_EQ(layer.GetTile(5, 5), -1);
}

struct TPaint {
  const char* Name;
  int32_t Width, Height;
  bool WrapX, WrapY;
  uint16_t Fill;
  std::vector<std::pair<int32_t, int32_t>> Strokes;  // Brush 4000 (autotile kind 6) at each
  std::vector<uint16_t> Expected;
};

// Grids worked out by hand from the neighbour rules.
TEST(AutotileBrush, PaintSequencesOnSmallLayers) {
  const TPaint cases[] = {
      // Against water every side and corner of the centre differs; each neighbour takes the
      // shape of its side facing the centre.
      {"centre of water", 3, 3, false, false, 0, {{1, 1}},
       {4, 28, 8, 24, 4046, 16, 2, 20, 1}},
      {"one cell, nothing around", 1, 1, false, false, 0, {{0, 0}}, {4000}},
      // The second stroke joins the first: the corner cell keeps only its bottom edge.
      {"two in a row at the top", 3, 2, false, false, 5000, {{0, 0}, {1, 0}},
       {4028, 4038, 5000, 5000, 5000, 5000}},
      {"left end, no wrap", 4, 1, false, false, 5000, {{0, 0}}, {4024, 5000, 5000, 5000}},
      {"left end, wraps", 4, 1, true, false, 5000, {{0, 0}}, {4032, 5000, 5000, 5000}},
      {"both ends meet across the seam", 4, 1, true, false, 5000, {{0, 0}, {3, 0}},
       {4024, 5000, 5000, 4016}},
      {"two in a row, wraps", 4, 1, true, false, 5000, {{0, 0}, {1, 0}},
       {4016, 4024, 5000, 5000}},
      {"far coordinate folds", 4, 1, true, false, 5000, {{8, 0}}, {4032, 5000, 5000, 5000}},
      {"outside a plain layer does nothing", 4, 1, false, false, 5000, {{-1, 0}, {4, 0}},
       {5000, 5000, 5000, 5000}},
  };
  for (const TPaint& c : cases) {
    SCOPED_TRACE(c.Name);
    TVyrMapLayer layer;
    layer.Resize(c.Width, c.Height);
    std::fill(layer.Tiles.begin(), layer.Tiles.end(), c.Fill);
    layer.WrapX = c.WrapX;
    layer.WrapY = c.WrapY;
    layer.Brush = 4000;
    for (const auto& [x, y] : c.Strokes) layer.PaintTile(x, y);
    EXPECT_EQ(layer.Tiles, c.Expected);
  }
}

TEST(AutotileBrush, WaterTakesDeepWaterEdges) {
  // Centre id, the eight neighbours (TL, T, TR, L, R, BL, B, BR), expected centre.
  struct {
    const char* Name;
    int32_t Centre;
    uint16_t Around[8];
    int32_t Expected;
  } cases[] = {
      {"water A inside deep water", 0, {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}, 750},
      {"water B inside deep water", 1000, {2000, 2000, 2000, 2000, 2000, 2000, 2000, 2000}, 1750},
      {"deep water inside water A", 2000, {0, 0, 0, 0, 0, 0, 0, 0}, 2750},
      {"deep only above and left", 0, {0, 2000, 0, 2000, 0, 0, 0, 0}, 50},
      // A differing corner breaks the edge; grass (a plain chip) differs from water.
      {"top-left corner is grass", 0, {5000, 2000, 0, 2000, 0, 0, 0, 0}, 1},
      {"deep water meets water B below right", 2000, {2000, 2000, 2000, 2000, 1000, 2000, 1000, 1000},
       2400},
  };
  const int dx[8] = {-1, 0, 1, -1, 1, -1, 0, 1};
  const int dy[8] = {-1, -1, -1, 0, 0, 1, 1, 1};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TVyrMapLayer layer;
    layer.Resize(3, 3);
    for (int i = 0; i < 8; ++i) layer.SetTile(1 + dx[i], 1 + dy[i], c.Around[i]);
    layer.ComputeAutotile(1, 1, c.Centre, 255);
    EXPECT_EQ(layer.GetTile(1, 1), c.Expected);
  }
}

TEST(AutotileBrush, MaskKeepsTheBitsOfThePresentVariantAndNonAutotilesStay) {
  TVyrMapLayer layer;
  layer.Resize(3, 3);
  std::fill(layer.Tiles.begin(), layer.Tiles.end(), 5000);
  // Variant 46 (all differ), only the right side recomputed: it still differs, so nothing moves.
  layer.ComputeAutotile(1, 1, 4046, 64);
  EXPECT_EQ(layer.GetTile(1, 1), 4046);
  // Variant 49 counts as 0; with mask 0 nothing is recomputed.
  layer.ComputeAutotile(1, 1, 4049, 0);
  EXPECT_EQ(layer.GetTile(1, 1), 4000);
  // Ids 4600-4999 are not autotiles: they come out as the plain chip of their index.
  layer.ComputeAutotile(1, 1, 4650, 255);
  EXPECT_EQ(layer.GetTile(1, 1), 5001);
  layer.ComputeAutotile(1, 1, 10007, 255);
  EXPECT_EQ(layer.GetTile(1, 1), 10007);
}

class TJoiningLoader : public TMapGraphicsLoader {
 public:
  TJoinedAutotiles JoinedAutotiles(const TVyrMap&) const override {
    TJoinedAutotiles joined = DefaultJoinedAutotiles();
    joined[7] = 6;  // autotile kind 7 runs into kind 6
    return joined;
  }
};

TEST(AutotileBrush, AutotilesThatThePictureJoinsDoNotDiffer) {
  TVyrMap map;
  TVyrMapLayer& layer = map.Lower;
  layer.Resize(2, 1);
  layer.Tiles = {5000, 4050};
  layer.Brush = 4000;
  layer.PaintTile(0, 0);
  EXPECT_EQ(layer.GetTile(0, 0), 4024) << "without a picture, kind 7 differs from kind 6";

  TJoiningLoader loader;
  SetMapGraphicsLoader(&loader);
  layer.Tiles = {5000, 4050};
  layer.PaintTile(0, 0);
  SetMapGraphicsLoader(nullptr);
  EXPECT_EQ(layer.GetTile(0, 0), 4000);
  // Kind 6 does not join kind 7 in return: the neighbour's left side still differs.
  EXPECT_EQ(layer.GetTile(1, 0), 4066);
}

}  // namespace
}  // namespace golvin
