/*
 * Stores monsters and their action patterns through chunk tables and answers rank lookups by state
 * or attribute ID. Rank blocks may be shorter than the database sections: saving trims trailing
 * default ranks, and the lookups supply the same defaults for whatever is absent. State ranks
 * default to 1 and attribute ranks to 2, and the two must not be mixed up.
 */
#include "data/vyr_monster.h"

#include "data/flag_block.h"
#include "data/vyr_attrib.h"
#include "data/vyr_status.h"

namespace golvin {

TVyrMonster* DbMonsters = nullptr;

namespace {

using A = TVyrMonsterActItem;
// With these defaults a new action is basic action 0 under condition 0, so it applies without any
// switch, turn or HP test, at rating 50.
constexpr TChunkDef kActChunks[] = {
    Fixed<&A::ActionKind>(1, 0),
    Fixed<&A::BasicAction>(2, 0),
    Int<&A::SkillID>(3, 1),
    Int<&A::TransformID>(4, 1),
    Fixed<&A::Condition>(5, 0),
    Int<&A::ConditionA>(6, 0),
    Int<&A::ConditionB>(7, 0),
    Int<&A::ConditionSwitchID>(8, 1),
    Bool<&A::SwitchOnAfter>(9, false),
    Int<&A::SwitchOnID>(10, 1),
    Bool<&A::SwitchOffAfter>(11, false),
    Int<&A::SwitchOffID>(12, 1),
    Int<&A::Rating>(13, 50),
};

using M = TVyrMonsterItem;
constexpr TChunkDef kMonsterChunks[] = {
    Str<&M::Name>(1, Empty::Omit),
    Str<&M::GraphicName>(2, Empty::Omit),
    Int<&M::Hue>(3, 0),
    Int<&M::MaxHP>(4, 10),
    Int<&M::MaxSP>(5, 10),
    Int<&M::Attack>(6, 10),
    Int<&M::Defense>(7, 10),
    Int<&M::Spirit>(8, 10),
    Int<&M::Agility>(9, 10),
    Bool<&M::Translucent>(10, false),
    Int<&M::Exp>(11, 0),
    Int<&M::Gold>(12, 0),
    Int<&M::DropItemID>(13, 0),
    Int<&M::DropChance>(14, 100),
    Bool<&M::CanCritical>(21, false),
    Int<&M::CriticalFrequency>(22, 30),
    Bool<&M::OftenMisses>(26, false),
    Bool<&M::Flying>(28, false),
    Int<&M::StateRankCount>(31, 0),
    Dyn<&M::StateRanks>(32, Storage::U8).WriteSize(SizeFromCount<&M::StateRankCount, 1>),
    Int<&M::AttributeRankCount>(33, 0),
    Dyn<&M::AttributeRanks>(34, Storage::U8).WriteSize(SizeFromCount<&M::AttributeRankCount, 1>),
    List<&M::Actions>(42),
};

}  // namespace

const TChunkTable& TVyrMonsterActItem::ChunkTable() const {
  static const TChunkTable table(kActChunks);
  return table;
}

const TChunkTable& TVyrMonsterItem::ChunkTable() const {
  static const TChunkTable table(kMonsterChunks);
  return table;
}

void TVyrMonsterItem::SaveToStream(TWriteStream& stream) {
  // Trimming comes before the base class writes, since both the count chunk and the block size are
  // taken from the count. State ranks 1, 3, 1, 1 shrink to 1, 3 with a count of 2.
  CutFlagBlock(StateRanks, StateRankCount, SectionCount(DbStatuses), 1);
  CutFlagBlock(AttributeRanks, AttributeRankCount, SectionCount(DbAttribs), 2);
  TCatalogItem::SaveToStream(stream);
}

uint8_t TVyrMonsterItem::StateRank(int32_t stateID) const {
  // The fallback has to equal the one used for trimming in SaveToStream; otherwise a dropped rank
  // would read back as a different value.
  return FlagOf(StateRanks, StateRankCount, stateID, 1);
}

uint8_t TVyrMonsterItem::AttributeRank(int32_t attributeID) const {
  return FlagOf(AttributeRanks, AttributeRankCount, attributeID, 2);
}

}  // namespace golvin
