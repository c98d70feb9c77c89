/*
 * Builds map and map tree records in memory for tests and turns them into file bytes. The setters
 * change the record and return the builder for chaining; Bytes saves its current state, and
 * WriteTo puts that into a folder. Bytes opens a TEditionScope for the builder's edition, so the
 * saving does not depend on the edition active in the test. The free functions at the end assemble
 * chunk lists and payloads by hand, so a test can choose ids, order and contents freely.
 */
#include "tests/support/map_builder.h"

#include "data/chunk_stream.h"
#include "tests/support/tool_run.h"

namespace golvin::test {

TMapBuilder::TMapBuilder(int32_t width, int32_t height, const Edition& edition)
    : FEdition(edition) {
  // FMap was constructed before the scope opened, so it is cleared again under the builder's
  // edition. The builder keeps a reference to the edition, which must outlive it.
  TEditionScope scope(FEdition);
  FMap.Clear();
  FMap.Width = width;
  FMap.Height = height;
  FMap.Lower.Resize(width, height);
  FMap.Upper.Resize(width, height);
}

TMapBuilder& TMapBuilder::ChipSet(int32_t id) {
  FMap.ChipSetID = id;
  return *this;
}

TMapBuilder& TMapBuilder::ScrollType(uint8_t type) {
  FMap.SetScrollType(type);
  return *this;
}

TMapBuilder& TMapBuilder::FillLower(uint16_t tile) {
  // Overwrites the whole layer, so it belongs before single tiles set with Lower.
  std::fill(FMap.Lower.Tiles.begin(), FMap.Lower.Tiles.end(), tile);
  return *this;
}

TMapBuilder& TMapBuilder::Lower(int32_t x, int32_t y, uint16_t tile) {
  FMap.Lower.SetTile(x, y, tile);
  return *this;
}

TMapBuilder& TMapBuilder::Upper(int32_t x, int32_t y, uint16_t tile) {
  FMap.Upper.SetTile(x, y, tile);
  return *this;
}

namespace {
void FillPage(TVyrEventPageItem& page, const std::string& graphic,
              const std::vector<TScriptLine>& script) {
  page.GraphicName = graphic;
  // An empty script leaves the page's script as it is, so a second call for a page can change the
  // graphic alone.
  if (script.empty()) return;
  page.Script.Clear();
  AppendScriptLines(page.Script, script);
  page.PackCommands();
}
}  // namespace

TMapBuilder& TMapBuilder::Event(int32_t id, int32_t x, int32_t y, const std::string& graphic,
                                const std::vector<TScriptLine>& script) {
  TEditionScope scope(FEdition);
  // A known id is reused: calling again moves that event and refills its page 1.
  TVyrEventItem& event = FMap.Events.FindOrCreate(id);
  event.X = x;
  event.Y = y;
  FillPage(event.Pages.FindOrCreate(1), graphic, script);
  return *this;
}

TMapBuilder& TMapBuilder::Page(int32_t eventId, int32_t pageId, const std::string& graphic,
                               const std::vector<TScriptLine>& script) {
  TEditionScope scope(FEdition);
  FillPage(FMap.Events.FindOrCreate(eventId).Pages.FindOrCreate(pageId), graphic, script);
  return *this;
}

TMapBuilder& TMapBuilder::RandomDungeon(int32_t type, const TGeneratorTiles& tiles) {
  FMap.RandomDungeon = true;
  FMap.GeneratorType = type;
  FMap.GeneratorTiles = tiles;
  return *this;
}

TMapBuilder& TMapBuilder::Edit(const std::function<void(TVyrMap&)>& edit) {
  TEditionScope scope(FEdition);
  edit(FMap);
  return *this;
}

std::string TMapBuilder::Bytes() {
  TEditionScope scope(FEdition);
  return FMap.SaveToBytes();
}

std::filesystem::path TMapBuilder::WriteTo(const std::filesystem::path& folder, int32_t id) {
  const auto path = folder / MapFileName(id);
  WriteFileBytes(path, Bytes());
  return path;
}

TMapTreeBuilder::TMapTreeBuilder(const Edition& edition) : FEdition(edition) {}

TMapTreeBuilder& TMapTreeBuilder::Node(int32_t id, int32_t parent, const std::string& name,
                                       const std::function<void(TVyrMapTreeItem&)>& edit) {
  TEditionScope scope(FEdition);
  TVyrMapTreeItem& node = FTree.FindOrCreate(id);
  node.ParentID = parent;
  node.Name = name;
  if (edit) edit(node);
  // Each call adds the id, even for a node that exists already, so a repeated id is listed twice.
  // Order replaces the list, and nodes added after it are appended.
  FOrder.push_back(id);
  return *this;
}

TMapTreeBuilder& TMapTreeBuilder::Area(int32_t id, int32_t parent, int32_t left, int32_t top,
                                       int32_t right, int32_t bottom) {
  return Node(id, parent, "", [&](TVyrMapTreeItem& node) {
    node.NodeType = 2;
    node.AreaRect[0] = left;
    node.AreaRect[1] = top;
    node.AreaRect[2] = right;
    node.AreaRect[3] = bottom;
  });
}

TMapTreeBuilder& TMapTreeBuilder::Encounter(int32_t nodeId, int32_t troopId) {
  // Creates the node if needed but does not put it in the display order; each call adds one more
  // entry.
  TVyrEncount& list = FTree.FindOrCreate(nodeId).Encounters;
  list.Add().TroopID = troopId;
  return *this;
}

TMapTreeBuilder& TMapTreeBuilder::Start(int index, int32_t mapId, int32_t x, int32_t y) {
  TVyrMapStartPosition& s = *FTree.StartPosition;
  // One row per kind of start position, so index must be 0 to 3. Start(2, 5, 3, 4) sets ShipMapID
  // to 5, ShipX to 3 and ShipY to 4.
  int32_t* fields[4][3] = {{&s.PartyMapID, &s.PartyX, &s.PartyY},
                           {&s.BoatMapID, &s.BoatX, &s.BoatY},
                           {&s.ShipMapID, &s.ShipX, &s.ShipY},
                           {&s.AirshipMapID, &s.AirshipX, &s.AirshipY}};
  *fields[index][0] = mapId;
  *fields[index][1] = x;
  *fields[index][2] = y;
  return *this;
}

TMapTreeBuilder& TMapTreeBuilder::Order(const std::vector<int32_t>& ids) {
  FOrder = ids;
  return *this;
}

TMapTreeBuilder& TMapTreeBuilder::Signature(const std::string& signature) {
  FSignature = signature;
  return *this;
}

std::string TMapTreeBuilder::Bytes() {
  TEditionScope scope(FEdition);
  // The display order is written by id so that it may name nodes that do not exist.
  TWriteStream stream;
  WriteString(stream, FSignature);
  // The qualified name picks TCatalog's writer even if the tree has its own, leaving the order,
  // StoredValue and start positions to the lines below.
  FTree.TCatalog::SaveToStream(stream);
  WriteVarInt(stream, static_cast<uint32_t>(FOrder.size()));
  for (int32_t id : FOrder) WriteVarInt(stream, static_cast<uint32_t>(id));
  WriteVarInt(stream, static_cast<uint32_t>(FTree.StoredValue));
  FTree.StartPosition->SaveToStream(stream);
  return stream.TakeBytes();
}

std::filesystem::path TMapTreeBuilder::WriteTo(const std::filesystem::path& folder) {
  const auto path = folder / kMapTreeFileName;
  WriteFileBytes(path, Bytes());
  return path;
}

std::string VarIntBytes(uint32_t value) {
  TWriteStream stream;
  WriteVarInt(stream, value);
  return stream.TakeBytes();
}

std::string StringBytes(const std::string& text) {
  TWriteStream stream;
  WriteString(stream, text);
  return stream.TakeBytes();
}

// Negative values go out as their unsigned 32-bit pattern: -1 is written as 4294967295.
std::string IntPayload(int32_t value) { return VarIntBytes(static_cast<uint32_t>(value)); }

std::string RawChunkList(const std::vector<std::pair<uint32_t, std::string>>& chunks) {
  std::string out;
  for (const auto& [id, payload] : chunks) {
    out += VarIntBytes(id);
    out += VarIntBytes(static_cast<uint32_t>(payload.size()));
    out += payload;
  }
  // A char is appended because the literal "\0" would count as an empty string and add nothing.
  out += '\0';
  return out;
}

std::string RawMapFile(const std::vector<std::pair<uint32_t, std::string>>& chunks,
                       const std::string& signature) {
  return StringBytes(signature) + RawChunkList(chunks);
}

std::string LayerPayload(int32_t width, int32_t height, uint16_t tile) {
  std::string out;
  // The 64-bit product cannot overflow, and a zero side gives an empty payload. The low byte goes
  // first: tile 5000 is 0x1388 and is written as 88 13.
  for (int64_t i = 0; i < static_cast<int64_t>(width) * height; ++i) {
    out += static_cast<char>(tile & 0xFF);
    out += static_cast<char>(tile >> 8);
  }
  return out;
}

}  // namespace golvin::test
