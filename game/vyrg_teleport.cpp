/*
 * Keeps the list of teleport targets, with the escape point at index 0, and moves the party to a
 * chosen entry. Reset and LoadFromStream both end by making sure that item 0 exists, because
 * GetEscapePoint relies on it. SetTarget and RemoveTarget find entries by map ID, so a map has one
 * target at a time.
 */
#include "game/vyrg_teleport.h"

#include "data/vyr_map_tree.h"
#include "game/script_world.h"

namespace golvin {

TVyrgTeleport* GameTeleports = nullptr;

namespace {

using T = TVyrgTeleportItem;
constexpr TChunkDef kTeleportChunks[] = {
    Int<&T::MapID>(1, 0),
    Int<&T::X>(2, 0),
    Int<&T::Y>(3, 0),
    Bool<&T::SwitchOption>(4, false),
    Int<&T::SwitchID>(5, 0),
};

constexpr uint8_t kAreaNode = 2;
constexpr int32_t kFacingDown = 2;

}  // namespace

const TChunkTable& TVyrgTeleportItem::ChunkTable() const {
  static const TChunkTable table(kTeleportChunks);
  return table;
}

void TVyrgTeleportItem::TransferParty() const {
  TScriptWorld& w = ScriptWorld();
  w.LeaveVehicleAtOnce();
  int32_t mapID = MapID;
  const TVyrMapTreeItem& node = LoadedMapTree->ItemByID(mapID);
  // An area is a rectangle of its parent map: the party goes to that map.
  if (node.NodeType == kAreaNode) mapID = node.ParentID;
  w.PlaceHero(mapID, X, Y);
  w.SetHeroDirection(kFacingDown);
  // The switch is set before the event pages are refreshed, so the refresh already sees its new
  // value.
  if (SwitchOption) w.SetSwitch(SwitchID, true);
  w.RefreshEventPages();
}

void TVyrgTeleport::Reset() {
  Clear();
  FindOrCreate(0);
}

void TVyrgTeleport::LoadFromStream(TReadStream& stream) {
  TCatalog::LoadFromStream(stream);
  // Items sort by ID, so negative ones come first.
  while (Count() > 0 && GetItem(0)->ID < 0) Remove(GetItem(0)->ID);
  FindOrCreate(0);
}

void TVyrgTeleport::SetTarget(int32_t mapID, int32_t x, int32_t y, bool switchOption,
                              int32_t switchID) {
  if (mapID <= 0) return;
  // A second call for the same map overwrites its entry.
  TVyrgTeleportItem& item = FindOrCreate(mapID);
  item.MapID = mapID;
  item.X = x;
  item.Y = y;
  item.SwitchOption = switchOption;
  item.SwitchID = switchID;
}

void TVyrgTeleport::RemoveTarget(int32_t mapID) {
  if (mapID <= 0) return;
  Remove(mapID);
}

}  // namespace golvin
