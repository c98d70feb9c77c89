#pragma once
// The save header (section 100 of a save file): when the game was saved and who led the party,
// enough for the title and the save screen to show a slot without loading the game.
#include <cstdint>
#include <string>

#include "data/catalog_base.h"

namespace golvin {

class TVyrgSaveHeader : public TCatalogBaseItem {
 public:
  TVyrgSaveHeader() { Clear(); }
  const TChunkTable& ChunkTable() const override;
  // Fills the header from the live state (the clock, the party), then writes it.
  void SaveToStream(TWriteStream& stream) override;
  // Clear, then the header of the running game: the time of the clock, the leader, the faces.
  void FillFromLiveState();

  // The stored face of party slot member (0 to 3); empty and 0 outside.
  std::string GetFaceName(int32_t member) const;
  int32_t GetFaceIndex(int32_t member) const;

  // Days since 1899-12-30, the fraction the time of day (local time); 0 for an empty slot.
  double SaveTime = 0.0;
  std::string LeaderName;
  int32_t LeaderLevel = 0;
  int32_t LeaderHP = 0;
  std::string Face1Name, Face2Name, Face3Name, Face4Name;
  int32_t Face1Index = 0, Face2Index = 0, Face3Index = 0, Face4Index = 0;
};

extern TVyrgSaveHeader* GameSaveHeader;

}  // namespace golvin
