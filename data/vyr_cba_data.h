#pragma once
// How an item or skill is shown in the side-view battle for one actor (item ID = actor ID).
#include <cstdint>

#include "data/catalog_base.h"

namespace golvin {

class TVyrCBADataItem : public TCatalogItem {
 public:
  explicit TVyrCBADataItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  int32_t Kept2 = 0;
  int32_t ShowAsAnimation = 0;
  int32_t WeaponAnimation = 0;   // position in the set's weapon list; negative: none
  int32_t Movement = 0;
  int32_t Afterimages = 0;
  int32_t ExtraStrikes = 0;
  bool Ranged = false;
  int32_t Projectile = 0;        // position in the set's weapon list
  int32_t ProjectileTime = 0;    // 0: 40, 1: 80, 2: 120 frames
  int32_t AnimationID = 1;
  int32_t SkillPose = 3;         // position in the set's pose list
};

class TVyrCBAData : public TCatalogOf<TVyrCBADataItem> {
 public:
  TVyrCBAData() : TCatalogOf(TextId::InvalidCBAData) {}
};

}  // namespace golvin
