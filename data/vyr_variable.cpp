/*
 * Ties the one chunk of a variable item, number 1, to its name for loading and saving.
 */
#include "data/vyr_variable.h"

namespace golvin {

TVyrVariable* DbVariables = nullptr;

namespace {

constexpr TChunkDef kVariableChunks[] = {
    Str<&TVyrVariableItem::Name>(1, Empty::Omit),
};

}  // namespace

const TChunkTable& TVyrVariableItem::ChunkTable() const {
  static const TChunkTable table(kVariableChunks);
  return table;
}

}  // namespace golvin
