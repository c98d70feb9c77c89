/*
 * Describes troops, their members and their battle pages as tables of numbered chunks with
 * defaults, which the catalog base classes use to clear, load and save the objects. The tables
 * nest: a troop lists members and pages, and a page holds its trigger as a record. The first
 * number of an entry identifies the field in stored data, so renumbering one cuts it off from data
 * already written.
 */
#include "data/vyr_mon_group.h"

#include "data/flag_block.h"

namespace golvin {

TVyrMonGroup* DbMonGroups = nullptr;

namespace {

using M = TVyrMonGroupMonsterItem;
constexpr TChunkDef kMemberChunks[] = {
    Int<&M::MonsterID>(1, 1),
    Int<&M::X>(2, 0),
    Int<&M::Y>(3, 0),
    Bool<&M::Hidden>(4, false),
};

using R = TVyrBattleEventTrigger;
// Chunk 1 appears twice because the flag word is two bytes wide in the newer edition and one in
// the older. Bits 8 and 9 therefore have no place in older data, and the operands of bits 7 to 9,
// chunks 16 to 23, are likewise limited to the newer edition.
constexpr TChunkDef kTriggerChunks[] = {
    Fixed<&R::Flags>(1, 0).OnlyNewer(),
    Fixed<&R::Flags>(1, 0).Bytes(1).OnlyOlder(),
    Int<&R::SwitchA>(2, 1),
    Int<&R::SwitchB>(3, 1),
    Int<&R::VariableID>(4, 1),
    Int<&R::VariableValue>(5, 0),
    Int<&R::TurnA>(6, 0),
    Int<&R::TurnB>(7, 0),
    Int<&R::ExhaustionMin>(8, 0),
    Int<&R::ExhaustionMax>(9, 100),
    Int<&R::EnemyIndex>(10, 0),
    Int<&R::EnemyHPMin>(11, 0),
    Int<&R::EnemyHPMax>(12, 100),
    Int<&R::ActorID>(13, 1),
    Int<&R::ActorHPMin>(14, 0),
    Int<&R::ActorHPMax>(15, 100),
    Int<&R::EnemyTurnIndex>(16, 0).OnlyNewer(),
    Int<&R::EnemyTurnA>(17, 0).OnlyNewer(),
    Int<&R::EnemyTurnB>(18, 0).OnlyNewer(),
    Int<&R::ActorTurnID>(19, 1).OnlyNewer(),
    Int<&R::ActorTurnA>(20, 0).OnlyNewer(),
    Int<&R::ActorTurnB>(21, 0).OnlyNewer(),
    Int<&R::CommandActorID>(22, 1).OnlyNewer(),
    Int<&R::CommandID>(23, 1).OnlyNewer(),
};

using P = TVyrBattleEventPageItem;
constexpr TChunkDef kPageChunks[] = {
    Record<&P::Trigger>(2),
    Int<&P::CommandLength>(11, 0, 4),
    Dyn<&P::CommandBytes>(12, Storage::U8, 4, 0).WriteSize(CommandBlockSize),
};

using G = TVyrMonGroupItem;
// The byte size of TerrainFlags is derived from TerrainCount, so whoever changes the block must
// update the count with it.
constexpr TChunkDef kGroupChunks[] = {
    Str<&G::Name>(1, Empty::Omit),
    List<&G::Members>(2),
    Int<&G::AutoPlacement>(3, 0).OnlyNewer(),
    Int<&G::TerrainCount>(4, 0),
    Dyn<&G::TerrainFlags>(5, Storage::U8).WriteSize(SizeFromCount<&G::TerrainCount, 1>),
    Bool<&G::RandomAppearance>(6, false).OnlyNewer(),
    List<&G::Pages>(11),
};

}  // namespace

const TChunkTable& TVyrMonGroupMonsterItem::ChunkTable() const {
  static const TChunkTable table(kMemberChunks);
  return table;
}

const TChunkTable& TVyrBattleEventTrigger::ChunkTable() const {
  static const TChunkTable table(kTriggerChunks);
  return table;
}

const TChunkTable& TVyrBattleEventPageItem::ChunkTable() const {
  static const TChunkTable table(kPageChunks);
  return table;
}

const TChunkTable& TVyrMonGroupItem::ChunkTable() const {
  static const TChunkTable table(kGroupChunks);
  return table;
}

uint8_t TVyrMonGroupItem::AppearsOnTerrain(int32_t terrainID) const {
  // With a count of 3 and flags 1, 0, 1, terrain 2 gives 0, while terrain 4 lies past the block
  // and gives 1.
  return FlagOf(TerrainFlags, TerrainCount, terrainID, 1);
}

}  // namespace golvin
