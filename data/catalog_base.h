#pragma once
// Records and catalogs in the chunk format, and the generic reader and writer.
//
// HOW TO WRITE A RECORD CLASS
//
// A record class derives from TCatalogBaseItem (a plain record) or TCatalogItem (a record with an ID
// kept in a catalog), declares its fields as plain members, and describes them in ONE sorted table:
//
//   // data/vyr_thing.h
//   class TVyrThingItem : public TCatalogItem {
//    public:
//     explicit TVyrThingItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
//     const TChunkTable& ChunkTable() const override;
//     int32_t Power = 0;
//     int32_t Level = 0;
//     int32_t MaxLevel = 0;
//     uint16_t Flags[4] = {};      // a fixed block of 8 bytes
//     TDynBlock Targets;            // a dynamic block of 16-bit values
//     int32_t TargetCount = 0;
//     TVyrMusic Theme;              // a sub-record (kind 5)
//   };
//   class TVyrThing : public TCatalogOf<TVyrThingItem> {
//    public:
//     TVyrThing() : TCatalogOf(TextId::InvalidThing) {}   // the text goes into data/string_table.h
//   };
//   extern TVyrThing* DbThings;     // the section global, defined in data/vyr_thing.cpp
//
//   // data/vyr_thing.cpp
//   TVyrThing* DbThings = nullptr;
//   namespace {
//   using T = TVyrThingItem;
//   constexpr TChunkDef kThingChunks[] = {
//       Str<&T::Name>(1, Empty::Omit),                      // id, omit-if-empty, initial ""
//       Int<&T::Power>(2, 10),                               // id, omission default = initial
//       Int<&T::Level>(3, 0, 5),                             // id, omission default, initial
//       Fixed<&T::Flags>(4, 0),                              // id, initial element value
//       Int<&T::TargetCount>(5, 0).OnlyNewer(),              // absent in the older edition
//       Dyn<&T::Targets>(6, Storage::U16, 1, 0).WriteSize(SizeFromCount<&T::TargetCount, 2>),
//       Record<&T::Theme>(7),
//       Int<&T::MaxLevel>(8, 99).OnlyNewer(),                // the same id with other defaults
//       Int<&T::MaxLevel>(8, 50).OnlyOlder(),                //   per edition: two lines
//   };
//   }  // namespace
//   const TChunkTable& TVyrThingItem::ChunkTable() const {
//     static const TChunkTable table(kThingChunks);
//     return table;
//   }
//
// Ids are ascending; one id may appear twice only with disjoint editions. Clear() sets every field
// to the table's initial value; override AfterClear() for what the table cannot say (curves filled
// from tables, catalogs reset to n items). Fields of sub-objects are reached with member paths:
// Str<&TVyrVocabulary::Shop1, &TVyrVocabularyShop::Greeting>(54). Hooks: .OmitWhen(fn) leaves a chunk
// out on write while fn(record) holds; .WriteSize(fn) gives a block's byte size on write (and a
// fixed block's expected size on read); .BeforeRead(fn) prepares a field (resizes a layer) before
// its payload is read; .Bytes(n) stores a fixed block shorter than its field (an older edition's
// size); .NotCleared() keeps a field through Clear. Sub-records and sub-catalogs may be members or
// std::unique_ptr members. Every record reads, writes and clears for ActiveEdition() (edition.h).
//
// A SECTION OF THE DATABASE is one line in the section table kSections of data/vyr_data_base.cpp,
// in creation order, and the include of its header there:
//   GOLVIN_SECTION(TVyrThing, DbThings, 26, kBothEditions),
// Other files with a signature (map tree, map, save file) read it with CheckSignature and their
// chunk lists with the same classes. Register every new record class in the table of
// tests/data/record_classes_test.cpp, and every new kind of file in kInspectKinds of
// tools/golvin-inspect/main.cpp (see tools/golvin-inspect/file_kinds.h).
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/chunk_stream.h"
#include "data/edition.h"
#include "data/string_table.h"

