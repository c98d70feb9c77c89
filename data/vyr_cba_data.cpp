/*
 * Ties one actor's way of showing an item or skill to its chunks; the initial values are those a
 * cleared record starts with.
 */
#include "data/vyr_cba_data.h"

namespace golvin {

namespace {
using D = TVyrCBADataItem;
constexpr TChunkDef kCBADataChunks[] = {
    Int<&D::Kept2>(2, 0),
    Int<&D::ShowAsAnimation>(3, 0),
    Int<&D::WeaponAnimation>(4, 0),
    Int<&D::Movement>(5, 0),
    Int<&D::Afterimages>(6, 0),
    Int<&D::ExtraStrikes>(7, 0),
    Bool<&D::Ranged>(8, false),
    Int<&D::Projectile>(9, 0),
    Int<&D::ProjectileTime>(12, 0),
    Int<&D::AnimationID>(13, 1),
    Int<&D::SkillPose>(14, 3),
};
}  // namespace

// The table is built on the first call and then shared by all records of this type.
const TChunkTable& TVyrCBADataItem::ChunkTable() const {
  static const TChunkTable table(kCBADataChunks);
  return table;
}

}  // namespace golvin
