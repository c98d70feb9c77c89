#pragma once
// A record kept in a file of its own: a signature string, then its chunk list. The map file
// "Map%.4d.vmu" is one.
#include <cstdint>
#include <string>
#include <string_view>

#include "data/catalog_base.h"

namespace golvin {

class TVyrBaseMapUnit : public TCatalogItem {
 public:
  // Clear; open the file (a missing file raises the open error); check the signature (the
  // signature error); read the chunk list.
  virtual void LoadFromFile(const std::string& path);
  // Creates the file with the signature and the chunk list; clears Modified.
  virtual void SaveToFile(const std::string& path);
  // Loads GameFolder + "Map%.4d.vmu" of id, then takes id as the record's ID.
  void LoadByID(int32_t id);
  // Deletes "Map%.4d.vmu" of id from the folder "GOLVTEMP" of this user's temporary folder (a
  // failure is ignored; links are never followed), then takes id as the record's ID.
  void DeleteTempFile(int32_t id);

  // The file's signature and the chunk list after it, from bytes already in memory.
  void LoadFromBytes(std::string_view bytes);
  std::string SaveToBytes();

  bool Modified = false;

 protected:
  explicit TVyrBaseMapUnit(int32_t id = 0) : TCatalogItem(id) {}
  virtual const char* Signature() const = 0;

 private:
  // The signature and the chunk list, into a record already cleared.
  void ReadSignedChunks(std::string_view bytes);
};

inline constexpr const char* kMapUnitSignature = "VyrMapUnit";
inline constexpr const char* kTempMapFolder = "GOLVTEMP";

// "Map0007.vmu" for 7.
std::string MapFileName(int32_t id);

// The whole file through the game path resolver; raises the open error when it cannot be read.
std::string ReadGameFileBytes(const std::string& path);

}  // namespace golvin
