/*
 * Saves and restores the interpreter's call frames and keeps the branch bytes and the stack
 * numbering consistent. The running script is not a chunk of its own: saving packs it into a byte
 * block that the chunk table writes, and loading unpacks that block, which is emptied after
 * either.
 */
#include "game/vyrg_script_data.h"

namespace golvin {
namespace {

using T = TVyrgScriptData;
constexpr TChunkDef kScriptDataChunks[] = {
    Int<&T::PackedScriptLength>(1, 0),
    Dyn<&T::PackedScript>(2, Storage::U8).WriteSize(SizeFromCount<&T::PackedScriptLength, 1>),
    Int<&T::LineIndex>(11, 0),
    Int<&T::EventID>(12, 0),
    Bool<&T::StartedByKey>(13, false),
    Int<&T::BranchResultsLength>(21, 0),
    Dyn<&T::BranchResults>(22, Storage::U8).WriteSize(SizeFromCount<&T::BranchResultsLength, 1>),
};

}  // namespace

const TChunkTable& TVyrgScriptData::ChunkTable() const {
  static const TChunkTable table(kScriptDataChunks);
  return table;
}

// Script has no entry in the chunk table, so it is emptied here.
void TVyrgScriptData::AfterClear() { Script.Clear(); }

void TVyrgScriptData::GrowBranchResults(int32_t n) {
  if (n > static_cast<int32_t>(BranchResults.Size())) BranchResults.Resize(static_cast<size_t>(n));
  BranchResultsLength = static_cast<int32_t>(BranchResults.Size());
}

// With no bytes yet, indent 3 grows the block to four, leaving 0 to 2 at zero.
void TVyrgScriptData::SetBranchResult(int32_t indent, uint8_t value) {
  if (indent < 0) return;
  GrowBranchResults(indent + 1);
  BranchResults.SetU8(static_cast<size_t>(indent), value);
}

void TVyrgScriptData::SaveToStream(TWriteStream& stream) {
  TWriteStream packed;
  Script.SaveToStream(packed);
  // Block and lengths must be ready before the base class writes the chunks.
  PackedScript.Bytes.assign(packed.Bytes().begin(), packed.Bytes().end());
  PackedScriptLength = static_cast<int32_t>(PackedScript.Size());
  BranchResultsLength = static_cast<int32_t>(BranchResults.Size());
  TCatalogItem::SaveToStream(stream);
  PackedScript.Bytes.clear();
  PackedScript.Bytes.shrink_to_fit();
}

void TVyrgScriptData::LoadFromStream(TReadStream& stream) {
  TCatalogItem::LoadFromStream(stream);
  // The blocks as read count, not the lengths stored beside them.
  BranchResultsLength = static_cast<int32_t>(BranchResults.Size());
  TReadStream packed(PackedScript.Bytes.data(), PackedScript.Bytes.size());
  Script.LoadFromStream(packed);
  PackedScript.Bytes.clear();
  PackedScript.Bytes.shrink_to_fit();
  PackedScriptLength = 0;
}

// With IDs 1 to n, n + 1 is free, so a frame is always created.
TVyrgScriptData& TVyrgScriptDataList::Push() { return FindOrCreate(Count() + 1); }

void TVyrgScriptDataList::Pop() {
  if (Count() > 0) Delete(Count());
}

void TVyrgScriptDataList::LoadFromStream(TReadStream& stream) {
  TCatalog::LoadFromStream(stream);
  // With IDs 1 and 3 kept, Push would look up 3 and reuse a live frame, and Pop would look for a
  // missing 2.
  for (int i = 0; i < Count(); ++i) GetItem(i)->SetID(i + 1);
}

}  // namespace golvin
