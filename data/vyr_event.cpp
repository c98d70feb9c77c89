/*
 * Lays out map events as nested chunks. An event holds a list of pages, and each page holds its
 * condition and move route as records beside its script bytes. The value an absent chunk takes
 * comes from these tables, so changing it alters how existing files read.
 */
#include "data/vyr_event.h"

namespace golvin {
namespace {

using C = TVyrEventCondition;
constexpr TChunkDef kConditionChunks[] = {
    Fixed<&C::Flags>(1, 0),
    Int<&C::SwitchA>(2, 1),
    Int<&C::SwitchB>(3, 1),
    Int<&C::VariableID>(4, 1),
    Int<&C::VariableValue>(5, 0),
    Int<&C::ItemID>(6, 1),
    // Left out only at 0, yet an absent chunk reads as 1: files depend on both.
    Int<&C::ActorID>(7, 0, 1),
    Int<&C::Timer1Limit>(8, 0),
    Int<&C::Timer2Limit>(9, 0).OnlyNewer(),
    Int<&C::VariableCompare>(10, 1).OnlyNewer(),
};

using P = TVyrEventPageItem;
// The absent length of 4 fits one empty script line: code, indent, text length and parameter
// count, each a 0 byte.
constexpr TChunkDef kPageChunks[] = {
    Record<&P::Condition>(2),
    Str<&P::GraphicName>(21, Empty::Omit),
    Int<&P::GraphicIndex>(22, 0),
    Fixed<&P::Direction>(23, 2),
    Int<&P::Pattern>(24, 1),
    Fixed<&P::Translucent>(25, 0),
    Fixed<&P::MoveType>(31, 0),
    Int<&P::MoveFrequency>(32, 3),
    Fixed<&P::Trigger>(33, 0),
    Fixed<&P::Layer>(34, 0),
    Fixed<&P::NoOverlap>(35, 0),
    Fixed<&P::AnimationType>(36, 0),
    Int<&P::MoveSpeed>(37, 3),
    Record<&P::MoveRoute>(41),
    Int<&P::CommandLength>(51, 0, 4),
    Dyn<&P::CommandBytes>(52, Storage::U8, 4, 0).WriteSize(CommandBlockSize),
};

using E = TVyrEventItem;
// Coordinates at 0 are left out: an event at (0, 5) writes chunk 3 but not chunk 2.
constexpr TChunkDef kEventChunks[] = {
    Str<&E::Name>(1, Empty::Omit),
    Int<&E::X>(2, 0),
    Int<&E::Y>(3, 0),
    List<&E::Pages>(5),
};

}  // namespace

const TChunkTable& TVyrEventCondition::ChunkTable() const {
  static const TChunkTable table(kConditionChunks);
  return table;
}

const TChunkTable& TVyrEventPageItem::ChunkTable() const {
  static const TChunkTable table(kPageChunks);
  return table;
}

const TChunkTable& TVyrEventItem::ChunkTable() const {
  static const TChunkTable table(kEventChunks);
  return table;
}

}  // namespace golvin
