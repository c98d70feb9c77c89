#pragma once
// The map tree file "GOLVIN.vtr": every map of the game (and every area inside a map) as a node,
// with the music, battle background, permissions and encounters a node hands down to its
// children, and the start positions of the party and the vehicles. Read once at start-up.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/catalog_base.h"
#include "data/vyr_encount.h"
#include "data/vyr_map_start_position.h"
#include "data/vyr_music.h"

namespace golvin {

class TVyrMapTreeItem : public TCatalogItem {
 public:
  explicit TVyrMapTreeItem(int32_t id = 0) : TCatalogItem(id) { Clear(); }
  const TChunkTable& ChunkTable() const override;

  // Whether (x, y) lies in AreaRect: left and top inclusive, right and bottom exclusive.
  bool AreaContains(int32_t x, int32_t y) const;

  uint8_t UseMark = 0;  // not stored; cleared by every load
  int32_t ParentID = 0;  // 0: the tree's root
  int32_t Depth = 0;     // kept, not used
  uint8_t NodeType = 0;  // 2: an area (a rectangle of its parent map); other values: a map
  int32_t EditorValue5 = 0;
  int32_t EditorValue6 = 0;
  bool EditorFlag7 = false;
  uint8_t MusicType = 0;  // 0 inherit, 1 leave the music, 2 play Music
  TVyrMusic Music;
  uint8_t BackdropType = 0;  // 0 inherit, 2 BackdropName, other values: the terrain decides
  std::string BackdropName;
  // 0 inherit, 1 allowed, other values forbidden.
  uint8_t TeleportAllowed = 0;
  uint8_t EscapeAllowed = 0;
  uint8_t SaveAllowed = 0;
  TVyrEncount Encounters;
  int32_t EncounterSteps = 25;  // average steps between encounters; 0 none
  int32_t AreaRect[4] = {};     // left, top, right, bottom in tiles of the parent map
  int32_t BattleTerrain = 0;    // not stored: the terrain handed on with a named backdrop
};

class TVyrMapTree : public TCatalogOf<TVyrMapTreeItem> {
 public:
  TVyrMapTree();

  // Deletes the temporary map files of the nodes loaded so far, then reads GameFolder +
  // "GOLVIN.vtr" (a missing file raises the open error).
  void Load();
  // The file's bytes: signature (the signature error), nodes, display order (an id without a node
  // raises the invalid-map error), the single value and the start positions.
  void LoadFromBytes(std::string_view bytes);
  // The same layout, for tools and fixtures; the player never writes the tree.
  std::string SaveToBytes();

  // The node whose MusicType decides a map's music: the first from the map's node up whose type
  // is not 0, the root (id 0) included; nullptr when the walk ends at a root of type 0.
  const TVyrMapTreeItem* MusicNode(int32_t mapId) const;
  // The first node from the map's node up (the root never consulted) whose setting is not 0;
  // nullptr when none decides.
  const TVyrMapTreeItem* DecidingNode(int32_t mapId, uint8_t TVyrMapTreeItem::*setting) const;
  // Allowed, forbidden, or nothing when no node decides (the permission keeps its value).
  std::optional<bool> Permission(int32_t mapId, uint8_t TVyrMapTreeItem::*setting) const;
  // The troop ids that the map and the areas of it holding (x, y) contribute, in catalog order,
  // duplicates kept; the terrain test is the caller's.
  std::vector<int32_t> EncounterTroops(int32_t mapId, int32_t x, int32_t y) const;

  // The nodes in the order the file lists them (not owned).
  std::vector<TVyrMapTreeItem*> DisplayOrder;
  // Emptied by every load, read by nothing.
  std::vector<int32_t> SecondList;
  // Read by the load, used by nothing.
  int32_t StoredValue = 0;
  std::unique_ptr<TVyrMapStartPosition> StartPosition;
};

inline constexpr const char* kMapTreeSignature = "VyrMapTree";
inline constexpr const char* kMapTreeFileName = "GOLVIN.vtr";

extern TVyrMapTree* LoadedMapTree;

}  // namespace golvin
