/*
 * Maps a common event's trigger, switch condition and script to the chunks that store them.
 */
#include "data/vyr_common_event.h"

namespace golvin {

TVyrCommonEvent* DbCommonEvents = nullptr;

namespace {
using E = TVyrCommonEventItem;
// Chunk 21 is left out only at 0, yet reads as 4 when absent.
constexpr TChunkDef kCommonEventChunks[] = {
    Str<&E::Name>(1, Empty::Omit),
    Fixed<&E::Trigger>(11, 5),
    Bool<&E::SwitchCondition>(12, false),
    Int<&E::SwitchID>(13, 1),
    Int<&E::CommandLength>(21, 0, 4),
    Dyn<&E::CommandBytes>(22, Storage::U8, 4, 0).WriteSize(CommandBlockSize),
};
}  // namespace

const TChunkTable& TVyrCommonEventItem::ChunkTable() const {
  static const TChunkTable table(kCommonEventChunks);
  return table;
}

}  // namespace golvin