namespace golvin {

class TCatalogBaseItem;
class TCatalog;

enum class ChunkKind : uint8_t {
  Int = 0,
  FixedBlock = 1,
  DynamicBlock = 2,
  String = 3,
  List = 4,
  Record = 5,
  Bool = 6,
  Double = 7,
  None = 8,
};

// How an int or bool field, or one element of a block, is held in memory.
enum class Storage : uint8_t { I32, I16, U16, I8, U8, Bool, Double, String, Object };

inline int StorageWidth(Storage s) {
  switch (s) {
    case Storage::I32: return 4;
    case Storage::I16: case Storage::U16: return 2;
    default: return 1;
  }
}

// Reads an integer field of the given storage as a 32-bit value (sign- or zero-extended).
inline int32_t LoadStoredInt(const void* field, Storage s) {
  switch (s) {
    case Storage::I32: { int32_t v; std::memcpy(&v, field, 4); return v; }
    case Storage::I16: { int16_t v; std::memcpy(&v, field, 2); return v; }
    case Storage::U16: { uint16_t v; std::memcpy(&v, field, 2); return v; }
    case Storage::I8: return *static_cast<const int8_t*>(field);
    case Storage::Bool: return *static_cast<const bool*>(field) ? 1 : 0;
    default: return *static_cast<const uint8_t*>(field);
  }
}

// Stores the low bits of a 32-bit value into a field of the given storage.
inline void StoreInt(void* field, Storage s, uint32_t value) {
  switch (s) {
    case Storage::I32: { int32_t v = static_cast<int32_t>(value); std::memcpy(field, &v, 4); break; }
    case Storage::I16: case Storage::U16: {
      uint16_t v = static_cast<uint16_t>(value);
      std::memcpy(field, &v, 2);
      break;
    }
    case Storage::Bool: *static_cast<bool*>(field) = (value & 0xFF) != 0; break;
    default: *static_cast<uint8_t*>(field) = static_cast<uint8_t>(value); break;
  }
}

// A heap block of a dynamic-block chunk: the bytes as read, little-endian elements. Element reads
// beyond the end give 0, so a count field larger than the block never reads past it.
class TDynBlock {
 public:
  std::vector<uint8_t> Bytes;

  size_t Size() const { return Bytes.size(); }
  void Resize(size_t bytes) { Bytes.resize(bytes); }
  uint16_t U16(size_t index) const {
    if (index >= Bytes.size() / 2) return 0;
    return static_cast<uint16_t>(Bytes[2 * index] | (Bytes[2 * index + 1] << 8));
  }
  int16_t I16(size_t index) const { return static_cast<int16_t>(U16(index)); }
  uint8_t U8(size_t index) const { return index < Bytes.size() ? Bytes[index] : 0; }
  // Grows the block when the index lies beyond it.
  void SetU16(size_t index, uint16_t value) {
    if (Bytes.size() < 2 * index + 2) Bytes.resize(2 * index + 2);
    Bytes[2 * index] = static_cast<uint8_t>(value);
    Bytes[2 * index + 1] = static_cast<uint8_t>(value >> 8);
  }
  void SetU8(size_t index, uint8_t value) {
    if (Bytes.size() < index + 1) Bytes.resize(index + 1);
    Bytes[index] = value;
  }
  bool operator==(const TDynBlock&) const = default;
};

// The Part-level field descriptor that DescribeChunk fills for one chunk id.
class TCatalogVarData {
 public:
  ChunkKind Kind = ChunkKind::None;
  void* Field = nullptr;
  int32_t Size = 0;
  int32_t IntDefault = std::numeric_limits<int32_t>::max();
  uint8_t BoolDefault = 0;
  double DoubleDefault = 0;
  bool OmitIfEmpty = false;

