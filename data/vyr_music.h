#pragma once
// Music and sound settings: a file name ("(OFF)" for none) and how it is played.
#include "data/catalog_base.h"

namespace golvin {

class TVyrMusic : public TCatalogBaseItem {
 public:
  TVyrMusic() { Clear(); }
  const TChunkTable& ChunkTable() const override;
  void Assign(const TCatalogBaseItem& source) override;
  bool Equals(const TVyrMusic& other) const;

  std::string Name;      // in the "Music" folder, without extension
  int32_t FadeIn = 0;    // milliseconds
  int32_t Volume = 0;    // percent
  int32_t Tempo = 0;     // percent
  int32_t Balance = 0;   // 0 left, 50 centre, 100 right
};

class TVyrSound : public TCatalogBaseItem {
 public:
  TVyrSound() { Clear(); }
  const TChunkTable& ChunkTable() const override;
  void Assign(const TCatalogBaseItem& source) override;
  bool Equals(const TVyrSound& other) const;

  std::string Name;  // in the "Sound" folder
  int32_t Volume = 0;
  int32_t Tempo = 0;
  int32_t Balance = 0;
};

}  // namespace golvin
