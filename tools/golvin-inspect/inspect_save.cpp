// Save files: each section under its id, read into the player's own game-state classes by the
// generic chunk readers alone, so that values print as stored and no game folder is needed (a
// picture is not loaded, the hero loads no map, saved events are not matched to a map file).
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/chunk_json.h"
#include "data/chunk_stream.h"
#include "data/vyr_map.h"
#include "game/vyrg_base_scripter.h"
#include "game/vyrg_common_event.h"
#include "game/vyrg_map.h"
#include "game/vyrg_map_classes.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_party.h"
#include "game/vyrg_party_info.h"
#include "game/vyrg_picture.h"
#include "game/vyrg_player.h"
#include "game/vyrg_save_header.h"
#include "game/vyrg_screen.h"
#include "game/vyrg_ship.h"
#include "game/vyrg_system.h"
#include "game/vyrg_teleport.h"
#include "tools/golvin-inspect/file_kinds.h"

namespace golvin {
namespace {

// A catalog whose items read with the generic reader only (no picture loaded, no count kept).
class TStoredCatalog : public TCatalog {
 public:
  explicit TStoredCatalog(TItemClass itemClass) : TCatalog(itemClass) {}
  void LoadItem(int position, TReadStream& stream) override {
    if (TCatalogItem* item = GetItem(position)) item->TCatalogBaseItem::LoadFromStream(stream);
  }
};

// The catalog reads each item through the item's own LoadFromStream, which for a picture loads
// the image from a game folder the inspector does not have: this one reads the record alone.
class TStoredPictureItem : public TVyrgPictureItem {
 public:
  explicit TStoredPictureItem(int32_t id = 0) : TVyrgPictureItem(id) {}
  void LoadFromStream(TReadStream& stream) override { TCatalogItem::LoadFromStream(stream); }
};

// The ids of the saved events in the live map's event list, so that a stand-in map file holds
// each of them (a saved event reads only against its map file's event).
std::vector<int32_t> SavedEventIds(TVyrgMap& map, std::string_view body) {
  const TChunkDef* eventsDef = nullptr;
  for (const TChunkDef* def : map.ChunkTable().For(ActiveEdition())) {
    if (def->Kind == ChunkKind::List && def->Field(map) == &map.Events) eventsDef = def;
  }
  std::vector<int32_t> ids;
  if (!eventsDef) return ids;
  TReadStream stream(body.data(), body.size());
  for (;;) {
    const uint32_t id = ReadVarInt(stream);
    if (id == 0) break;
    const uint32_t length = ReadVarInt(stream);
    if (length > stream.Remaining()) TReadStream::RaiseReadError();
    if (id != static_cast<uint32_t>(eventsDef->Id)) {
      stream.Skip(length);
      continue;
    }
    TReadStream events(stream.ReadView(length));
    for (uint32_t count = ReadVarInt(events); count > 0; --count) {
      ids.push_back(static_cast<int32_t>(ReadVarInt(events)));
      // The event's chunk list, skipped.
      for (uint32_t chunk = ReadVarInt(events); chunk != 0; chunk = ReadVarInt(events)) events.Skip(ReadVarInt(events));
    }
  }
  return ids;
}

void AppendMap(std::string_view body, std::string& out, const std::string& key) {
  // The saved events are read against a stand-in hero and map file that agree with the save.
  TVyrgParty hero;
  TVyrMap file;
  std::unique_ptr<TVyrgMap> map = MapClasses().Map();
  for (int32_t id : SavedEventIds(*map, body)) file.Events.FindOrCreate(id);
  TVyrgParty* savedHero = GameParty;
  TVyrMap* savedFile = LoadedMap;
  GameParty = &hero;
  LoadedMap = &file;
  try {
    TReadStream stream(body.data(), body.size());
    map->TCatalogBaseItem::LoadFromStream(stream);
  } catch (...) {
    GameParty = savedHero;
    LoadedMap = savedFile;
    throw;
  }
  GameParty = savedHero;
  LoadedMap = savedFile;
  AppendRecordMember(out, key, *map);
}

template <class Record>
void AppendRecord(std::string_view body, std::string& out, const std::string& key, Record&& record) {
  TReadStream stream(body.data(), body.size());
  record.TCatalogBaseItem::LoadFromStream(stream);
  AppendRecordMember(out, key, record);
}

void AppendCatalog(std::string_view body, std::string& out, const std::string& key, TItemClass itemClass) {
  TStoredCatalog catalog(itemClass);
  TReadStream stream(body.data(), body.size());
  catalog.TCatalog::LoadFromStream(stream);
  AppendCatalogMember(out, key, catalog);
}

}  // namespace

void InspectSaveData(std::string_view bytes, std::string& out) {
  TReadStream stream(bytes.data(), bytes.size());
  ReadString(stream);  // the signature, checked by the caller
  struct TSection {
    uint32_t Id;
    std::string_view Body;
  };
  std::vector<TSection> sections;
  while (!stream.AtEnd()) {
    const uint32_t id = ReadVarInt(stream);
    const uint32_t length = ReadVarInt(stream);
    sections.push_back({id, stream.ReadView(length)});
  }
  std::stable_sort(sections.begin(), sections.end(), [](const TSection& a, const TSection& b) { return a.Id < b.Id; });
  for (const TSection& s : sections) {
    const std::string key = std::to_string(s.Id);
    switch (s.Id) {
      case 100: AppendRecord(s.Body, out, key, TVyrgSaveHeader()); break;
      case 101: AppendRecord(s.Body, out, key, TVyrgSystem()); break;
      case 102: AppendRecord(s.Body, out, key, TVyrgScreen()); break;
      case 103: AppendCatalog(s.Body, out, key, ItemClassOf<TStoredPictureItem>()); break;
      case 104: AppendRecord(s.Body, out, key, TVyrgParty()); break;
      case 105: AppendRecord(s.Body, out, key, TVyrgShip(TVyrgShip::kBoat)); break;
      case 106: AppendRecord(s.Body, out, key, TVyrgShip(TVyrgShip::kShip)); break;
      case 107: AppendRecord(s.Body, out, key, TVyrgShip(TVyrgShip::kAirship)); break;
      case 108: AppendCatalog(s.Body, out, key, ItemClassOf<TVyrgPlayerItem>()); break;
      case 109: AppendRecord(s.Body, out, key, TVyrgPartyInfo()); break;
      case 110: AppendCatalog(s.Body, out, key, ItemClassOf<TVyrgTeleportItem>()); break;
      case 111: AppendMap(s.Body, out, key); break;
      case 112: AppendRecord(s.Body, out, key, TVyrgPanorama()); break;
      case 113: AppendRecord(s.Body, out, key, TVyrgScripter()); break;
      case 114: AppendCatalog(s.Body, out, key, ItemClassOf<TVyrgCommonEventItem>()); break;
      default: break;  // not a section of the save
    }
  }
}

}  // namespace golvin