  void Describe(ChunkKind kind, void* field, int32_t size) {
    Kind = kind;
    Field = field;
    Size = size;
    IntDefault = std::numeric_limits<int32_t>::max();
  }
  void DescribeInt(void* field, int32_t intDefault) {
    Kind = ChunkKind::Int;
    Field = field;
    Size = 0;
    IntDefault = intDefault;
  }
  void DescribeBool(void* field, uint8_t boolDefault) {
    Kind = ChunkKind::Bool;
    Field = field;
    Size = 1;
    BoolDefault = boolDefault;
  }
  void DescribeDouble(void* field, double doubleDefault) {
    Kind = ChunkKind::Double;
    Field = field;
    Size = 8;
    DoubleDefault = doubleDefault;
  }
  void DescribeString(void* field, bool omitIfEmpty) {
    Kind = ChunkKind::String;
    Field = field;
    Size = 0;
    OmitIfEmpty = omitIfEmpty;
  }
};

enum class Empty : uint8_t { Keep, Omit };

using TFieldAccess = void* (*)(TCatalogBaseItem&);
using TSizeHook = int32_t (*)(const TCatalogBaseItem&);
using TOmitHook = bool (*)(const TCatalogBaseItem&);
using TReadHook = void (*)(TCatalogBaseItem&);

// One line of a record class's chunk table.
struct TChunkDef {
  int16_t Id = 0;
  ChunkKind Kind = ChunkKind::None;
  Storage Type = Storage::I32;   // int/bool field, or one element of a block
  uint8_t Editions = kBothEditions;
  bool OmitIfEmpty = false;      // string: left out when empty
  bool KeepOnClear = false;      // Clear leaves the field alone
  int32_t Size = 0;              // fixed block bytes as stored; 1 bool; 8 double
  int32_t FieldBytes = 0;        // fixed block: the field's own size in memory
  int32_t IntDefault = std::numeric_limits<int32_t>::max();  // int and bool omission default
  int32_t IntInit = 0;           // int and bool initial value; a block's initial element value
  int32_t InitCount = 0;         // dynamic block: number of initial elements
  double DoubleDefault = 0;
  double DoubleInit = 0;
  const char* StringInit = "";
  TFieldAccess Field = nullptr;
  TSizeHook SizeHook = nullptr;
  TOmitHook OmitHook = nullptr;
  TReadHook ReadHook = nullptr;

  constexpr TChunkDef OnlyNewer() const { TChunkDef d = *this; d.Editions = kNewerOnly; return d; }
  constexpr TChunkDef OnlyOlder() const { TChunkDef d = *this; d.Editions = kOlderOnly; return d; }
  constexpr TChunkDef NotCleared() const { TChunkDef d = *this; d.KeepOnClear = true; return d; }
  constexpr TChunkDef Bytes(int32_t size) const { TChunkDef d = *this; d.Size = size; return d; }
  constexpr TChunkDef OmitWhen(TOmitHook hook) const { TChunkDef d = *this; d.OmitHook = hook; return d; }
  constexpr TChunkDef WriteSize(TSizeHook hook) const { TChunkDef d = *this; d.SizeHook = hook; return d; }
  constexpr TChunkDef BeforeRead(TReadHook hook) const { TChunkDef d = *this; d.ReadHook = hook; return d; }
};

// A class's chunk table with its per-edition views.
class TChunkTable {
 public:
  template <size_t N>
  explicit TChunkTable(const TChunkDef (&defs)[N]) : TChunkTable(std::span<const TChunkDef>(defs, N)) {}
  explicit TChunkTable(std::span<const TChunkDef> defs);

  // The chunks the edition knows, in table order (ascending ids).
  std::span<const TChunkDef* const> For(const Edition& edition) const {
    return FViews[edition.IsOlder() ? 1 : 0];
  }
  const TChunkDef* Find(uint32_t id, const Edition& edition) const;
  // One field Clear sets, packed small because Clear runs for every record read.
  struct TClearStep {
    TFieldAccess Field;
    const TChunkDef* Def;
    int32_t IntInit;
    ChunkKind Kind;
    Storage Type;
  };
  // What Clear sets for the edition: lines of other editions whose ids this edition lacks first,
  // then this edition's own; without the fields Clear leaves alone.
  std::span<const TClearStep> ClearSteps(const Edition& edition) const {
    return FClear[edition.IsOlder() ? 1 : 0];
  }

 private:
  std::vector<const TChunkDef*> FViews[2];
  std::vector<TClearStep> FClear[2];
};

// TCatalogBaseItem: a record described by its chunk table.
class TCatalogBaseItem {
 public:
  virtual ~TCatalogBaseItem() = default;
  // The class's chunk table (the record's first virtual slot).
  virtual const TChunkTable& ChunkTable() const = 0;
  // Every field back to its initial value, then AfterClear.
  virtual void Clear();
  // Clear, then read what source writes. Any two record classes can be assigned. Source is left
  // as it is (a class whose SaveToStream counts writes does not count this one).
  virtual void Assign(const TCatalogBaseItem& source);
  virtual void LoadFromStream(TReadStream& stream);
  virtual void SaveToStream(TWriteStream& stream);

