#pragma once
// The database file "GOLVIN.vdb": the signature "VyrDataBase", then sections until the end of the
// file, each a varint section id, a varint byte length and the section's list or chunk list.
// TVyrDataBase creates every section of the active edition into its global, resets them and
// reads the file into them.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "data/catalog_base.h"

namespace golvin {

// One line of the section table: a catalog or record class and its global.
struct TSectionDef {
  int Id = 0;
  uint8_t Editions = kBothEditions;
  const char* GlobalName = "";
  void* (*Create)() = nullptr;              // a new section object
  void (*Destroy)(void* object) = nullptr;
  TCatalog* (*AsCatalog)(void* object) = nullptr;         // nullptr for a record section
  TCatalogBaseItem* (*AsRecord)(void* object) = nullptr;  // nullptr for a catalog section
  void* (*Exchange)(void* object) = nullptr;  // sets the global, returns what it held
};

template <class C, C** Global>
TSectionDef Section(int id, uint8_t editions, const char* globalName) {
  TSectionDef d;
  d.Id = id;
  d.Editions = editions;
  d.GlobalName = globalName;
  d.Create = []() -> void* { return new C(); };
  d.Destroy = [](void* object) { delete static_cast<C*>(object); };
  if constexpr (std::is_base_of_v<TCatalog, C>)
    d.AsCatalog = [](void* object) -> TCatalog* { return static_cast<C*>(object); };
  else
    d.AsRecord = [](void* object) -> TCatalogBaseItem* { return static_cast<C*>(object); };
  d.Exchange = [](void* object) -> void* {
    C* previous = *Global;
    *Global = static_cast<C*>(object);
    return previous;
  };
  return d;
}

inline constexpr const char* kDataBaseSignature = "VyrDataBase";
inline constexpr const char* kDataBaseFileName = "GOLVIN.vdb";

class TVyrDataBase {
 public:
  // One section object of this database.
  struct TSection {
    const TSectionDef* Def;
    void* Object;
    void* Previous;  // what the global held before this database
    TCatalog* Catalog() const { return Def->AsCatalog ? Def->AsCatalog(Object) : nullptr; }
    TCatalogBaseItem* Record() const { return Def->AsRecord ? Def->AsRecord(Object) : nullptr; }
  };

  // Creates the active edition's sections into their globals, in table order, then Reset. While
  // it lives the globals are its sections; on destruction they get back what they held.
  TVyrDataBase();
  ~TVyrDataBase();
  TVyrDataBase(const TVyrDataBase&) = delete;
  TVyrDataBase& operator=(const TVyrDataBase&) = delete;

  static void ResetCatalog(TCatalog& catalog, int n) { catalog.SetCount(n); }
  // Every catalog to one item with ID 1, every record cleared, the cache forgotten.
  void Reset();
  void LoadFromStream(TReadStream& stream);
  // The signature, then every section but those in without, in ascending id order. The player only
  // reads databases; the fixture and sample-game builders write theirs with this.
  void SaveToStream(TWriteStream& stream, std::span<const int> without = {},
                    const std::string& signature = kDataBaseSignature) const;
  // Reads the file unless its size and age equal those of the last load, in which case the
  // sections read it over their current contents.
  void LoadFromFile(const std::string& path);
  // LoadFromFile (GameFolder + "GOLVIN.vdb").
  void Load();

  std::span<const TSection> Sections() const { return FSections; }
  const TSection* FindSection(int id) const;
  // Every section the program knows, in creation order.
  static std::span<const TSectionDef> SectionTable();

  int32_t CachedSize = 0;
  int32_t CachedAge = 0;

 private:
  std::vector<TSection> FSections;
};

extern TVyrDataBase* LoadedDataBase;

}  // namespace golvin
