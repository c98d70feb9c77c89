/*
 * Ties battler animation sets to their chunks and gives a cleared set its full lists of poses and
 * weapons, so that code can address both by position. The leading poses also get names from the
 * text table.
 */
#include "data/vyr_animation2.h"

#include "data/catalog_reset.h"

namespace golvin {

TVyrAnimation2* DbAnimations2 = nullptr;

namespace {

using P = TVyrBattleMyCharacterItem;
constexpr TChunkDef kPoseChunks[] = {
    Str<&P::Name>(1, Empty::Omit),
    Str<&P::SheetName>(2, Empty::Omit),
    Int<&P::Row>(3, 0),
    Int<&P::ShowAsAnimation>(4, 0),
    Int<&P::AnimationID>(5, 1),
};

using W = TVyrCBAWeaponItem;
constexpr TChunkDef kWeaponChunks[] = {
    Str<&W::Name>(1, Empty::Omit),
    Str<&W::SheetName>(2, Empty::Omit),
    Int<&W::Row>(3, 0),
};

using S = TVyrAnimation2Item;
constexpr TChunkDef kSetChunks[] = {
    Str<&S::Name>(1, Empty::Omit),
    Int<&S::Speed>(2, 20),
    List<&S::Poses>(10),
    List<&S::Weapons>(11),
};

// The order is the pose position: PoseSkill stands at 3, the value that SkillPose in
// TVyrCBADataItem starts with.
constexpr TextId kPoseNames[] = {
    TextId::PoseStanding, TextId::PoseRightAttack, TextId::PoseLeftAttack, TextId::PoseSkill,
    TextId::PoseDead,     TextId::PoseDamage,      TextId::PoseBadState,   TextId::PoseDefend,
    TextId::PoseWalkLeft, TextId::PoseWalkRight,   TextId::PoseVictory,    TextId::PoseItem,
};

}  // namespace

const TChunkTable& TVyrBattleMyCharacterItem::ChunkTable() const {
  static const TChunkTable table(kPoseChunks);
  return table;
}

const TChunkTable& TVyrCBAWeaponItem::ChunkTable() const {
  static const TChunkTable table(kWeaponChunks);
  return table;
}

const TChunkTable& TVyrAnimation2Item::ChunkTable() const {
  static const TChunkTable table(kSetChunks);
  return table;
}

void TVyrAnimation2Item::AfterClear() {
  // The poses must exist before the loop, which uses what GetItem returns without a null check;
  // kPoseNames may therefore never grow beyond kPoses. Its twelve names go to positions 0 to 11,
  // and 12 to 31 get none here.
  ResetCatalogTo(Poses, kPoses);
  int position = 0;
  for (TextId name : kPoseNames) Poses.GetItem(position++)->Name = Text(name);
  ResetCatalogTo(Weapons, kWeapons);
}

}  // namespace golvin
