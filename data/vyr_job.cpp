/*
 * Stores jobs as chunks and answers range-checked lookups of their level curves, rank blocks and
 * battle commands. The two chunk tables tie each field to its chunk number and default, so a new
 * stored field needs an entry there. A rank outside its stored block reads as 2, which is what
 * lets saving drop trailing 2s.
 */
#include "data/vyr_job.h"

#include "data/flag_block.h"
#include "data/vyr_attrib.h"
#include "data/vyr_status.h"

namespace golvin {

TVyrJob* DbJobs = nullptr;

namespace {

using L = TVyrJobLearningItem;
constexpr TChunkDef kLearningChunks[] = {
    Int<&L::Level>(1, 1),
    Int<&L::SkillID>(2, 1),
};

using J = TVyrJobItem;
constexpr TChunkDef kJobChunks[] = {
    Str<&J::Name>(1, Empty::Omit),
    Str<&J::Kept2>(2, Empty::Omit),
    Bool<&J::TwoWeapons>(21, false),
    Bool<&J::FixedEquipment>(22, false),
    Bool<&J::AutoBattle>(23, false),
    Bool<&J::StrongDefense>(24, false),
    Fixed<&J::Curves>(31, 1),
    Int<&J::ExpBase>(41, 300),
    Int<&J::ExpIncrease>(42, 300),
    Int<&J::ExpCorrection>(43, 0),
    Int<&J::Animation2ID>(62, 1),
    List<&J::Learnings>(63),
    Int<&J::StateRankCount>(71, 0),
    Dyn<&J::StateRanks>(72, Storage::U8).WriteSize(SizeFromCount<&J::StateRankCount, 1>),
    Int<&J::AttributeRankCount>(73, 0),
    Dyn<&J::AttributeRanks>(74, Storage::U8).WriteSize(SizeFromCount<&J::AttributeRankCount, 1>),
    Fixed<&J::BattleCommands>(80, -1),
};

}  // namespace

const TChunkTable& TVyrJobLearningItem::ChunkTable() const {
  static const TChunkTable table(kLearningChunks);
  return table;
}

const TChunkTable& TVyrJobItem::ChunkTable() const {
  static const TChunkTable table(kJobChunks);
  return table;
}

void TVyrJobItem::AfterClear() {
  // Every stat starts at 1 on every level, maximum SP at 0.
  for (int level = 0; level < kLevels; ++level) Curves[1 * kLevels + level] = 0;
  // The initial commands cover the six slots that are read; the seventh starts at 0.
  BattleCommands[6] = 0;
}

// Both cuts come before the base save because the table sizes each rank block from its count. They
// change the record itself: with five states loaded, ranks 1, 2, 3, 2, 2 shrink to 1, 2, 3 and the
// count becomes 3.
void TVyrJobItem::SaveToStream(TWriteStream& stream) {
  CutFlagBlock(StateRanks, StateRankCount, SectionCount(DbStatuses), 2);
  CutFlagBlock(AttributeRanks, AttributeRankCount, SectionCount(DbAttribs), 2);
  TCatalogItem::SaveToStream(stream);
}

int32_t TVyrJobItem::StatAtLevel(int32_t stat, int32_t level) const {
  if (stat < 0 || stat >= kStats || level < 1 || level > kLevels) return 0;
  // Each stat owns 99 consecutive entries and level 1 is the first of them, so stat 2 at level 10
  // is entry 2 * 99 + 10 - 1 = 207.
  return Curves[stat * kLevels + level - 1];
}

void TVyrJobItem::SetStatAtLevel(int32_t stat, int32_t level, int32_t value) {
  if (stat < 0 || stat >= kStats || level < 1 || level > kLevels) return;
  // Only the low 16 bits are kept, so 65536 is stored as 0.
  Curves[stat * kLevels + level - 1] = static_cast<uint16_t>(value);
}

uint8_t TVyrJobItem::StateRank(int32_t stateID) const {
  return FlagOf(StateRanks, StateRankCount, stateID, 2);
}

uint8_t TVyrJobItem::AttributeRank(int32_t attributeID) const {
  return FlagOf(AttributeRanks, AttributeRankCount, attributeID, 2);
}

int32_t TVyrJobItem::BattleCommand(int32_t index) const {
  return index >= 0 && index <= 5 ? BattleCommands[index] : -1;
}

}  // namespace golvin
