#pragma once
// Tile ids, shared by both layers of a map, the chip set graphic, passability and the dungeon
// generator:
//   0-2999     water, kinds 0-2 by thousands; (id mod 1000) div 50 holds four deep-water edge bits
//   3000-3149  three animated tiles, 50 ids each
//   4000-4599  twelve autotiles, 50 ids each
//   5000-5143  plain lower chips
//   10000-     upper chips
// Below 5000, id mod 50 is the autotile variant.
#include <array>
#include <cstdint>

namespace golvin {

constexpr int32_t kUpperTileBase = 10000;

// The chip index of a tile id: 0-2 water, 3-5 animated, 6-17 autotiles, 18-161 plain lower chips
// (an upper id gives 5018 and more); -1 for a negative id.
constexpr int32_t ChipIndexOfTileID(int32_t id) {
  if (id < 0) return -1;
  if (id < 3000) return id / 1000;
  if (id < 4000) return (id - 3000) / 50 + 3;
  if (id < 5000) return (id - 4000) / 50 + 6;
  return id - 4982;
}

// The first tile id of a chip index.
constexpr int32_t TileIDOfChipIndex(int32_t index) {
  if (index < 3) return index * 1000;
  if (index < 6) return index * 50 + 2850;
  if (index < 18) return index * 50 + 3700;
  return index + 4982;
}

// Neighbour bits around a cell: a set bit says the neighbour is of another kind.
enum NeighbourBit : uint8_t {
  kTopLeft = 1,
  kTopRight = 2,
  kBottomRight = 4,
  kBottomLeft = 8,
  kLeft = 16,
  kTop = 32,
  kRight = 64,
  kBottom = 128,
};

// The neighbour pattern that each autotile variant 0-49 stands for. 0-46 are the 47 completed
// patterns (a differing side always has both of its corners set); 47-49 are unused.
inline constexpr std::array<uint8_t, 50> AutotileVariantBits = {
    0,   1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,  13,  14,  15,  25,
    27,  29,  31,  35,  39,  43,  47,  70,  78,  71,  79,  140, 141, 142, 143, 95,  175,
    59,  63,  103, 111, 206, 207, 157, 159, 127, 191, 223, 239, 255, 0,   0,   0};

// A pattern with both corners of every differing side set.
constexpr uint8_t CompleteNeighbourBits(uint8_t bits) {
  uint32_t b = bits;
  if (b & kLeft) b |= kTopLeft | kBottomLeft;
  if (b & kTop) b |= kTopLeft | kTopRight;
  if (b & kRight) b |= kTopRight | kBottomRight;
  if (b & kBottom) b |= kBottomLeft | kBottomRight;
  return static_cast<uint8_t>(b);
}

namespace tile_detail {
constexpr std::array<uint8_t, 256> MakeVariantOfBits() {
  std::array<uint8_t, 256> table{};
  for (int bits = 0; bits < 256; ++bits) {
    const uint8_t completed = CompleteNeighbourBits(static_cast<uint8_t>(bits));
    for (int v = 0; v < 47; ++v)
      if (AutotileVariantBits[v] == completed) table[bits] = static_cast<uint8_t>(v);
  }
  return table;
}
}  // namespace tile_detail

// The variant (0-46) that fits each neighbour pattern 0-255.
inline constexpr std::array<uint8_t, 256> AutotileVariantOfBits = tile_detail::MakeVariantOfBits();

}  // namespace golvin