  // Fills varData for chunk id as the active edition describes it, or leaves Kind at None (also
  // while writing a chunk that the writer leaves out).
  void DescribeChunk(int id, TCatalogVarData& varData, bool reading);

 protected:
  TCatalogBaseItem() = default;
  TCatalogBaseItem(const TCatalogBaseItem&) = default;
  TCatalogBaseItem& operator=(const TCatalogBaseItem&) = default;
  virtual void AfterClear() {}
  // The generic reader's loop, without the Clear that LoadFromStream begins with.
  void ReadChunkList(TReadStream& stream);
  // The generic writer: the chunk list, without what a class's SaveToStream adds.
  void WriteChunkList(TWriteStream& stream);
  void ReadChunk(const TChunkDef& def, TReadStream& stream, uint32_t length);

 private:
  friend class TCatalog;
  // Set by a catalog between creating an item (which clears it) and loading it, so that the
  // load does not clear it a second time.
  bool FFreshlyCleared = false;
};

// TCatalogItem: a record with a 1-based ID, kept in a catalog.
class TCatalogItem : public TCatalogBaseItem {
 public:
  int32_t ID = 0;
  std::string Name;

  virtual void SetID(int32_t id) { ID = id; }

 protected:
  explicit TCatalogItem(int32_t id = 0) : ID(id) {}
};

// A class of small records that come by the thousand, whose members all copy and whose initial
// values do not depend on the ID, says
//   static constexpr bool kFreshByCopy = true;
// and its fresh items are copies of one cleared prototype per edition instead of running Clear
// over each new record.
template <class ItemT>
constexpr bool FreshByCopy() {
  if constexpr (requires { ItemT::kFreshByCopy; }) return ItemT::kFreshByCopy;
  else return false;
}

template <class ItemT>
const ItemT& FreshPrototype() {
  static const ItemT newer = [] {
    TEditionScope scope(NewerEdition());
    return ItemT(0);
  }();
  static const ItemT older = [] {
    TEditionScope scope(OlderEdition());
    return ItemT(0);
  }();
  return ActiveEdition().IsOlder() ? older : newer;
}

// The item class's virtual constructor: a new item with an ID, made in memory of the class's
// size and alignment when given, else on the heap.
using TItemFactory = TCatalogItem* (*)(int32_t id, void* memory);

template <class ItemT>
TCatalogItem* CreateWithID(int32_t id, void* memory) {
  if constexpr (FreshByCopy<ItemT>()) {
    static_assert(std::is_copy_constructible_v<ItemT>);
    const ItemT& prototype = FreshPrototype<ItemT>();
    ItemT* item = memory ? new (memory) ItemT(prototype) : new ItemT(prototype);
    item->ID = id;
    return item;
  } else {
    return memory ? new (memory) ItemT(id) : new ItemT(id);
  }
}

struct TItemClass {
  TItemFactory Make = nullptr;
  uint32_t Size = 0;
  uint32_t Align = 0;
  // A fresh item on the heap, for code that keeps it apart from any catalog.
  std::unique_ptr<TCatalogItem> operator()(int32_t id) const { return std::unique_ptr<TCatalogItem>(Make(id, nullptr)); }
};

template <class ItemT>
constexpr TItemClass ItemClassOf() {
  return {&CreateWithID<ItemT>, static_cast<uint32_t>(sizeof(ItemT)), static_cast<uint32_t>(alignof(ItemT))};
}

// TCatalog: owned items of one class in ascending ID order (IDs need not be contiguous).
//
// An item at its initial values need not exist yet: SetCount and an entry whose chunk list is
// empty (the single byte 0) leave a slot with only the ID, and the item is made the first time
// anyone asks for it, as it would have been made then (under the edition of the time). So a fresh
// battle animation's 20 frames or a file of empty entries cost a few bytes each until something
// reads or writes them.
class TCatalog {
 public:
  explicit TCatalog(TItemClass itemClass) : ItemClass(itemClass) {}
  virtual ~TCatalog() { Clear(); }
  TCatalog(const TCatalog&) = delete;
  TCatalog& operator=(const TCatalog&) = delete;

