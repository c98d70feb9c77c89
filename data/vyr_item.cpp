/*
 * Stores items as chunks and answers who may use them and which states and attributes they carry.
 * Each of the four flag blocks has its own count, and the lookups, resizers and writer rely on the
 * two agreeing. Saving can change an item, as its state and attribute flags are first cut to the
 * catalogs in DbStatuses and DbAttribs, so those globals must belong to the database being
 * written.
 */
#include "data/vyr_item.h"

#include "data/flag_block.h"
#include "data/vyr_attrib.h"
#include "data/vyr_status.h"

namespace golvin {

TVyrItem* DbItems = nullptr;

namespace {
using I = TVyrItemItem;
// Every count chunk comes right before its flag block, whose written size is taken from that
// count. Only the default is left out: Uses 0 is written and Uses 1 is not, and SwitchOnMap is
// stored only when false.
constexpr TChunkDef kItemChunks[] = {
    Str<&I::Name>(1, Empty::Omit),
    Str<&I::Description>(2, Empty::Omit),
    Fixed<&I::Kind>(3, 0),
    Int<&I::Price>(5, 0),
    Int<&I::Uses>(6, 1),
    Int<&I::Attack>(11, 0),
    Int<&I::Defense>(12, 0),
    Int<&I::Spirit>(13, 0),
    Int<&I::Agility>(14, 0),
    Fixed<&I::TwoHanded>(15, 0),
    Int<&I::SPCost>(16, 0),
    Int<&I::HitRate>(17, 90),
    Int<&I::CriticalBonus>(18, 0),
    Int<&I::AnimationID>(20, 1),
    Bool<&I::FirstStrike>(21, false),
    Bool<&I::AttacksTwice>(22, false),
    Bool<&I::AttacksAll>(23, false),
    Bool<&I::IgnoresEvasion>(24, false),
    Bool<&I::PreventsCritical>(25, false),
    Bool<&I::RaisesEvasion>(26, false),
    Bool<&I::HalvesSP>(27, false),
    Bool<&I::PreventsTerrainDamage>(28, false),
    Bool<&I::Cursed>(29, false).OnlyNewer(),
    Fixed<&I::MedicineScope>(31, 0),
    Int<&I::HPPercent>(32, 0),
    Int<&I::HPAmount>(33, 0),
    Int<&I::SPPercent>(34, 0),
    Int<&I::SPAmount>(35, 0),
    Bool<&I::MapOnly>(37, false),
    Bool<&I::DeadOnly>(38, false),
    Int<&I::MaxHPGain>(41, 0),
    Int<&I::MaxSPGain>(42, 0),
    Int<&I::AttackGain>(43, 0),
    Int<&I::DefenseGain>(44, 0),
    Int<&I::SpiritGain>(45, 0),
    Int<&I::AgilityGain>(46, 0),
    Fixed<&I::ShowSkillMessage>(51, 0),
    Int<&I::SkillID>(53, 1),
    Int<&I::SwitchID>(55, 1),
    Bool<&I::SwitchOnMap>(57, true),
    Bool<&I::SwitchInBattle>(58, false),
    Int<&I::ActorCount>(61, 0),
    Dyn<&I::ActorFlags>(62, Storage::U8).WriteSize(SizeFromCount<&I::ActorCount, 1>),
    Int<&I::StateCount>(63, 0),
    Dyn<&I::StateFlags>(64, Storage::U8).WriteSize(SizeFromCount<&I::StateCount, 1>),
    Int<&I::AttributeCount>(65, 0),
    Dyn<&I::AttributeFlags>(66, Storage::U8).WriteSize(SizeFromCount<&I::AttributeCount, 1>),
    Int<&I::StateChance>(67, 0),
    Int<&I::StateMode>(68, 0).OnlyNewer(),
    Int<&I::Kept69>(69, -1).OnlyNewer(),
    List<&I::BattleDisplay>(70).OnlyNewer(),
    Bool<&I::CastsSkill>(71, false).OnlyNewer(),
    Int<&I::JobCount>(72, 0).OnlyNewer(),
    Dyn<&I::JobFlags>(73, Storage::U8).WriteSize(SizeFromCount<&I::JobCount, 1>).OnlyNewer(),
    Int<&I::ProjectilePath>(75, 0).OnlyNewer(),
    Int<&I::ProjectileTarget>(76, 0).OnlyNewer(),
};
}  // namespace

const TChunkTable& TVyrItemItem::ChunkTable() const {
  static const TChunkTable table(kItemChunks);
  return table;
}

void TVyrItemItem::SaveToStream(TWriteStream& stream) {
  // The cuts come first because the base writer takes counts and block sizes from the fields they
  // change.
  CutFlagBlock(StateFlags, StateCount, SectionCount(DbStatuses), 0);
  CutFlagBlock(AttributeFlags, AttributeCount, SectionCount(DbAttribs), 0);
  TCatalogItem::SaveToStream(stream);
}

uint8_t TVyrItemItem::UsableByActor(int32_t actorID) const {
  // With ActorCount 3, actor 5 has no stored flag and gets 1, allowed.
  return FlagOf(ActorFlags, ActorCount, actorID, 1);
}

uint8_t TVyrItemItem::UsableByJob(int32_t position) const {
  return FlagOf(JobFlags, JobCount, position, 1);
}

uint8_t TVyrItemItem::AffectsState(int32_t stateID) const {
  // Here a missing flag means no: with StateCount 3, state 5 gets 0.
  return FlagOf(StateFlags, StateCount, stateID, 0);
}

uint8_t TVyrItemItem::HasAttribute(int32_t attributeID) const {
  return FlagOf(AttributeFlags, AttributeCount, attributeID, 0);
}

// Changes count and block in one call, as setting StateCount alone would leave the written size at
// odds with the block.
void TVyrItemItem::SetStateCount(int32_t n) { ResizeFlagBlock(StateFlags, StateCount, n, 0); }

void TVyrItemItem::SetAttributeCount(int32_t n) {
  ResizeFlagBlock(AttributeFlags, AttributeCount, n, 0);
}

}  // namespace golvin
