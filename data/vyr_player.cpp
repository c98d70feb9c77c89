/*
 * Holds the database actors: their stored form, stat curves, initial equipment and rank blocks.
 * The active edition decides both the defaults and the layout of the curves, so it must be set
 * before actors are created and stay the same while they are in use. Accessors check their
 * indexes, with reads returning a fallback and writes doing nothing when out of range. Saving
 * trims the rank blocks before the base class writes them.
 */
#include "data/vyr_player.h"

#include "data/flag_block.h"
#include "data/vyr_attrib.h"
#include "data/vyr_status.h"

namespace golvin {

TVyrPlayer* DbPlayers = nullptr;

namespace {

using L = TVyrPlayerLearningItem;
constexpr TChunkDef kLearningChunks[] = {
    Int<&L::Level>(1, 1),
    Int<&L::SkillID>(2, 1),
};

using P = TVyrPlayerItem;
// A number listed twice has one entry per edition, with its own default: chunk 8 gives a new actor
// a maximum level of 99 or 50, and chunk 41 an experience base of 300 or 30. An edit to one entry
// usually calls for a look at its twin. Older curves take 6 x 50 x 2 = 600 bytes, the front part
// of the array.
constexpr TChunkDef kPlayerChunks[] = {
    Str<&P::Name>(1, Empty::Omit),
    Str<&P::Title>(2, Empty::Omit),
    Str<&P::CharSetName>(3, Empty::Omit),
    Int<&P::CharSetIndex>(4, 0),
    Bool<&P::Translucent>(5, false),
    Int<&P::InitialLevel>(7, 1),
    Int<&P::MaxLevel>(8, 99).OnlyNewer(),
    Int<&P::MaxLevel>(8, 50).OnlyOlder(),
    Bool<&P::CanCritical>(9, true),
    Int<&P::CriticalFrequency>(10, 30),
    Str<&P::FaceName>(15, Empty::Omit),
    Int<&P::FaceIndex>(16, 0),
    Bool<&P::TwoWeapons>(21, false),
    Bool<&P::FixedEquipment>(22, false),
    Bool<&P::AutoBattle>(23, false),
    Bool<&P::StrongDefense>(24, false),
    // The older edition stores 50 levels per curve; its curves are filled by AfterClear.
    Fixed<&P::Curves>(31, 1).OnlyNewer(),
    Fixed<&P::Curves>(31, 0).Bytes(P::kStats * P::kOlderLevels * 2).OnlyOlder(),
    Int<&P::ExpBase>(41, 300).OnlyNewer(),
    Int<&P::ExpBase>(41, 30).OnlyOlder(),
    Int<&P::ExpIncrease>(42, 300).OnlyNewer(),
    Int<&P::ExpIncrease>(42, 30).OnlyOlder(),
    Int<&P::ExpCorrection>(43, 0),
    Fixed<&P::Equipment>(51, 0),
    Int<&P::UnarmedAnimationID>(56, 1),
    Int<&P::JobID>(57, 0).OnlyNewer(),
    Int<&P::Kept58>(58, 0).OnlyNewer(),
    Int<&P::BattleX>(59, 220).OnlyNewer(),
    Int<&P::BattleY>(60, 120).OnlyNewer(),
    Int<&P::Animation2ID>(62, 1).OnlyNewer(),
    List<&P::Learnings>(63),
    Int<&P::Kept64>(64, 0).OnlyNewer(),
    Bool<&P::Kept66>(66, false),
    Str<&P::Kept67>(67, Empty::Omit),
    Int<&P::StateRankCount>(71, 0),
    Dyn<&P::StateRanks>(72, Storage::U8).WriteSize(SizeFromCount<&P::StateRankCount, 1>),
    Int<&P::AttributeRankCount>(73, 0),
    Dyn<&P::AttributeRanks>(74, Storage::U8).WriteSize(SizeFromCount<&P::AttributeRankCount, 1>),
    Fixed<&P::BattleCommands>(80, -1).OnlyNewer(),
};

// The older edition's initial curves, level 1 first.
constexpr uint16_t kOlderHPSP[50] = {
    40,  43,  49,  55,  60,  66,  72,  79,  85,  92,  98,  105, 112, 120, 127, 135, 143,
    151, 160, 168, 177, 186, 195, 205, 215, 225, 236, 247, 258, 269, 281, 293, 305, 318,
    331, 345, 359, 373, 388, 404, 419, 436, 453, 471, 489, 508, 527, 547, 568, 600};
// Runs from 15 at level 1 to 150 at level 50. The list must stay at 50 values, because C++ would
// silently fill a shorter one with zeros at the top levels.
constexpr uint16_t kOlderAttackDefense[50] = {
    15, 16, 18, 19, 20, 22, 23, 25, 26, 28,  30,  31,  33,  35,  37,  38,  40,
    42, 44, 47, 49, 51, 53, 55, 58, 60, 63,  65,  68,  71,  74,  77,  80,  83,
    86, 89, 93, 96, 100, 103, 107, 111, 115, 119, 124, 128, 133, 138, 143, 150};
constexpr uint16_t kOlderSpiritAgility[50] = {
    20,  22,  25,  28,  31,  34,  37,  40,  43,  46,  50,  53,  57,  61,  64,  68,  72,
    76,  81,  85,  89,  94,  98,  103, 108, 113, 119, 124, 129, 135, 141, 147, 153, 160,
    166, 173, 180, 187, 194, 202, 210, 218, 227, 236, 245, 254, 264, 274, 284, 300};

}  // namespace

const TChunkTable& TVyrPlayerLearningItem::ChunkTable() const {
  static const TChunkTable table(kLearningChunks);
  return table;
}

const TChunkTable& TVyrPlayerItem::ChunkTable() const {
  static const TChunkTable table(kPlayerChunks);
  return table;
}

int32_t TVyrPlayerItem::CurveLevels() {
  // This is also the stride between stats in Curves, so it has to agree with the layout AfterClear
  // writes: 50 when the curves are preset, 99 otherwise.
  return ActiveEdition().ActorCurveLevels;
}

void TVyrPlayerItem::AfterClear() {
  // A chunk default is one value for the whole array, so curves that vary by level or by stat are
  // set here, after the defaults.
  if (ActiveEdition().PresetActorCurves) {
    // The order follows the stat numbers: HP and SP share one curve, attack and defense the next,
    // spirit and agility the last.
    const uint16_t* tables[kStats] = {kOlderHPSP,          kOlderHPSP,
                                      kOlderAttackDefense, kOlderAttackDefense,
                                      kOlderSpiritAgility, kOlderSpiritAgility};
    // Stats are packed 50 entries apart, not 99. Defense, stat 3, at level 50 goes to 3 x 50 + 49
    // = 199 and gets 150.
    for (int stat = 0; stat < kStats; ++stat)
      for (int level = 0; level < kOlderLevels; ++level)
        Curves[stat * kOlderLevels + level] = tables[stat][level];
  } else {
    // Every stat starts at 1 on every level, maximum SP at 0.
    for (int level = 0; level < kMaxLevels; ++level) Curves[1 * kMaxLevels + level] = 0;
  }
}

void TVyrPlayerItem::SaveToStream(TWriteStream& stream) {
  // Both blocks use 2 as the default, matching StateRank and AttributeRank, so trimmed entries
  // still read as 2 after loading.
  CutFlagBlock(StateRanks, StateRankCount, SectionCount(DbStatuses), 2);
  CutFlagBlock(AttributeRanks, AttributeRankCount, SectionCount(DbAttribs), 2);
  TCatalogItem::SaveToStream(stream);
}

int32_t TVyrPlayerItem::StatAtLevel(int32_t stat, int32_t level) const {
  const int32_t levels = CurveLevels();
  // Levels count from 1 and stats from 0. Attack, stat 2, at level 1 is entry 198 with 99 levels
  // and entry 100 with 50.
  if (stat < 0 || stat >= kStats || level < 1 || level > levels) return 0;
  return Curves[stat * levels + level - 1];
}

void TVyrPlayerItem::SetStatAtLevel(int32_t stat, int32_t level, int32_t value) {
  const int32_t levels = CurveLevels();
  if (stat < 0 || stat >= kStats || level < 1 || level > levels) return;
  // Entries are 16 bits wide, so callers should pass 0 to 65535; the cast keeps just the low 16
  // bits of anything else.
  Curves[stat * levels + level - 1] = static_cast<uint16_t>(value);
}

int32_t TVyrPlayerItem::InitialEquipment(int32_t slot) const {
  return slot >= 0 && slot < kEquipSlots ? Equipment[slot] : 0;
}

void TVyrPlayerItem::SetInitialEquipment(int32_t slot, int32_t itemID) {
  if (slot >= 0 && slot < kEquipSlots) Equipment[slot] = static_cast<uint16_t>(itemID);
}

int32_t TVyrPlayerItem::BattleCommand(int32_t index) const {
  return index >= 0 && index <= 5 ? BattleCommands[index] : -1;
}

uint8_t TVyrPlayerItem::StateRank(int32_t stateID) const {
  return FlagOf(StateRanks, StateRankCount, stateID, 2);
}

uint8_t TVyrPlayerItem::AttributeRank(int32_t attributeID) const {
  return FlagOf(AttributeRanks, AttributeRankCount, attributeID, 2);
}

// Growing the block fills it with 2, the value StateRank already gave for those IDs, so resizing
// upward changes no answer.
void TVyrPlayerItem::SetStateCount(int32_t n) { ResizeFlagBlock(StateRanks, StateRankCount, n, 2); }

void TVyrPlayerItem::SetAttributeCount(int32_t n) {
  ResizeFlagBlock(AttributeRanks, AttributeRankCount, n, 2);
}

}  // namespace golvin
