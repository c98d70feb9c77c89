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
}  // namespace

const TChunkTable& TVyrMapStartPosition::ChunkTable() const {
  static const TChunkTable table(kStartChunks);
  return table;
}

int32_t TVyrMapStartPosition::MapID(int i) const {
  switch (i) {
    case 0: return PartyMapID;
    case 1: return BoatMapID;
    case 2: return ShipMapID;
    case 3: return AirshipMapID;
    default: return 0;
  }
}

int32_t TVyrMapStartPosition::X(int i) const {
  switch (i) {
    case 0: return PartyX;
    case 1: return BoatX;
    case 2: return ShipX;
    case 3: return AirshipX;
    default: return 0;
  }
}

int32_t TVyrMapStartPosition::Y(int i) const {
  switch (i) {
    case 0: return PartyY;
    case 1: return BoatY;
    case 2: return ShipY;
    case 3: return AirshipY;
    default: return 0;
  }
}

}  // namespace golvin
