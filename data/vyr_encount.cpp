/*
 * Stores an encounter's troop ID as a single chunk.
 */
#include "data/vyr_encount.h"

namespace golvin {

namespace {
using T = TVyrEncountItem;
constexpr TChunkDef kEncountChunks[] = {
    Int<&T::TroopID>(1, 0, 1),
};
}  // namespace

const TChunkTable& TVyrEncountItem::ChunkTable() const {
  // Built once, on the first call, for all entries.
  static const TChunkTable table(kEncountChunks);
  return table;
}

}  // namespace golvin
