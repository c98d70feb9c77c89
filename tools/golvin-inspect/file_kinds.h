#pragma once
// The kinds of chunk file the inspector prints, each found by the signature string at the start of
// the file. A new kind is one function like InspectDataBase and one line in kInspectKinds
// (main.cpp).
#include <string>
#include <string_view>

#include "data/catalog_base.h"

namespace golvin {

struct TInspectKind {
  const char* Signature;
  // Loads the whole file with the player's own reader and appends the members that follow
  // "signature" (see AppendRecordMember); the reader's errors travel out.
  void (*AppendMembers)(std::string_view bytes, std::string& out);
};

// Append ',\n  "key": value' to the top-level object.
void AppendRecordMember(std::string& out, const std::string& key, TCatalogBaseItem& record);
void AppendCatalogMember(std::string& out, const std::string& key, TCatalog& catalog);

void InspectDataBase(std::string_view bytes, std::string& out);
void InspectMap(std::string_view bytes, std::string& out);
void InspectMapTree(std::string_view bytes, std::string& out);
void InspectSaveData(std::string_view bytes, std::string& out);

}  // namespace golvin
