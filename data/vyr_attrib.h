#pragma once
// Attributes: damage kinds whose effect a battler's resistance rank scales.
#include <cstdint>

#include "data/catalog_base.h"

namespace golvin {

class TVyrAttribItem : public TCatalogItem {
 public:
  explicit TVyrAttribItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // The effect rate in percent of resistance rank 0 to 4 (A to E), 0 for any other rank.
  int32_t RateForRank(int32_t rank) const;

  uint8_t Magical = 0;  // 0 physical (weapon), 1 magical
  int32_t RateA = 300;
  int32_t RateB = 200;
  int32_t RateC = 100;
  int32_t RateD = 50;
  int32_t RateE = 0;
};

class TVyrAttrib : public TCatalogOf<TVyrAttribItem> {
 public:
  TVyrAttrib() : TCatalogOf(TextId::InvalidAttrib) {}
};

extern TVyrAttrib* DbAttribs;

}  // namespace golvin
