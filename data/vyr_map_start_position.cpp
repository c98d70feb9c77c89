/*
 * Stores the start positions as twelve separate chunk fields and gives access to them by index
 * through a table of member pointers.
 */
#include "data/vyr_map_start_position.h"

namespace golvin {

namespace {
using T = TVyrMapStartPosition;
// Index i uses chunks 10i+1 (map id), 10i+2 (x), 10i+3 (y).
constexpr TChunkDef kStartChunks[] = {
    Int<&T::PartyMapID>(1, 0),   Int<&T::PartyX>(2, 0),   Int<&T::PartyY>(3, 0),
    Int<&T::BoatMapID>(11, 0),   Int<&T::BoatX>(12, 0),   Int<&T::BoatY>(13, 0),
    Int<&T::ShipMapID>(21, 0),   Int<&T::ShipX>(22, 0),   Int<&T::ShipY>(23, 0),
    Int<&T::AirshipMapID>(31, 0), Int<&T::AirshipX>(32, 0), Int<&T::AirshipY>(33, 0),
};
// Map id, x and y of each index.
constexpr int32_t T::*kTriples[4][3] = {
    {&T::PartyMapID, &T::PartyX, &T::PartyY},
    {&T::BoatMapID, &T::BoatX, &T::BoatY},
    {&T::ShipMapID, &T::ShipX, &T::ShipY},
    {&T::AirshipMapID, &T::AirshipX, &T::AirshipY},
};
}  // namespace

const TChunkTable& TVyrMapStartPosition::ChunkTable() const {
  static const TChunkTable table(kStartChunks);
  return table;
}

// The range test guards the table lookup. X(2) takes kTriples[2][1], which is ShipX from chunk 22.
// For MapID, the 0 of a bad index reads the same as no start position.
int32_t TVyrMapStartPosition::MapID(int i) const { return i >= 0 && i < 4 ? this->*kTriples[i][0] : 0; }
int32_t TVyrMapStartPosition::X(int i) const { return i >= 0 && i < 4 ? this->*kTriples[i][1] : 0; }
int32_t TVyrMapStartPosition::Y(int i) const { return i >= 0 && i < 4 ? this->*kTriples[i][2] : 0; }

}  // namespace golvin
