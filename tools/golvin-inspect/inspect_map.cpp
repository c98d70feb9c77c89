// Map files and the map tree file, read with the player's own classes.
#include <string>

#include "data/chunk_json.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "tools/golvin-inspect/file_kinds.h"

namespace golvin {

// The map's chunk list beside the signature, by chunk id (layers as arrays of tile ids, row by
// row).
void InspectMap(std::string_view bytes, std::string& out) {
  TVyrMap map;
  map.LoadFromBytes(bytes);
  AppendChunkMembers(map, out);
}

// "nodes": the catalog; "displayOrder": the node ids in file order; "value": the single integer;
// "startPosition": the start position record by chunk id.
void InspectMapTree(std::string_view bytes, std::string& out) {
  TVyrMapTree tree;
  tree.LoadFromBytes(bytes);
  AppendCatalogMember(out, "nodes", tree);
  out += ",\n  \"displayOrder\": [";
  for (size_t i = 0; i < tree.DisplayOrder.size(); ++i) {
    if (i > 0) out += ", ";
    out += std::to_string(tree.DisplayOrder[i]->ID);
  }
  out += "],\n  \"value\": " + std::to_string(tree.StoredValue);
  AppendRecordMember(out, "startPosition", *tree.StartPosition);
}

}  // namespace golvin
