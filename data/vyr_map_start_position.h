#pragma once
// Where the party and the three vehicles start: index 0 the party, 1 the boat, 2 the ship, 3 the
// airship. Map id 0 means no start position.
#include <cstdint>

#include "data/catalog_base.h"

namespace golvin {

class TVyrMapStartPosition : public TCatalogBaseItem {
 public:
  TVyrMapStartPosition() { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // Index 0-3; any other index gives 0.
  int32_t MapID(int i) const;
  int32_t X(int i) const;
  int32_t Y(int i) const;

  int32_t PartyMapID = 0, PartyX = 0, PartyY = 0;
  int32_t BoatMapID = 0, BoatX = 0, BoatY = 0;
  int32_t ShipMapID = 0, ShipX = 0, ShipY = 0;
  int32_t AirshipMapID = 0, AirshipX = 0, AirshipY = 0;
};

}  // namespace golvin