  virtual void LoadItem(int position, TReadStream& stream);
  virtual void SaveItem(int position, TWriteStream& stream);
  virtual void Assign(const TCatalog& source);
  // Reads a list; when anything raises, the catalog is cleared before the error travels on.
  virtual void LoadFromStream(TReadStream& stream);
  virtual void SaveToStream(TWriteStream& stream);

  void Clear() {
    FItems.clear();
    FArena.clear();
    FArenaLeft = 0;
    FArenaBlockItems = 0;
  }
  int Count() const { return static_cast<int>(FItems.size()); }
  // The item at a 0-based position, or nullptr.
  TCatalogItem* GetItem(int position) const {
    // The items after it are likely asked for next: their room is made with it.
    return position >= 0 && position < Count() ? &Made(FItems[position], Count() - position) : nullptr;
  }
  // The ID at a 0-based position (the position must exist); the item is not made for it.
  int32_t IDAt(int position) const { return SlotID(FItems[position]); }
  // The item at a position for reading only: the item itself when it exists, otherwise a fresh
  // one made into scratch and left out of the catalog (printing every record of a large file
  // then costs one record at a time). nullptr when there is no such position.
  TCatalogItem* PeekItem(int position, std::unique_ptr<TCatalogItem>& scratch) const;
  // Clears the item at a position (the position must exist); one not yet made stays so.
  void ClearItemAt(int position);
  TCatalogItem* FindByID(int32_t id) const;
  TCatalogItem& FindOrCreate(int32_t id);
  // A new item with the last item's ID + 1 (1 when empty), appended.
  TCatalogItem& Add();
  // Frees the item with that ID and lowers the ID of every item after it by 1.
  void Delete(int32_t id);
  // Frees the first item with that ID; the IDs of the others stay.
  void Remove(int32_t id);
  // Clear, then items 1 to n.
  void SetCount(int n);

  TItemClass ItemClass;

 protected:
  // Reads count items into the catalog as it stands: an ID it holds is read into that item, a new
  // one is added in its place. LoadFromStream is Clear, the count, then this.
  void LoadItems(TReadStream& stream, uint32_t count);

 private:
  enum class TPending : uint8_t {
    None,       // the item exists
    Fresh,      // as made with its ID
    ReadEmpty,  // as made, then read from an empty chunk list (which some classes mark)
  };
  // Items live in the catalog's own blocks (see ItemMemory): the slot only ends their life.
  struct TEndItem {
    void operator()(TCatalogItem* item) const { item->~TCatalogItem(); }
  };
  using TItemPtr = std::unique_ptr<TCatalogItem, TEndItem>;
  struct TSlot {
    int32_t ID = 0;  // while the item does not exist; then the item's own ID counts
    mutable TPending Pending = TPending::None;
    mutable TItemPtr Item;
  };
  static int32_t SlotID(const TSlot& slot) { return slot.Item ? slot.Item->ID : slot.ID; }
  TSlot PendingSlot(int32_t id, TPending pending);
  // A new item with the ID in the catalog's blocks; hint: how many more are likely to follow.
  TItemPtr NewItem(int32_t id, size_t hint = 1) const;
  void* ItemMemory(size_t hint) const;
  TItemPtr MakePending(const TSlot& slot, size_t hint = 1) const;
  // A fresh item with the slot's contents on the heap, for PeekItem.
  std::unique_ptr<TCatalogItem> HeapPending(const TSlot& slot) const;
  void ReadPending(TCatalogItem& item, TPending pending) const;
  TCatalogItem& Made(const TSlot& slot, size_t hint = 1) const {
    if (!slot.Item) {
      slot.Item = MakePending(slot, hint);
      slot.Pending = TPending::None;
    }
    return *slot.Item;
  }
  TSlot PendingSlotFast(int32_t id, TPending pending) {
    if (FPendingEdition != &ActiveEdition()) return PendingSlot(id, pending);
    TSlot slot;
    slot.ID = id;
    slot.Pending = pending;
    return slot;
  }
  std::vector<TSlot>::iterator LowerBound(int32_t id);

