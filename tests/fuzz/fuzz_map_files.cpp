// Map files and map tree files on arbitrary bytes, in both editions: a file either loads or
// raises the read error (or the invalid-map error of a tree); nothing else may escape, hang,
// crash or read out of bounds. What loads is then used: the brush on the map's layers, the
// dungeon generator on small maps, and every walk up the tree.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/edition.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "platform/exceptions.h"
#include "platform/random.h"

namespace {

using namespace golvin;

void UseMap(TVyrMap& map) {
  map.SetScrollType(map.ScrollType);
  TVyrMapLayer& lower = map.Lower;
  lower.Brush = static_cast<uint16_t>(map.ChipSetID);
  lower.PaintTile(0, 0);
  lower.PaintTile(map.Width - 1, map.Height - 1);
  lower.PaintTile(-1, map.Height);
  if (static_cast<int64_t>(map.Width) * map.Height <= 64 * 64 && !ActiveEdition().IsOlder()) {
    GameRandom().SetSeed(static_cast<uint32_t>(map.SaveCount));
    map.GenerateDungeon(map.PanoramaHSpeed, map.PanoramaVSpeed, nullptr);
  }
}

void UseTree(const TVyrMapTree& tree) {
  for (int i = 0; i < tree.Count(); ++i) {
    const TVyrMapTreeItem& node = *tree.GetItem(i);
    try {
      tree.MusicNode(node.ID);
    } catch (const Exception&) {
    }
    try {
      tree.Permission(node.ID, &TVyrMapTreeItem::SaveAllowed);
    } catch (const Exception&) {
    }
    tree.EncounterTroops(node.ParentID, node.AreaRect[0], node.AreaRect[1]);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    TEditionScope scope(*edition);
    TVyrMap map;
    try {
      map.LoadFromBytes(bytes);
      UseMap(map);
    } catch (const EReadError&) {
    }
    TVyrMapTree tree;
    try {
      tree.LoadFromBytes(bytes);
      UseTree(tree);
    } catch (const EReadError&) {
    } catch (const Exception&) {
      // A display order naming a node that does not exist.
    }
  }
  return 0;
}
