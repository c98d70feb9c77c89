#pragma once
// Per-ID flag and rank blocks of items, skills, jobs, monsters and actors: a count chunk and a
// block of one byte per ID from 1.
#include <cstdint>

#include "data/catalog_base.h"

namespace golvin {

// The byte for a 1-based ID, or outside when the ID lies beyond the count (a block shorter than
// its count reads 0 there, as a zero-padded block would).
inline uint8_t FlagOf(const TDynBlock& block, int32_t count, int32_t id, uint8_t outside) {
  if (id < 1 || id > count) return outside;
  return block.U8(static_cast<size_t>(id) - 1);
}

// Resizes a block to n bytes; new entries take fill.
void ResizeFlagBlock(TDynBlock& block, int32_t& count, int32_t n, uint8_t fill);

// Cuts a block before writing: to min (limit, 1-based position of its last entry that is not
// filler). A negative limit sets no bound (no such section loaded).
void CutFlagBlock(TDynBlock& block, int32_t& count, int32_t limit, uint8_t filler);

// The number of records of a section for CutFlagBlock, -1 when the section does not exist.
inline int32_t SectionCount(const TCatalog* section) { return section ? section->Count() : -1; }

}  // namespace golvin
