/*
 * Loads and saves the tree of maps and areas, and answers what a map inherits from the nodes above
 * it. A load reads the signature, nodes, display order, single value and start positions in that
 * order, and saving writes the same sequence. The music and permission lookups climb through
 * ParentID until a node holds a value other than 0, while the encounter lookup scans all nodes and
 * inherits nothing.
 */
#include "data/vyr_map_tree.h"

#include "data/game_folder.h"
#include "data/vyr_map.h"

namespace golvin {

TVyrMapTree* LoadedMapTree = nullptr;

namespace {
using T = TVyrMapTreeItem;
constexpr TChunkDef kMapTreeChunks[] = {
    Str<&T::Name>(1, Empty::Omit),
    Int<&T::ParentID>(2, 0),
    Int<&T::Depth>(3, 0),
    Fixed<&T::NodeType>(4, 0),
    Int<&T::EditorValue5>(5, 0),
    Int<&T::EditorValue6>(6, 0),
    Bool<&T::EditorFlag7>(7, false),
    Fixed<&T::MusicType>(11, 0),
    Record<&T::Music>(12),
    Fixed<&T::BackdropType>(21, 0),
    Str<&T::BackdropName>(22, Empty::Omit),
    Fixed<&T::TeleportAllowed>(31, 0),
    Fixed<&T::EscapeAllowed>(32, 0),
    Fixed<&T::SaveAllowed>(33, 0),
    List<&T::Encounters>(41),
    Int<&T::EncounterSteps>(44, 25),
    Fixed<&T::AreaRect>(51, 0),
};
}  // namespace

const TChunkTable& TVyrMapTreeItem::ChunkTable() const {
  static const TChunkTable table(kMapTreeChunks);
  return table;
}

bool TVyrMapTreeItem::AreaContains(int32_t x, int32_t y) const {
  // A rectangle of 2, 3, 5, 7 holds x from 2 to 4 and y from 3 to 6. The default of four zeros
  // holds no tile.
  return x >= AreaRect[0] && y >= AreaRect[1] && x < AreaRect[2] && y < AreaRect[3];
}

TVyrMapTree::TVyrMapTree()
    : TCatalogOf(TextId::InvalidMap), StartPosition(std::make_unique<TVyrMapStartPosition>()) {}

void TVyrMapTree::Load() {
  // On a repeated load this must run before the new nodes are read, since it needs the old node
  // IDs. The temporary map serves only to call DeleteTempFile.
  if (Count() > 0) {
    TVyrMap temporary;
    for (int i = 0; i < Count(); ++i) {
      TVyrMapTreeItem& node = *GetItem(i);
      temporary.DeleteTempFile(node.ID);
      node.UseMark = 0;
    }
  }
  LoadFromBytes(ReadGameFileBytes(GameFolder + kMapTreeFileName));
}

void TVyrMapTree::LoadFromBytes(std::string_view bytes) {
  SecondList.clear();
  TReadStream stream(bytes);
  CheckSignature(stream, kMapTreeSignature);
  // The order holds pointers to nodes, so it is emptied before the catalog is read again, and it
  // can be refilled only once the new nodes exist. A wrong signature throws before this point,
  // leaving the old nodes and order in place.
  DisplayOrder.clear();
  TCatalog::LoadFromStream(stream);
  // Each id takes a byte at least, so a huge count ends in the read error.
  for (uint32_t n = ReadVarInt(stream); n > 0; --n)
    DisplayOrder.push_back(&ItemByID(static_cast<int32_t>(ReadVarInt(stream))));
  // Has to be read even so, because the start positions follow it in the stream.
  StoredValue = static_cast<int32_t>(ReadVarInt(stream));
  StartPosition->LoadFromStream(stream);
}

std::string TVyrMapTree::SaveToBytes() {
  TWriteStream stream;
  WriteString(stream, kMapTreeSignature);
  TCatalog::SaveToStream(stream);
  WriteVarInt(stream, static_cast<uint32_t>(DisplayOrder.size()));
  for (const TVyrMapTreeItem* node : DisplayOrder) WriteVarInt(stream, static_cast<uint32_t>(node->ID));
  WriteVarInt(stream, static_cast<uint32_t>(StoredValue));
  StartPosition->SaveToStream(stream);
  return stream.TakeBytes();
}

// Every walk up the tree visits each node at most once, so a parent cycle in the file ends in the
// invalid-map error instead of a hang.
const TVyrMapTreeItem* TVyrMapTree::MusicNode(int32_t mapId) const {
  const TVyrMapTreeItem* node = &ItemByID(mapId);
  for (int steps = 0; steps <= Count(); ++steps) {
    // The type is tested before the root test, so the root can decide too. If map 5 has type 0 and
    // its parent 2 has type 1, node 2 is returned.
    if (node->MusicType != 0) return node;
    if (node->ID == 0) return nullptr;
    node = &ItemByID(node->ParentID);
  }
  RaiseMissingRecord(TextId::InvalidMap);
}

const TVyrMapTreeItem* TVyrMapTree::DecidingNode(int32_t mapId,
                                                 uint8_t TVyrMapTreeItem::*setting) const {
  int32_t id = mapId;
  for (int steps = 0; steps <= Count(); ++steps) {
    // Unlike in MusicNode, the walk stops before the root is looked up, so a setting on the root
    // has no effect here. A map ID of 0 gives nullptr at once.
    if (id <= 0) return nullptr;
    const TVyrMapTreeItem& node = ItemByID(id);
    if (node.*setting != 0) return &node;
    id = node.ParentID;
  }
  RaiseMissingRecord(TextId::InvalidMap);
}

std::optional<bool> TVyrMapTree::Permission(int32_t mapId, uint8_t TVyrMapTreeItem::*setting) const {
  const TVyrMapTreeItem* node = DecidingNode(mapId, setting);
  if (!node) return std::nullopt;
  // Only 1 allows; a deciding value of 2, for example, gives false, which differs from the empty
  // result when no node decides.
  return node->*setting == 1;
}

std::vector<int32_t> TVyrMapTree::EncounterTroops(int32_t mapId, int32_t x, int32_t y) const {
  std::vector<int32_t> troops;
  for (int i = 0; i < Count(); ++i) {
    const TVyrMapTreeItem& node = *GetItem(i);
    // An area counts only as a direct child of the map. If map 4 lists troops 1 and 2, and a later
    // area node of it around (x, y) lists 2, the result is 1, 2, 2.
    const bool contributes =
        node.ID == mapId || (node.NodeType == 2 && node.ParentID == mapId && node.AreaContains(x, y));
    if (!contributes) continue;
    for (int e = 0; e < node.Encounters.Count(); ++e)
      troops.push_back(node.Encounters.GetItem(e)->TroopID);
  }
  return troops;
}

}  // namespace golvin
