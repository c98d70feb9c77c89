#pragma once
// Writes map files and map tree files for tests through the real record classes:
//
//   std::string map = TMapBuilder(30, 20)
//                         .FillLower(5000)
//                         .Event(1, 4, 5, "Hero1", {{10110, 0, "Hello", {}}})
//                         .Bytes();
//   TMapTreeBuilder().Node(0, 0, "Root").Node(1, 0, "Town").Start(0, 1, 4, 5).WriteTo(folder);
//
// For files the classes would never write (bad sizes, odd chunks), RawChunkList builds a chunk
// list from (id, payload) pairs.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/edition.h"
#include "data/event_codes.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"

namespace golvin::test {

using golvin::TScriptLine;

class TMapBuilder {
 public:
  explicit TMapBuilder(int32_t width = 20, int32_t height = 15,
                       const Edition& edition = NewerEdition());

  TMapBuilder& ChipSet(int32_t id);
  TMapBuilder& ScrollType(uint8_t type);
  TMapBuilder& FillLower(uint16_t tile);
  TMapBuilder& Lower(int32_t x, int32_t y, uint16_t tile);
  TMapBuilder& Upper(int32_t x, int32_t y, uint16_t tile);
  // An event with one page showing graphic (empty: none) and running the script lines.
  TMapBuilder& Event(int32_t id, int32_t x, int32_t y, const std::string& graphic = "",
                     const std::vector<TScriptLine>& script = {});
  // A further page on an existing event.
  TMapBuilder& Page(int32_t eventId, int32_t pageId, const std::string& graphic,
                    const std::vector<TScriptLine>& script = {});
  // Marks the map as a random dungeon of the type with the generator tiles T0-T17.
  TMapBuilder& RandomDungeon(int32_t type, const TGeneratorTiles& tiles);
  TMapBuilder& Edit(const std::function<void(TVyrMap&)>& edit);

  TVyrMap& Map() { return FMap; }
  // Signature and chunk list.
  std::string Bytes();
  // Writes Map%.4d.vmu of id into the folder and returns its path.
  std::filesystem::path WriteTo(const std::filesystem::path& folder, int32_t id);

 private:
  const Edition& FEdition;
  TVyrMap FMap;
};

class TMapTreeBuilder {
 public:
  explicit TMapTreeBuilder(const Edition& edition = NewerEdition());

  // A node; the display order lists nodes in the order they were added unless Order says else.
  TMapTreeBuilder& Node(int32_t id, int32_t parent, const std::string& name = "",
                        const std::function<void(TVyrMapTreeItem&)>& edit = {});
  // An area node (type 2) of its parent map.
  TMapTreeBuilder& Area(int32_t id, int32_t parent, int32_t left, int32_t top, int32_t right,
                        int32_t bottom);
  TMapTreeBuilder& Encounter(int32_t nodeId, int32_t troopId);
  // Start position index 0 the party, 1 boat, 2 ship, 3 airship.
  TMapTreeBuilder& Start(int index, int32_t mapId, int32_t x, int32_t y);
  TMapTreeBuilder& Order(const std::vector<int32_t>& ids);
  TMapTreeBuilder& Signature(const std::string& signature);

  TVyrMapTree& Tree() { return FTree; }
  std::string Bytes();
  // Writes GOLVIN.vtr into the folder and returns its path.
  std::filesystem::path WriteTo(const std::filesystem::path& folder);

 private:
  const Edition& FEdition;
  TVyrMapTree FTree;
  std::vector<int32_t> FOrder;
  std::string FSignature = kMapTreeSignature;
};

// Bytes of the chunk format, for hand-made files.
std::string VarIntBytes(uint32_t value);
std::string StringBytes(const std::string& text);
// An int chunk's payload as the writer makes it.
std::string IntPayload(int32_t value);
// The chunks in the order given, then the end mark.
std::string RawChunkList(const std::vector<std::pair<uint32_t, std::string>>& chunks);
// Signature string, then RawChunkList.
std::string RawMapFile(const std::vector<std::pair<uint32_t, std::string>>& chunks,
                       const std::string& signature = kMapUnitSignature);
// A layer payload: width x height little-endian ids, all tile.
std::string LayerPayload(int32_t width, int32_t height, uint16_t tile);

}  // namespace golvin::test