  // Blocks of item memory, each for a run of items (declared before the slots, which end the
  // items' lives first). Freed only by Clear: a deleted item's place stays.
  mutable std::vector<std::unique_ptr<std::byte[]>> FArena;
  mutable std::byte* FArenaNext = nullptr;
  mutable size_t FArenaLeft = 0;
  mutable uint32_t FArenaBlockItems = 0;
  std::vector<TSlot> FItems;
  // The edition under which the pending slots were left; they are made under it.
  const Edition* FPendingEdition = nullptr;
};

// A catalog with typed getters. The checked getters raise the section's missing-record text.
template <class ItemT>
class TCatalogOf : public TCatalog {
 public:
  explicit TCatalogOf(std::optional<TextId> missingText = std::nullopt)
      : TCatalog(ItemClassOf<ItemT>()), FMissingText(missingText) {}

  ItemT* GetItem(int position) const { return static_cast<ItemT*>(TCatalog::GetItem(position)); }
  ItemT* FindByID(int32_t id) const { return static_cast<ItemT*>(TCatalog::FindByID(id)); }
  ItemT& FindOrCreate(int32_t id) { return static_cast<ItemT&>(TCatalog::FindOrCreate(id)); }
  ItemT& Add() { return static_cast<ItemT&>(TCatalog::Add()); }
  ItemT& ItemByIndex(int position) const {
    ItemT* item = GetItem(position);
    if (!item) RaiseMissing();
    return *item;
  }
  ItemT& ItemByID(int32_t id) const {
    ItemT* item = FindByID(id);
    if (!item) RaiseMissing();
    return *item;
  }

