/*
 * Maps a battle-test member's actor, level and equipment to chunks, and reaches the five separate
 * equipment fields by slot number.
 */
#include "data/vyr_test_player.h"

namespace golvin {
namespace {

using T = TVyrTestPlayerItem;
constexpr TChunkDef kTestPlayerChunks[] = {
    Int<&T::ActorId>(1, 1),  Int<&T::Level>(2, 1),   Int<&T::Equip0>(11, 0), Int<&T::Equip1>(12, 0),
    Int<&T::Equip2>(13, 0),  Int<&T::Equip3>(14, 0), Int<&T::Equip4>(15, 0),
};

}  // namespace

const TChunkTable& TVyrTestPlayerItem::ChunkTable() const {
  static const TChunkTable table(kTestPlayerChunks);
  return table;
}

// The fields are unsigned, so a stored 65535 comes back as 65535, not -1.
int32_t TVyrTestPlayerItem::Equipment(int slot) const {
  switch (slot) {
    case 0: return Equip0;
    case 1: return Equip1;
    case 2: return Equip2;
    case 3: return Equip3;
    case 4: return Equip4;
    default: return 0;
  }
}

}  // namespace golvin
