#pragma once
// Records and catalogs as JSON, for the inspector and for tests. A record is an object whose keys
// are the chunk ids its class reads in the active edition, ascending, each with the field's
// value: ints as the field holds them, bools, doubles in the shortest form that reads back
// exactly, strings decoded from CP932, blocks as arrays of their elements, records as objects and
// catalogs as arrays of objects that begin with "ID".
#include <string>
#include <string_view>

#include "data/catalog_base.h"

namespace golvin {

void AppendRecordJson(TCatalogBaseItem& record, std::string& out, int indent = 0);
void AppendCatalogJson(TCatalog& catalog, std::string& out, int indent = 0);
// The record's chunks as members continuing an object that already has members (each begins with
// a comma), without the catalog ID: a file's top-level chunk list beside its signature.
void AppendChunkMembers(TCatalogBaseItem& record, std::string& out, int indent = 0);
// A JSON string literal of UTF-8 text.
void AppendJsonString(std::string_view utf8, std::string& out);
void AppendJsonIndent(std::string& out, int indent);

}  // namespace golvin
