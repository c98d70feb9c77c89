/*
 * Ties battle animations to their numbered chunks and keeps each animation's stored bytes beside
 * its parsed fields. NeedsParse decides which side counts: while it is set, a read parses and a
 * write builds new bytes; while it is clear, a read skips and a write repeats the kept bytes.
 * Loading or saving a single item sets the flag before and after, whereas loading the whole
 * catalog leaves it alone, so that items already held can be skipped.
 */
#include "data/vyr_animation.h"

#include "data/catalog_reset.h"

namespace golvin {

TVyrAnimation* DbAnimations = nullptr;

namespace {

using T = TVyrAnimationTimingItem;
// The first number is the stored chunk id, the second the field's initial value, which agrees with
// the member initializer in the header.
constexpr TChunkDef kTimingChunks[] = {
    Int<&T::Frame>(1, 0),
    Record<&T::Sound>(2),
    Fixed<&T::FlashScope>(3, 0),
    Int<&T::FlashRed>(4, 31),
    Int<&T::FlashGreen>(5, 31),
    Int<&T::FlashBlue>(6, 31),
    Int<&T::FlashStrength>(7, 31),
    Int<&T::Shake>(8, 0),
};

using C = TVyrAnimationCellItem;
constexpr TChunkDef kCellChunks[] = {
    Bool<&C::Visible>(1, true),
    Int<&C::CellIndex>(2, 0),
    Int<&C::X>(3, 0),
    Int<&C::Y>(4, 0),
    Int<&C::Zoom>(5, 100),
    Int<&C::ToneRed>(6, 100),
    Int<&C::ToneGreen>(7, 100),
    Int<&C::ToneBlue>(8, 100),
    Int<&C::Saturation>(9, 100),
    Int<&C::Transparency>(10, 0),
};

using P = TVyrAnimationPatternItem;
constexpr TChunkDef kPatternChunks[] = {
    List<&P::Cells>(1),
};

using A = TVyrAnimationItem;
constexpr TChunkDef kAnimationChunks[] = {
    Str<&A::Name>(1, Empty::Omit),
    Str<&A::GraphicName>(2, Empty::Omit),
    Bool<&A::LargeCells>(3, false).OnlyNewer(),
    List<&A::Timings>(6),
    Fixed<&A::Scope>(9, 0),
    Fixed<&A::Position>(10, 2),
    List<&A::Patterns>(12),
};

constexpr int kInitialPatterns = 20;

}  // namespace

const TChunkTable& TVyrAnimationTimingItem::ChunkTable() const {
  static const TChunkTable table(kTimingChunks);
  return table;
}

const TChunkTable& TVyrAnimationCellItem::ChunkTable() const {
  static const TChunkTable table(kCellChunks);
  return table;
}

const TChunkTable& TVyrAnimationPatternItem::ChunkTable() const {
  static const TChunkTable table(kPatternChunks);
  return table;
}

const TChunkTable& TVyrAnimationItem::ChunkTable() const {
  static const TChunkTable table(kAnimationChunks);
  return table;
}

// Setting NeedsParse here makes the next read parse, as a cleared item has no bytes whose length
// could be skipped.
void TVyrAnimationItem::AfterClear() {
  ResetCatalogTo(Patterns, kInitialPatterns);
  RawBytes.clear();
  NeedsParse = true;
}

void TVyrAnimationItem::LoadFromStream(TReadStream& stream) {
  // Nothing is compared here: the skip fits only a stream that holds the same record as last time,
  // so set NeedsParse first when the source may differ.
  if (!NeedsParse) {
    stream.Skip(RawBytes.size());
    return;
  }
  // Parsing finds where the chunk list ends; the seek back then captures exactly that span, for
  // instance 60 bytes for positions 40 to 100. The flag is cleared last, so a parse that throws
  // leaves it set.
  const size_t start = stream.Position();
  TCatalogItem::LoadFromStream(stream);
  const size_t end = stream.Position();
  stream.Seek(start);
  RawBytes.assign(stream.ReadView(end - start));
  NeedsParse = false;
}

void TVyrAnimationItem::SaveToStream(TWriteStream& stream) {
  // Once the bytes are kept, later edits to the fields reach the stream only after NeedsParse is
  // set again.
  if (NeedsParse) {
    TWriteStream list;
    WriteChunkList(list);
    RawBytes = list.TakeBytes();
    NeedsParse = false;
  }
  stream.WriteBytes(RawBytes.data(), RawBytes.size());
}

void TVyrAnimationItem::Assign(const TCatalogBaseItem& source) {
  // Must come before the base call: with the flag clear, a read would skip this item's own old
  // length and keep its old fields.
  NeedsParse = true;
  TCatalogItem::Assign(source);
}

void TVyrAnimation::LoadItem(int position, TReadStream& stream) {
  if (TVyrAnimationItem* item = GetItem(position)) {
    // Set before, to force a parse, and again after, so that a later load of the whole catalog
    // does not skip by the length of this record.
    item->NeedsParse = true;
    item->LoadFromStream(stream);
    item->NeedsParse = true;
  }
}

void TVyrAnimation::SaveItem(int position, TWriteStream& stream) {
  if (TVyrAnimationItem* item = GetItem(position)) {
    // Forces the bytes to be rebuilt from the current fields, even when older ones are kept.
    item->NeedsParse = true;
    item->SaveToStream(stream);
    item->NeedsParse = true;
  }
}

void TVyrAnimation::LoadFromStream(TReadStream& stream) {
  try {
    // With 12 items held and a count of 10, the last two go and the first ten stay with their kept
    // bytes.
    const uint32_t count = ReadVarInt(stream);
    // Items beyond the new count go first; the last item each time, so that IDs with gaps
    // cannot keep the loop from ending.
    while (static_cast<uint32_t>(Count()) > count) Delete(IDAt(Count() - 1));
    LoadItems(stream, count);
  } catch (...) {
    // A failed load leaves an empty catalog rather than a mix of old and new items.
    Clear();
    throw;
  }
}

}  // namespace golvin
