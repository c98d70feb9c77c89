#pragma once
// The teleport list: the places teleport skills and items may send the party to (one per map,
// ID = map ID) and, as item 0 at index 0, the escape point.
#include <cstdint>

#include "data/catalog_base.h"

namespace golvin {

class TVyrgTeleportItem : public TCatalogItem {
 public:
  explicit TVyrgTeleportItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t MapID = 0;
  int32_t X = 0;
  int32_t Y = 0;
  bool SwitchOption = false;  // turn the switch ON on arrival
  int32_t SwitchID = 0;

  // Carries out a teleport or escape to this place.
  void TransferParty() const;
};

class TVyrgTeleport : public TCatalogOf<TVyrgTeleportItem> {
 public:
  TVyrgTeleport() { Reset(); }
  // Empty, then an empty escape point.
  void Reset();
  // The catalog's load; items with negative IDs (which would sort before the escape point) are
  // dropped and a missing escape point is created empty.
  void LoadFromStream(TReadStream& stream) override;
  TVyrgTeleportItem& GetEscapePoint() { return ItemByIndex(0); }
  // Map IDs below 1 are refused: they would reach the escape point.
  void SetTarget(int32_t mapID, int32_t x, int32_t y, bool switchOption, int32_t switchID);
  void RemoveTarget(int32_t mapID);
};

extern TVyrgTeleport* GameTeleports;

}  // namespace golvin