 private:
  [[noreturn]] void RaiseMissing() const;
  std::optional<TextId> FMissingText;
};

[[noreturn]] void RaiseMissingRecord(std::optional<TextId> text);

template <class ItemT>
void TCatalogOf<ItemT>::RaiseMissing() const {
  RaiseMissingRecord(FMissingText);
}

// ---- Building chunk tables -------------------------------------------------------------------

namespace chunk_detail {

template <class M> struct MemberOf;
template <class C, class F> struct MemberOf<F C::*> {
  using Owner = C;
  using Field = F;
};

template <auto M, auto... Rest> struct FirstOf { static constexpr auto value = M; };

template <auto... Ms>
using OwnerOf = typename MemberOf<std::remove_cv_t<decltype(FirstOf<Ms...>::value)>>::Owner;

template <auto... Ms>
auto& Reach(TCatalogBaseItem& record) {
  return (static_cast<OwnerOf<Ms...>&>(record) .* ... .* Ms);
}

template <auto... Ms>
using FieldOf = std::remove_reference_t<decltype(Reach<Ms...>(std::declval<TCatalogBaseItem&>()))>;

template <class T> T& Deref(T& value) { return value; }
template <class T> T& Deref(std::unique_ptr<T>& value) { return *value; }

template <auto... Ms>
void* AccessValue(TCatalogBaseItem& record) {
  return static_cast<void*>(&Reach<Ms...>(record));
}
template <auto... Ms>
void* AccessRecord(TCatalogBaseItem& record) {
  return static_cast<void*>(static_cast<TCatalogBaseItem*>(&Deref(Reach<Ms...>(record))));
}
template <auto... Ms>
void* AccessList(TCatalogBaseItem& record) {
  return static_cast<void*>(static_cast<TCatalog*>(&Deref(Reach<Ms...>(record))));
}

template <class F> constexpr Storage StorageOf() {
  if constexpr (std::is_same_v<F, bool>) return Storage::Bool;
  else if constexpr (std::is_same_v<F, int32_t>) return Storage::I32;
  else if constexpr (std::is_same_v<F, int16_t>) return Storage::I16;
  else if constexpr (std::is_same_v<F, uint16_t>) return Storage::U16;
  else if constexpr (std::is_same_v<F, int8_t>) return Storage::I8;
  else if constexpr (std::is_same_v<F, uint8_t>) return Storage::U8;
  else static_assert(sizeof(F) == 0, "int fields are int32_t, int16_t, uint16_t, int8_t, uint8_t or bool");
}

template <class F> struct BlockElement { using Type = F; };
template <class E, size_t N> struct BlockElement<E[N]> { using Type = E; };
template <class E, size_t N> struct BlockElement<std::array<E, N>> { using Type = E; };

}  // namespace chunk_detail

// Kind 0: an int field; omitted on write when it equals omissionDefault.
template <auto... Ms>
constexpr TChunkDef Int(int id, int32_t omissionDefault, int32_t initial) {
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::Int;
  d.Type = chunk_detail::StorageOf<chunk_detail::FieldOf<Ms...>>();
  d.IntDefault = omissionDefault;
  d.IntInit = initial;
  d.Field = &chunk_detail::AccessValue<Ms...>;
  return d;
}
template <auto... Ms>
constexpr TChunkDef Int(int id, int32_t omissionDefault) {
  return Int<Ms...>(id, omissionDefault, omissionDefault);
}

// Kind 6: a bool (or raw byte) field.
template <auto... Ms>
constexpr TChunkDef Bool(int id, bool omissionDefault, bool initial) {
  TChunkDef d = Int<Ms...>(id, omissionDefault, initial);
  d.Kind = ChunkKind::Bool;
  d.Size = 1;
  return d;
}
template <auto... Ms>
constexpr TChunkDef Bool(int id, bool omissionDefault) {
  return Bool<Ms...>(id, omissionDefault, omissionDefault);
}

// Kind 7: a double field.
template <auto... Ms>
constexpr TChunkDef Double(int id, double omissionDefault, double initial) {
  static_assert(std::is_same_v<chunk_detail::FieldOf<Ms...>, double>);
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::Double;
  d.Type = Storage::Double;
  d.Size = 8;
  d.DoubleDefault = omissionDefault;
  d.DoubleInit = initial;
  d.Field = &chunk_detail::AccessValue<Ms...>;
  return d;
}

// Kind 3: a string field.
template <auto... Ms>
constexpr TChunkDef Str(int id, Empty empty = Empty::Keep, const char* initial = "") {
  static_assert(std::is_same_v<chunk_detail::FieldOf<Ms...>, std::string>);
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::String;
  d.Type = Storage::String;
  d.OmitIfEmpty = empty == Empty::Omit;
  d.StringInit = initial;
  d.Field = &chunk_detail::AccessValue<Ms...>;
  return d;
}

// Kind 1: a fixed block (an array or a scalar field); Clear fills every element with initial.
// .Bytes(n) stores fewer bytes than the field holds (the older edition's shorter blocks).
template <auto... Ms>
constexpr TChunkDef Fixed(int id, int32_t initial) {
  using F = chunk_detail::FieldOf<Ms...>;
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::FixedBlock;
  d.Type = chunk_detail::StorageOf<typename chunk_detail::BlockElement<F>::Type>();
  d.Size = static_cast<int32_t>(sizeof(F));
  d.FieldBytes = static_cast<int32_t>(sizeof(F));
  d.IntInit = initial;
  d.Field = &chunk_detail::AccessValue<Ms...>;
  return d;
}

// Kind 2: a TDynBlock of elements; Clear leaves initialCount elements of initialValue. Written
// with the block's own size, or with the size .WriteSize declares when the block holds that much
// (never more than the block: element reads beyond it give 0 anyway).
template <auto... Ms>
constexpr TChunkDef Dyn(int id, Storage element, int32_t initialCount = 0, int32_t initialValue = 0) {
  static_assert(std::is_same_v<chunk_detail::FieldOf<Ms...>, TDynBlock>);
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::DynamicBlock;
  d.Type = element;
  d.InitCount = initialCount;
  d.IntInit = initialValue;
  d.Field = &chunk_detail::AccessValue<Ms...>;
  return d;
}

// Kind 5: a sub-record; kind 4: a sub-catalog. Always written.
template <auto... Ms>
constexpr TChunkDef Record(int id) {
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::Record;
  d.Type = Storage::Object;
  d.Field = &chunk_detail::AccessRecord<Ms...>;
  return d;
}
template <auto... Ms>
constexpr TChunkDef List(int id) {
  TChunkDef d;
  d.Id = static_cast<int16_t>(id);
  d.Kind = ChunkKind::List;
  d.Type = Storage::Object;
  d.Field = &chunk_detail::AccessList<Ms...>;
  return d;
}

// A block's write size from a count field: count x width bytes (0 for a negative count).
template <auto CountMember, int Width>
int32_t SizeFromCount(const TCatalogBaseItem& record) {
  const auto& owner =
      static_cast<const typename chunk_detail::MemberOf<std::remove_cv_t<decltype(CountMember)>>::Owner&>(record);
  const int64_t bytes = static_cast<int64_t>(owner.*CountMember) * Width;
  return bytes <= 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(bytes, INT32_MAX));
}

}  // namespace golvin
