/*
 * Ties chip sets to their chunks and answers terrain and passability questions about a tile. Each
 * query reduces the tile id to a chip index and reads one table, giving 0 when the index lies
 * outside it.
 */
#include "data/vyr_chip_set.h"

#include <algorithm>

namespace golvin {

TVyrChipSet* DbChipSets = nullptr;

namespace {

using T = TVyrChipSetItem;

// The three tables are left out on write while every entry from the first looked at holds the
// initial value; upper chip 0 is not looked at.
template <auto Table, int Initial, int First = 0>
bool TableInitial(const TCatalogBaseItem& record) {
  // The cast needs a record that really is a chip set. A single entry that differs, such as one
  // terrain of 2 among 1s, is enough to have the table written.
  const auto& t = static_cast<const T&>(record).*Table;
  return std::all_of(std::begin(t) + First, std::end(t), [](auto v) { return v == Initial; });
}

constexpr TChunkDef kChipSetChunks[] = {
    Str<&T::Name>(1, Empty::Omit),
    Str<&T::GraphicName>(2, Empty::Omit),
    Fixed<&T::Terrains>(3, 1).OmitWhen(TableInitial<&T::Terrains, 1>),
    Fixed<&T::LowerFlags>(4, 15).OmitWhen(TableInitial<&T::LowerFlags, 15>),
    Fixed<&T::UpperFlags>(5, 15).OmitWhen(TableInitial<&T::UpperFlags, 15, 1>),
    Int<&T::AnimationCycle>(11, 0),
    Int<&T::AnimationSpeed>(12, 0),
};

}  // namespace

const TChunkTable& TVyrChipSetItem::ChunkTable() const {
  static const TChunkTable table(kChipSetChunks);
  return table;
}

// Unlike ChipIndexOfTileID, upper chips count from 0 again: 4075 gives 7, 5000 gives 18, but 10003
// gives 3. Ids past the last upper chip are held at it.
int32_t TVyrChipSetItem::ChipIndexOfTile(int32_t tileID) {
  if (tileID < 3000) return tileID / 1000;
  if (tileID < 4000) return (tileID - 3000) / 50 + 3;
  if (tileID < 5000) return (tileID - 4000) / 50 + 6;
  if (tileID < 10000) return tileID - 4982;
  return std::clamp(tileID - 10000, 0, kUpperChips - 1);
}

// Lower and upper indices overlap, so callers pass a lower tile here; the index alone no longer
// tells the layer.
int32_t TVyrChipSetItem::TerrainOfTile(int32_t tileID) const {
  const int32_t chip = ChipIndexOfTile(tileID);
  return chip >= 0 && chip < kLowerChips ? Terrains[chip] : 0;
}

uint8_t TVyrChipSetItem::LowerFlagsOfTile(int32_t tileID) const {
  const int32_t chip = ChipIndexOfTile(tileID);
  return chip >= 0 && chip < kLowerChips ? LowerFlags[chip] : 0;
}

// Meant for upper tiles, for the same reason: 10003 and the animated lower tile 3000 both read
// entry 3.
uint8_t TVyrChipSetItem::UpperFlagsOfTile(int32_t tileID) const {
  const int32_t chip = ChipIndexOfTile(tileID);
  return chip >= 0 && chip < kUpperChips ? UpperFlags[chip] : 0;
}

}  // namespace golvin
