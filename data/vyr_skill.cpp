/*
 * Stores skills through one chunk table and tells which states and attributes a skill touches. The
 * two flag blocks hold one byte per ID, and an ID beyond the block counts as 0, not affected.
 * Saving relies on this by dropping trailing zeros before the base class writes the record.
 */
#include "data/vyr_skill.h"

#include "data/flag_block.h"
#include "data/vyr_attrib.h"
#include "data/vyr_status.h"

namespace golvin {

TVyrSkill* DbSkills = nullptr;

namespace {
using S = TVyrSkillItem;
// Chunks 9, 10, 20, 39, 49 and 50 belong to the newer edition, so of the cost fields just SPCost
// is stored in the older one. Each flag block follows its count, chunks 41 and 42 for states and
// 43 and 44 for attributes, and takes its written size from it.
constexpr TChunkDef kSkillChunks[] = {
    Str<&S::Name>(1, Empty::Omit),
    Str<&S::Description>(2, Empty::Omit),
    Str<&S::Message1>(3, Empty::Omit),
    Str<&S::Message2>(4, Empty::Omit),
    Int<&S::FailureMessage>(7, 0),
    Fixed<&S::Kind>(8, 0),
    Int<&S::CostMode>(9, 0).OnlyNewer(),
    Int<&S::CostPercent>(10, 0).OnlyNewer(),
    Int<&S::SPCost>(11, 0),
    Fixed<&S::Scope>(12, 0),
    Int<&S::SwitchID>(13, 1),
    Int<&S::AnimationID>(14, 1),
    Record<&S::Sound>(16),
    Bool<&S::SwitchOnMap>(18, true),
    Bool<&S::SwitchInBattle>(19, false),
    Int<&S::StateEffect>(20, 0).OnlyNewer(),
    Int<&S::AttackInfluence>(21, 0),
    Int<&S::SpiritInfluence>(22, 3),
    Int<&S::Variance>(23, 4),
    Int<&S::BasePower>(24, 0),
    Int<&S::HitRate>(25, 100),
    Bool<&S::AffectsHP>(31, false),
    Bool<&S::AffectsSP>(32, false),
    Bool<&S::AffectsAttack>(33, false),
    Bool<&S::AffectsDefense>(34, false),
    Bool<&S::AffectsSpirit>(35, false),
    Bool<&S::AffectsAgility>(36, false),
    Bool<&S::Absorbs>(37, false),
    Bool<&S::IgnoresDefense>(38, false),
    Bool<&S::Kept39>(39, false).OnlyNewer(),
    Int<&S::StateCount>(41, 0),
    Dyn<&S::StateFlags>(42, Storage::U8).WriteSize(SizeFromCount<&S::StateCount, 1>),
    Int<&S::AttributeCount>(43, 0),
    Dyn<&S::AttributeFlags>(44, Storage::U8).WriteSize(SizeFromCount<&S::AttributeCount, 1>),
    Bool<&S::ShiftsResistance>(45, false),
    Int<&S::Kept49>(49, -1).OnlyNewer(),
    List<&S::BattleDisplay>(50).OnlyNewer(),
};
}  // namespace

const TChunkTable& TVyrSkillItem::ChunkTable() const {
  static const TChunkTable table(kSkillChunks);
  return table;
}

void TVyrSkillItem::SaveToStream(TWriteStream& stream) {
  // State flags 0, 1, 0, 0 become 0, 1 with a count of 2. The leading zero stays, since the
  // position of a byte is what ties it to its state ID.
  CutFlagBlock(StateFlags, StateCount, SectionCount(DbStatuses), 0);
  CutFlagBlock(AttributeFlags, AttributeCount, SectionCount(DbAttribs), 0);
  TCatalogItem::SaveToStream(stream);
}

uint8_t TVyrSkillItem::AffectsState(int32_t stateID) const {
  return FlagOf(StateFlags, StateCount, stateID, 0);
}

uint8_t TVyrSkillItem::HasAttribute(int32_t attributeID) const {
  // The fallback 0 must match the trimming value in SaveToStream; a 1 here would give the skill
  // every attribute whose flag was cut off.
  return FlagOf(AttributeFlags, AttributeCount, attributeID, 0);
}

}  // namespace golvin
