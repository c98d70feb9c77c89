/*
 * Loads a database from bytes and prints its sections, ordered by id, as members of a JSON object
 * that the caller has opened. The record and catalog helpers also serve other kinds of file.
 */
#include <algorithm>
#include <vector>

#include "data/chunk_json.h"
#include "data/vyr_data_base.h"
#include "tools/golvin-inspect/file_kinds.h"

namespace golvin {

namespace {

// The leading comma relies on a member already standing in the object, so the caller writes one
// first.
void AppendKey(std::string& out, const std::string& key) {
  out += ",\n  ";
  AppendJsonString(key, out);
  out += ": ";
}

}  // namespace

void AppendRecordMember(std::string& out, const std::string& key, TCatalogBaseItem& record) {
  AppendKey(out, key);
  AppendRecordJson(record, out, 1);
}

void AppendCatalogMember(std::string& out, const std::string& key, TCatalog& catalog) {
  AppendKey(out, key);
  AppendCatalogJson(catalog, out, 1);
}

// Every section of the edition under its section id, ascending; absent ones as Reset left them.
void InspectDataBase(std::string_view bytes, std::string& out) {
  TVyrDataBase database;
  TReadStream stream(bytes);
  database.LoadFromStream(stream);
  std::vector<const TVyrDataBase::TSection*> sections;
  // Only pointers are sorted; the sections stay in the database, which has to outlive them.
  for (const auto& section : database.Sections()) sections.push_back(&section);
  std::sort(sections.begin(), sections.end(),
            [](const auto* a, const auto* b) { return a->Def->Id < b->Def->Id; });
  for (const auto* section : sections) {
    const std::string key = std::to_string(section->Def->Id);
    // A null catalog means that the section holds a single record.
    if (TCatalog* catalog = section->Catalog()) AppendCatalogMember(out, key, *catalog);
    else AppendRecordMember(out, key, *section->Record());
  }
}

}  // namespace golvin
