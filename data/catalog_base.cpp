#include "data/catalog_base.h"

#include <algorithm>
#include <bit>
#include <unordered_map>

#include "platform/exceptions.h"

namespace golvin {

static_assert(std::endian::native == std::endian::little,
              "fixed blocks and doubles are copied as little-endian bytes");

// ---- TChunkTable --------------------------------------------------------------------------------

TChunkTable::TChunkTable(std::span<const TChunkDef> defs) {
  const Edition* editions[2] = {&NewerEdition(), &OlderEdition()};
  for (int e = 0; e < 2; ++e) {
    const uint8_t bit = editions[e]->Bit();
    for (const TChunkDef& def : defs)
      if (def.Editions & bit) FViews[e].push_back(&def);
    // Fields this edition lacks are still cleared, by the other edition's line.
    std::vector<const TChunkDef*> order;
    for (const TChunkDef& def : defs) {
      if (def.Editions & bit) continue;
      const bool known = std::any_of(FViews[e].begin(), FViews[e].end(),
                                     [&](const TChunkDef* d) { return d->Id == def.Id; });
      if (!known) order.push_back(&def);
    }
    order.insert(order.end(), FViews[e].begin(), FViews[e].end());
    for (const TChunkDef* def : order) {
      // A fixed block sized by its record (a tile layer) is cleared by the record's AfterClear.
      if (def->KeepOnClear || (def->Kind == ChunkKind::FixedBlock && def->SizeHook)) continue;
      FClear[e].push_back({def->Field, def, def->IntInit, def->Kind, def->Type});
    }
  }
}

const TChunkDef* TChunkTable::Find(uint32_t id, const Edition& edition) const {
  const auto& view = FViews[edition.IsOlder() ? 1 : 0];
  auto it = std::lower_bound(view.begin(), view.end(), id,
                             [](const TChunkDef* d, uint32_t value) {
                               return static_cast<uint32_t>(d->Id) < value;
                             });
  return it != view.end() && static_cast<uint32_t>((*it)->Id) == id ? *it : nullptr;
}

// ---- TCatalogBaseItem ---------------------------------------------------------------------------

namespace {

TCatalogBaseItem& RecordAt(void* field) { return *static_cast<TCatalogBaseItem*>(field); }
TCatalog& ListAt(void* field) { return *static_cast<TCatalog*>(field); }

void FillElements(void* field, Storage type, size_t bytes, int32_t value) {
  if (bytes == 0) return;  // an empty block has no storage at all
  auto* p = static_cast<uint8_t*>(field);
  switch (StorageWidth(type)) {
    case 1:
      if (bytes == 1) *p = static_cast<uint8_t>(value);  // the usual one-byte block
      else std::memset(p, static_cast<uint8_t>(value), bytes);
      break;
    case 2: {
      const uint16_t v = static_cast<uint16_t>(value);
      for (size_t at = 0; at + 2 <= bytes; at += 2) std::memcpy(p + at, &v, 2);
      break;
    }
    default:
      for (size_t at = 0; at + 4 <= bytes; at += 4) std::memcpy(p + at, &value, 4);
      break;
  }
}

// The bytes of a dynamic block that the writer writes: the size the record declares, but never
// more than the block holds. A count larger than its block (possible only in a record made in code
// or read from a damaged file) must not read past the block or make the writer allocate what the
// count claims. Element reads beyond a block give 0, so the shorter chunk reads back to the same
// values as a zero-padded one.
size_t DynamicBlockWriteSize(const TChunkDef& def, const TCatalogBaseItem& record,
                             const TDynBlock& block) {
  if (!def.SizeHook) return block.Size();
  return std::min(static_cast<size_t>(std::max(def.SizeHook(record), 0)), block.Size());
}

}  // namespace

void TCatalogBaseItem::Clear() {
  for (const TChunkTable::TClearStep& step : ChunkTable().ClearSteps(ActiveEdition())) {
    void* field = step.Field(*this);
    if (step.Kind == ChunkKind::Int || step.Kind == ChunkKind::Bool) {
      StoreInt(field, step.Type, static_cast<uint32_t>(step.IntInit));
      continue;
    }
    const TChunkDef* def = step.Def;
    switch (step.Kind) {
      case ChunkKind::Int:
      case ChunkKind::Bool:
        break;
      case ChunkKind::FixedBlock:
        FillElements(field, def->Type, def->FieldBytes, def->IntInit);
        break;
      case ChunkKind::DynamicBlock: {
        auto& block = *static_cast<TDynBlock*>(field);
        block.Bytes.assign(static_cast<size_t>(def->InitCount) * StorageWidth(def->Type), 0);
        FillElements(block.Bytes.data(), def->Type, block.Bytes.size(), def->IntInit);
        break;
      }
      case ChunkKind::String:
        if (def->StringInit[0] == '\0') static_cast<std::string*>(field)->clear();
        else *static_cast<std::string*>(field) = def->StringInit;
        break;
      case ChunkKind::List:
        ListAt(field).Clear();
        break;
      case ChunkKind::Record:
        RecordAt(field).Clear();
        break;
      case ChunkKind::Double:
        *static_cast<double*>(field) = def->DoubleInit;
        break;
      case ChunkKind::None:
        break;
    }
  }
  AfterClear();
}

void TCatalogBaseItem::Assign(const TCatalogBaseItem& source) {
  TWriteStream scratch;
  // The generic writer, not SaveToStream: copying never changes the source.
  const_cast<TCatalogBaseItem&>(source).WriteChunkList(scratch);
  TReadStream reader(scratch.Bytes());
  LoadFromStream(reader);
}

void TCatalogBaseItem::ReadChunk(const TChunkDef& def, TReadStream& stream, uint32_t length) {
  if (def.ReadHook) def.ReadHook(*this);
  void* field = def.Field(*this);
  switch (def.Kind) {
    case ChunkKind::Int:
      // One varint wherever the declared length says it ends.
      StoreInt(field, def.Type, ReadVarInt(stream));
      break;
    case ChunkKind::FixedBlock: {
      const int32_t size = def.SizeHook ? def.SizeHook(*this) : def.Size;
      if (size >= 0 && length == static_cast<uint32_t>(size)) stream.ReadBytes(field, length);
      break;
    }
    case ChunkKind::DynamicBlock: {
      auto& block = *static_cast<TDynBlock*>(field);
      std::string_view bytes = stream.ReadView(length);
      block.Bytes.assign(bytes.begin(), bytes.end());
      break;
    }
    case ChunkKind::String:
      static_cast<std::string*>(field)->assign(stream.ReadView(length));
      break;
    case ChunkKind::List:
      ListAt(field).LoadFromStream(stream);
      break;
    case ChunkKind::Record:
      RecordAt(field).LoadFromStream(stream);
      break;
    case ChunkKind::Bool:
      if (length == 1) StoreInt(field, def.Type, stream.ReadByte());
      break;
    case ChunkKind::Double:
      if (length == 8) stream.ReadBytes(field, 8);
      break;
    case ChunkKind::None:
      break;
  }
}

void TCatalogBaseItem::LoadFromStream(TReadStream& stream) {
  if (FFreshlyCleared) FFreshlyCleared = false;
  else Clear();
  ReadChunkList(stream);
}

void TCatalogBaseItem::ReadChunkList(TReadStream& stream) {
  const Edition& edition = ActiveEdition();
  const TChunkTable& table = ChunkTable();
  const auto view = table.For(edition);
  size_t next = 0;  // chunks mostly arrive in table order: try the next line first
  for (;;) {
    const uint32_t id = ReadVarInt(stream);
    if (id == 0) return;
    const uint32_t length = ReadVarInt(stream);
    const size_t end = stream.Position() + length;
    if (length > stream.Remaining()) TReadStream::RaiseReadError();
    // Chunks at their omission defaults are left out, so the id is usually a few lines ahead.
    const TChunkDef* def = nullptr;
    size_t at = next;
    while (at < view.size() && at < next + 8 && static_cast<uint32_t>(view[at]->Id) < id) ++at;
    if (at < view.size() && static_cast<uint32_t>(view[at]->Id) == id) {
      def = view[at];
      next = at + 1;
    } else if ((def = table.Find(id, edition)) != nullptr) {
      next = static_cast<size_t>(std::find(view.begin(), view.end(), def) - view.begin()) + 1;
    }
    if (def) ReadChunk(*def, stream, length);
    // Realigns after unknown ids, wrongly sized chunks and nested lists that read more or less.
    stream.Seek(end);
  }
}

void TCatalogBaseItem::SaveToStream(TWriteStream& stream) { WriteChunkList(stream); }

void TCatalogBaseItem::WriteChunkList(TWriteStream& stream) {
  for (const TChunkDef* def : ChunkTable().For(ActiveEdition())) {
    if (def->OmitHook && def->OmitHook(*this)) continue;
    void* field = def->Field(*this);
    const uint32_t id = static_cast<uint32_t>(def->Id);
    switch (def->Kind) {
      case ChunkKind::Int: {
        const int32_t value = LoadStoredInt(field, def->Type);
        if (value == def->IntDefault) break;
        WriteVarInt(stream, id);
        WriteVarInt(stream, static_cast<uint32_t>(value), true);
        break;
      }
      case ChunkKind::FixedBlock: {
        const int32_t size = def->SizeHook ? def->SizeHook(*this) : def->Size;
        WriteVarInt(stream, id);
        WriteVarInt(stream, static_cast<uint32_t>(std::max(size, 0)));
        if (size > 0) stream.WriteBytes(field, static_cast<size_t>(size));
        break;
      }
      case ChunkKind::DynamicBlock: {
        const auto& block = *static_cast<const TDynBlock*>(field);
        const size_t have = DynamicBlockWriteSize(*def, *this, block);
        WriteVarInt(stream, id);
        WriteVarInt(stream, static_cast<uint32_t>(have));
        stream.WriteBytes(block.Bytes.data(), have);
        break;
      }
      case ChunkKind::String: {
        const auto& text = *static_cast<const std::string*>(field);
        if (text.empty() && def->OmitIfEmpty) break;
        WriteVarInt(stream, id);
        WriteString(stream, text);
        break;
      }
      case ChunkKind::List:
      case ChunkKind::Record: {
        TWriteStream scratch;
        if (def->Kind == ChunkKind::List) ListAt(field).SaveToStream(scratch);
        else RecordAt(field).SaveToStream(scratch);
        WriteVarInt(stream, id);
        WriteVarInt(stream, static_cast<uint32_t>(scratch.Size()));
        stream.WriteBytes(scratch.Bytes().data(), scratch.Size());
        break;
      }
      case ChunkKind::Bool: {
        const uint8_t value = static_cast<uint8_t>(LoadStoredInt(field, def->Type));
        if (value == static_cast<uint8_t>(def->IntDefault)) break;
        WriteVarInt(stream, id);
        WriteVarInt(stream, 1);
        stream.WriteByte(value);
        break;
      }
      case ChunkKind::Double: {
        double value;
        std::memcpy(&value, field, 8);
        if (value == def->DoubleDefault) break;
        WriteVarInt(stream, id);
        WriteVarInt(stream, 8);
        stream.WriteBytes(&value, 8);
        break;
      }
      case ChunkKind::None:
        break;
    }
  }
  WriteVarInt(stream, 0);
}

void TCatalogBaseItem::DescribeChunk(int id, TCatalogVarData& varData, bool reading) {
  if (id <= 0) return;
  const TChunkDef* def = ChunkTable().Find(static_cast<uint32_t>(id), ActiveEdition());
  if (!def) return;
  // A chunk that the writer leaves out (a chip set table at its initial values) is not described
  // while writing.
  if (!reading && def->OmitHook && def->OmitHook(*this)) return;
  if (reading && def->ReadHook) def->ReadHook(*this);
  void* field = def->Field(*this);
  switch (def->Kind) {
    case ChunkKind::Int: varData.DescribeInt(field, def->IntDefault); break;
    case ChunkKind::Bool: varData.DescribeBool(field, static_cast<uint8_t>(def->IntDefault)); break;
    case ChunkKind::Double: varData.DescribeDouble(field, def->DoubleDefault); break;
    case ChunkKind::String: varData.DescribeString(field, def->OmitIfEmpty); break;
    case ChunkKind::DynamicBlock: {
      const size_t bytes = DynamicBlockWriteSize(*def, *this, *static_cast<TDynBlock*>(field));
      varData.Describe(def->Kind, field, static_cast<int32_t>(std::min<size_t>(bytes, INT32_MAX)));
      break;
    }
    default:
      varData.Describe(def->Kind, field, def->SizeHook ? def->SizeHook(*this) : def->Size);
      break;
  }
}

// ---- TCatalog -----------------------------------------------------------------------------------

TCatalog::TSlot TCatalog::PendingSlot(int32_t id, TPending pending) {
  const Edition& edition = ActiveEdition();
  if (FPendingEdition != &edition) {
    // Slots left under another edition are made now, while that is still known.
    if (FPendingEdition)
      for (const TSlot& slot : FItems) Made(slot);
    FPendingEdition = &edition;
  }
  TSlot slot;
  slot.ID = id;
  slot.Pending = pending;
  return slot;
}

void* TCatalog::ItemMemory(size_t hint) const {
  const size_t size = (ItemClass.Size + ItemClass.Align - 1) / ItemClass.Align * ItemClass.Align;
  if (FArenaLeft < size) {
    // A block holds the items still to come, as far as the list at hand announces them, but
    // at most twice the last block (8 at first) and 256: a damaged count costs at most as much
    // again as the items really read.
    constexpr size_t kFirst = 8, kLargest = 256;
    const size_t most = std::min<size_t>(std::max<size_t>(kFirst, 2 * size_t{FArenaBlockItems}), kLargest);
    const size_t items = std::clamp<size_t>(hint, 1, most);
    FArenaBlockItems = static_cast<uint32_t>(items);
    static_assert(alignof(std::max_align_t) >= 8);
    FArena.push_back(std::make_unique_for_overwrite<std::byte[]>(items * size));
    FArenaNext = FArena.back().get();
    FArenaLeft = items * size;
  }
  void* memory = FArenaNext;
  FArenaNext += size;
  FArenaLeft -= size;
  return memory;
}

TCatalog::TItemPtr TCatalog::NewItem(int32_t id, size_t hint) const {
  return TItemPtr(ItemClass.Make(id, ItemMemory(hint)));
}

void TCatalog::ReadPending(TCatalogItem& item, TPending pending) const {
  if (pending != TPending::ReadEmpty) return;
  static const uint8_t kEmptyList = 0;
  TReadStream empty(&kEmptyList, 1);
  item.FFreshlyCleared = true;
  item.LoadFromStream(empty);
  item.FFreshlyCleared = false;
}

TCatalog::TItemPtr TCatalog::MakePending(const TSlot& slot, size_t hint) const {
  TEditionScope scope(FPendingEdition ? *FPendingEdition : ActiveEdition());
  TItemPtr item = NewItem(slot.ID, hint);
  ReadPending(*item, slot.Pending);
  return item;
}

std::unique_ptr<TCatalogItem> TCatalog::HeapPending(const TSlot& slot) const {
  TEditionScope scope(FPendingEdition ? *FPendingEdition : ActiveEdition());
  std::unique_ptr<TCatalogItem> item = ItemClass(slot.ID);
  ReadPending(*item, slot.Pending);
  return item;
}

TCatalogItem* TCatalog::PeekItem(int position, std::unique_ptr<TCatalogItem>& scratch) const {
  if (position < 0 || position >= Count()) return nullptr;
  const TSlot& slot = FItems[position];
  if (slot.Item) return slot.Item.get();
  scratch = HeapPending(slot);
  return scratch.get();
}

void TCatalog::ClearItemAt(int position) {
  const TSlot& slot = FItems[position];
  if (slot.Item) slot.Item->Clear();
  else slot.Pending = TPending::Fresh;
}

std::vector<TCatalog::TSlot>::iterator TCatalog::LowerBound(int32_t id) {
  return std::lower_bound(FItems.begin(), FItems.end(), id,
                          [](const TSlot& slot, int32_t value) { return SlotID(slot) < value; });
}

void TCatalog::LoadItem(int position, TReadStream& stream) {
  if (TCatalogItem* item = GetItem(position)) item->LoadFromStream(stream);
}

void TCatalog::SaveItem(int position, TWriteStream& stream) {
  if (TCatalogItem* item = GetItem(position)) item->SaveToStream(stream);
}

void TCatalog::Assign(const TCatalog& source) {
  if (&source == this) return;
  Clear();
  for (const TSlot& slot : source.FItems) FindOrCreate(SlotID(slot)).Assign(source.Made(slot));
}

void TCatalog::LoadFromStream(TReadStream& stream) {
  Clear();
  try {
    LoadItems(stream, ReadVarInt(stream));
  } catch (...) {
    Clear();
    throw;
  }
}

void TCatalog::LoadItems(TReadStream& stream, uint32_t count) {
  // Each item takes at least two bytes, so a huge count ends in the read error, not in memory.
  FItems.reserve(FItems.size() + std::min<size_t>(count, stream.Remaining() / 2));
  // New items with an ID below the highest read so far wait here and are merged once at the
  // end: inserting each into place would make a file listed in descending order quadratic.
  std::vector<TSlot> late;
  std::unordered_map<int32_t, size_t> lateByID;
  for (; count > 0; --count) {
    const int32_t id = static_cast<int32_t>(ReadVarInt(stream));
    TSlot* slot = nullptr;
    if (FItems.empty() || SlotID(FItems.back()) < id) {
      FItems.push_back(PendingSlotFast(id, TPending::Fresh));
      slot = &FItems.back();
    } else if (auto it = LowerBound(id); it != FItems.end() && SlotID(*it) == id) {
      slot = &*it;
    } else {
      auto [place, added] = lateByID.try_emplace(id, late.size());
      if (added) late.push_back(PendingSlotFast(id, TPending::Fresh));
      slot = &late[place->second];
    }
    if (!slot->Item) {
      // Reading an empty chunk list leaves the item as an empty list always leaves it, whatever
      // it was before: it stays unmade.
      if (stream.NextByteIs(0)) {
        stream.Skip(1);
        slot->Pending = TPending::ReadEmpty;
        continue;
      }
      const bool fresh = slot->Pending == TPending::Fresh;
      slot->Item = MakePending(*slot, count);
      slot->Pending = TPending::None;
      slot->Item->FFreshlyCleared = fresh;  // no second Clear
    }
    slot->Item->LoadFromStream(stream);
    slot->Item->FFreshlyCleared = false;
  }
  if (!late.empty()) {
    const auto byID = [](const TSlot& a, const TSlot& b) { return SlotID(a) < SlotID(b); };
    std::sort(late.begin(), late.end(), byID);
    const auto middle = static_cast<std::ptrdiff_t>(FItems.size());
    FItems.insert(FItems.end(), std::make_move_iterator(late.begin()), std::make_move_iterator(late.end()));
    std::inplace_merge(FItems.begin(), FItems.begin() + middle, FItems.end(), byID);
  }
}

void TCatalog::SaveToStream(TWriteStream& stream) {
  WriteVarInt(stream, static_cast<uint32_t>(FItems.size()));
  for (int i = 0; i < Count(); ++i) {
    // An item not yet made is written from a fresh copy, so that writing makes nothing.
    std::unique_ptr<TCatalogItem> scratch;
    TCatalogItem* item = PeekItem(i, scratch);
    WriteVarInt(stream, static_cast<uint32_t>(item->ID));
    item->SaveToStream(stream);
  }
}

TCatalogItem* TCatalog::FindByID(int32_t id) const {
  if (FItems.empty() || SlotID(FItems.back()) < id) return nullptr;
  if (id > 0 && id <= Count() && SlotID(FItems[id - 1]) == id) return &Made(FItems[id - 1]);
  auto it = const_cast<TCatalog*>(this)->LowerBound(id);
  return it != FItems.end() && SlotID(*it) == id ? &Made(*it) : nullptr;
}

TCatalogItem& TCatalog::FindOrCreate(int32_t id) {
  if (!FItems.empty() && SlotID(FItems.back()) >= id) {
    // Items are kept in ascending order, so the first item not below id is the place.
    auto it = LowerBound(id);
    if (SlotID(*it) == id) return Made(*it);
    TSlot slot;
    slot.Item = NewItem(id);
    return *FItems.insert(it, std::move(slot))->Item;
  }
  TSlot slot;
  slot.Item = NewItem(id);
  FItems.push_back(std::move(slot));
  return *FItems.back().Item;
}

TCatalogItem& TCatalog::Add() {
  const int32_t id =
      FItems.empty() ? 1 : static_cast<int32_t>(static_cast<uint32_t>(SlotID(FItems.back())) + 1);
  TSlot slot;
  slot.Item = NewItem(id);
  FItems.push_back(std::move(slot));
  return *FItems.back().Item;
}

void TCatalog::Delete(int32_t id) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TSlot& slot) { return SlotID(slot) == id; });
  if (it == FItems.end()) return;
  it = FItems.erase(it);
  // Items after it are made first: an item's initial values may depend on its ID.
  for (; it != FItems.end(); ++it) {
    TCatalogItem& item = Made(*it);
    item.SetID(item.ID - 1);
  }
}

void TCatalog::Remove(int32_t id) {
  auto it = std::find_if(FItems.begin(), FItems.end(), [&](const TSlot& slot) { return SlotID(slot) == id; });
  if (it != FItems.end()) FItems.erase(it);
}

void TCatalog::SetCount(int n) {
  Clear();
  FItems.reserve(n > 0 ? static_cast<size_t>(n) : 0);
  for (int id = 1; id <= n; ++id) FItems.push_back(PendingSlotFast(id, TPending::Fresh));
}

[[noreturn]] void RaiseMissingRecord(std::optional<TextId> text) {
  throw Exception(text ? Text(*text) : std::string("missing record"));
}

}  // namespace golvin
