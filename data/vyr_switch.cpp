/*
 * Ties the one chunk of a switch item, number 1, to its name for loading and saving.
 */
#include "data/vyr_switch.h"

namespace golvin {

TVyrSwitch* DbSwitches = nullptr;

namespace {

constexpr TChunkDef kSwitchChunks[] = {
    Str<&TVyrSwitchItem::Name>(1, Empty::Omit),
};

}  // namespace

const TChunkTable& TVyrSwitchItem::ChunkTable() const {
  static const TChunkTable table(kSwitchChunks);
  return table;
}

}  // namespace golvin
