/*
 * Turns the loaded map file into the state of play: LoadMap loads the file, puts the view on the
 * hero, sets up the panorama, takes the chip set and builds the live events, and the later steps
 * read what the earlier ones stored. Overrides, when set, win over the file's own values. Scroll
 * positions count 256 units to a tile, and ScrollBy stores the new position before it tells the
 * panorama and the hooks. IsPassable joins substituted tiles, tile events and chip set flags into
 * one answer. Size and loop questions are answered from LoadedMap, with 0 or false when there is
 * none.
 */
#include "game/vyrg_map.h"

#include <algorithm>

#include "data/tile_id.h"
#include "data/vyr_chip_set.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_rule_links.h"
#include "game/vyrg_party.h"
#include "game/vyrg_ship.h"
#include "media/vyr_map_graphics.h"

namespace golvin {

TVyrgMap* GameMap = nullptr;

namespace {

using T = TVyrgMap;
constexpr TChunkDef kMapChunks[] = {
    Int<&T::ScrollX>(1, 0),
    Int<&T::ScrollY>(2, 0),
    Int<&T::EncounterStepsOverride>(3, -1),
    Int<&T::ChipSetOverride>(5, 0),
    List<&T::Events>(11).NotCleared(),
    Fixed<&T::LowerTileMap>(21, 0),
    Fixed<&T::UpperTileMap>(22, 0),
    Str<&T::PanoramaOverrideName>(32, Empty::Omit),
    Bool<&T::PanoramaOverrideHLoop>(33, false),
    Bool<&T::PanoramaOverrideVLoop>(34, false),
    Bool<&T::PanoramaOverrideHAutoScroll>(35, false),
    Int<&T::PanoramaOverrideHSpeed>(36, 0),
    Bool<&T::PanoramaOverrideVAutoScroll>(37, false),
    Int<&T::PanoramaOverrideVSpeed>(38, 0),
};

// The autotile variants whose top neighbour differs: a wall top stays passable under a star.
constexpr bool IsWallTopVariant(int32_t v) {
  switch (v) {
    case 20: case 21: case 22: case 23: case 33: case 34: case 35: case 36: case 37:
    case 42: case 43: case 45: case 46:
      return true;
    default:
      return false;
  }
}

// The % operator keeps the sign of v, so a negative remainder is moved up by one size: on a
// looping width of 20, -1 becomes 19 and 20 becomes 0. On an axis that does not loop v comes back
// unchanged, even outside the map, so the caller still needs IsValid.
int32_t Wrap(int32_t v, int32_t size, bool loops) {
  if (!loops || size <= 0) return v;
  const int32_t r = v % size;
  return r < 0 ? r + size : r;
}

}  // namespace

TVyrgMap::TVyrgMap() {
  // Virtual calls made during construction stop at this class, so a subclass's own AfterClear does
  // not run here.
  Clear();
  // What the party's rules ask of the map and the hero.
  TVyrgRuleLinks& links = RuleLinks();
  // The three links capture nothing and look up GameParty and GameMap when called, so they stay
  // usable when either object is replaced. With a null pointer they answer false or do nothing.
  links.HeroFlying = [] { return GameParty && GameParty->Flying; };
  links.RefreshEventPages = [] {
    if (GameMap) GameMap->Events.RefreshPages();
  };
  links.RefreshHeroGraphic = [] {
    if (GameParty) GameParty->RefreshGraphic();
  };
}

const TChunkTable& TVyrgMap::ChunkTable() const {
  static const TChunkTable table(kMapChunks);
  return table;
}

void TVyrgMap::AfterClear() {
  // Each entry starts as its own index, which means no substitution. A table left at zero would
  // show every tile of the range as the first one.
  for (int32_t i = 0; i < kSubstitutions; ++i) {
    LowerTileMap[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
    UpperTileMap[static_cast<size_t>(i)] = static_cast<uint8_t>(i);
  }
}

void TVyrgMap::LoadFromStream(TReadStream& stream) {
  TCatalogBaseItem::LoadFromStream(stream);
  // This only hands over the settings. TVyrgPanorama::LoadPicture takes the name and the enabled
  // flag from them, so they must be in place before the panorama loads its picture.
  SetupPanorama(GetPanoramaName());
  // The saved chip set override is put back in force, or the map would look and pass unlike the
  // game that was saved.
  if (ChipSetOverride != 0 && LoadedMap) SetChipSet(ChipSetOverride);
}

// ---- Scrolling -------------------------------------------------------------------------------

void TVyrgMap::SetScrollX(int32_t v) {
  // The size is taken in 64 bits so that neither the product nor the sums below overflow.
  const int64_t size = int64_t{GetWidth()} * 256;
  if (LoopsHorizontally() && size > 0) {
    // The second addition of size makes any negative v land in range: on a looping map 30 tiles
    // wide, size is 7680 and -256 becomes 7424.
    ScrollX = static_cast<int32_t>(((int64_t{v} + size) % size + size) % size);
  } else {
    // The view is 20 tiles wide (20 * 256 = 5120), so a map of 30 tiles stops at 7680 - 5120 =
    // 2560, with its last column at the right edge of the view.
    const int64_t limit = size - 5120;
    ScrollX = v < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(v, limit));
  }
}

void TVyrgMap::SetScrollY(int32_t v) {
  const int64_t size = int64_t{GetHeight()} * 256;
  if (LoopsVertically() && size > 0) {
    ScrollY = static_cast<int32_t>(((int64_t{v} + size) % size + size) % size);
  } else {
    // The same for a view 15 tiles high: 15 * 256 = 3840.
    const int64_t limit = size - 3840;
    ScrollY = v < 0 ? 0 : static_cast<int32_t>(std::min<int64_t>(v, limit));
  }
}

// direction: 0 down, 1 up, 2 left, 3 right.
bool TVyrgMap::ScrollBy(int32_t dx, int32_t dy, int32_t n, int32_t direction) {
  const int32_t oldX = ScrollX;
  const int32_t oldY = ScrollY;
  if (dx != 0) SetScrollX(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ScrollX} + dx, INT32_MIN, INT32_MAX)));
  if (dy != 0) SetScrollY(static_cast<int32_t>(std::clamp<int64_t>(int64_t{ScrollY} + dy, INT32_MIN, INT32_MAX)));
  // At the edge of a map that does not loop the setters leave the position as it was. Then nobody
  // is told, or the panorama and the pictures would run on while the map stands still.
  if (ScrollX == oldX && ScrollY == oldY) return false;
  auto tell = [&](auto&& listener) {
    switch (direction) {
      case 0: listener.ScrollDown(n); break;
      case 1: listener.ScrollUp(n); break;
      case 2: listener.ScrollLeft(n); break;
      default: listener.ScrollRight(n); break;
    }
  };
  if (GamePanorama) tell(*GamePanorama);
  // The loop walks hooks_ itself, so a hook must not add or remove hooks from inside its call.
  for (TMapScrollHook* hook : hooks_) tell(*hook);
  return true;
}

bool TVyrgMap::ScrollDown(int32_t n) { return ScrollBy(0, n, n, 0); }
bool TVyrgMap::ScrollUp(int32_t n) { return ScrollBy(0, -n, n, 1); }
bool TVyrgMap::ScrollLeft(int32_t n) { return ScrollBy(-n, 0, n, 2); }
bool TVyrgMap::ScrollRight(int32_t n) { return ScrollBy(n, 0, n, 3); }

void TVyrgMap::AddScrollHook(TMapScrollHook* hook) {
  // Null is ignored, and a hook added twice is kept once, or it would be told of each scroll
  // twice. The hooks are not owned: one must be removed before it is destroyed.
  if (hook && std::find(hooks_.begin(), hooks_.end(), hook) == hooks_.end()) hooks_.push_back(hook);
}
void TVyrgMap::RemoveScrollHook(TMapScrollHook* hook) { std::erase(hooks_, hook); }

// ---- Size and tiles --------------------------------------------------------------------------

int32_t TVyrgMap::GetWidth() const { return LoadedMap ? LoadedMap->Width : 0; }
int32_t TVyrgMap::GetHeight() const { return LoadedMap ? LoadedMap->Height : 0; }
bool TVyrgMap::LoopsHorizontally() const { return LoadedMap && LoadedMap->WrapsHorizontally(); }
bool TVyrgMap::LoopsVertically() const { return LoadedMap && LoadedMap->WrapsVertically(); }

// A looping axis accepts any coordinate; WrapX and WrapY bring it back onto the map.
bool TVyrgMap::IsValid(int32_t x, int32_t y) const {
  return (LoopsHorizontally() || (x >= 0 && x < GetWidth())) &&
         (LoopsVertically() || (y >= 0 && y < GetHeight()));
}

int32_t TVyrgMap::WrapX(int32_t x) const { return Wrap(x, GetWidth(), LoopsHorizontally()); }
int32_t TVyrgMap::WrapY(int32_t y) const { return Wrap(y, GetHeight(), LoopsVertically()); }

// With LowerTileMap[3] set to 7, a stored tile 5003 is returned as 5007. The map file itself is
// not changed. Passability uses the result too, so a substituted tile also blocks like its
// substitute.
int32_t TVyrgMap::GetLowerTile(int32_t x, int32_t y) const {
  if (!LoadedMap) return -1;
  const int32_t t = LoadedMap->Lower.GetTile(x, y);
  // Autotiles, water and animated tiles stay; ids beyond the table are shown as stored.
  if (t >= 5000 && t - 5000 < kSubstitutions) return 5000 + LowerTileMap[static_cast<size_t>(t - 5000)];
  return t;
}

int32_t TVyrgMap::GetUpperTile(int32_t x, int32_t y) const {
  if (!LoadedMap) return -1;
  const int32_t t = LoadedMap->Upper.GetTile(x, y);
  if (t >= kUpperTileBase && t - kUpperTileBase < kSubstitutions)
    return kUpperTileBase + UpperTileMap[static_cast<size_t>(t - kUpperTileBase)];
  return t;
}

void TVyrgMap::SubstituteTile(int32_t layer, int32_t from, int32_t to) {
  // Layer 0 is the lower one; any other value means the upper one.
  auto& table = layer == 0 ? LowerTileMap : UpperTileMap;
  // The comparison is with the tile now shown, not the stored one, so substitutions chain: after 3
  // to 7 and then 7 to 9, both 3 and 7 show as 9.
  for (uint8_t& entry : table)
    if (entry == from) entry = static_cast<uint8_t>(to);
}

uint8_t TVyrgMap::LowerFlags(int32_t tile) const { return ChipSet ? ChipSet->LowerFlagsOfTile(tile) : 0; }
uint8_t TVyrgMap::UpperFlags(int32_t tile) const { return ChipSet ? ChipSet->UpperFlagsOfTile(tile) : 0; }
int32_t TVyrgMap::TerrainOf(int32_t tile) const { return ChipSet ? ChipSet->TerrainOfTile(tile) : 0; }

// ---- Encounters, chip set, panorama ----------------------------------------------------------

int32_t TVyrgMap::GetEncounterSteps() const {
  // The mark for no override is -1, so an override of 0 counts as a real value.
  if (EncounterStepsOverride != -1) return EncounterStepsOverride;
  if (!LoadedMapTree || !GameParty) return 0;
  // The node is looked up by the hero's map id, not through LoadedMap.
  const TVyrMapTreeItem* node = LoadedMapTree->FindByID(GameParty->MapID);
  return node ? node->EncounterSteps : 0;
}

int32_t TVyrgMap::GetChipSetId() const {
  if (ChipSetOverride != 0) return ChipSetOverride;
  return LoadedMap ? LoadedMap->ChipSetID : 0;
}

void TVyrgMap::SetChipSet(int32_t id) {
  // Storing the id as the override makes it win in GetChipSetId, so a later LoadMap without reset
  // takes this chip set again.
  ChipSetOverride = id;
  if (!DbChipSets) RaiseMissingRecord(TextId::InvalidChipSet);
  const TVyrChipSetItem& record = DbChipSets->ItemByID(id);
  // The pointer leads into DbChipSets and is not owned; it must be taken again if those records
  // are replaced.
  ChipSet = &record;
  if (LoadedMap) MapGraphicsLoader().SetChipSet(*LoadedMap, record);
}

bool TVyrgMap::HasPanorama() const {
  // An override name shows a panorama even on a map whose file has it switched off.
  if (!PanoramaOverrideName.empty()) return true;
  return LoadedMap && LoadedMap->PanoramaEnabled;
}

std::string TVyrgMap::GetPanoramaName() const {
  if (!PanoramaOverrideName.empty()) return PanoramaOverrideName;
  return LoadedMap ? LoadedMap->PanoramaName : std::string();
}

// The override name decides for all six settings at once. While it is empty the other override
// fields have no effect, whatever the setters stored in them; while it is set none of the file's
// values is mixed in.
#define GOLVIN_PANORAMA_SETTING(Type, Getter, Override, FileField)       \
  Type TVyrgMap::Getter() const {                                        \
    if (!PanoramaOverrideName.empty()) return Override;                  \
    return LoadedMap ? static_cast<Type>(LoadedMap->FileField) : Type{}; \
  }
GOLVIN_PANORAMA_SETTING(bool, GetPanoramaHLoop, PanoramaOverrideHLoop, PanoramaHLoop)
GOLVIN_PANORAMA_SETTING(bool, GetPanoramaVLoop, PanoramaOverrideVLoop, PanoramaVLoop)
GOLVIN_PANORAMA_SETTING(bool, GetPanoramaHAutoScroll, PanoramaOverrideHAutoScroll, PanoramaHAutoScroll)
GOLVIN_PANORAMA_SETTING(int32_t, GetPanoramaHSpeed, PanoramaOverrideHSpeed, PanoramaHSpeed)
GOLVIN_PANORAMA_SETTING(bool, GetPanoramaVAutoScroll, PanoramaOverrideVAutoScroll, PanoramaVAutoScroll)
GOLVIN_PANORAMA_SETTING(int32_t, GetPanoramaVSpeed, PanoramaOverrideVSpeed, PanoramaVSpeed)
#undef GOLVIN_PANORAMA_SETTING

void TVyrgMap::SetupPanorama(const std::string& name) const {
  if (!GamePanorama) return;
  // The panorama keeps copies, so a changed override reaches it only through another call. The two
  // literals are transparent (false) and followsMap (true); the arguments are matched by position
  // alone, and swapped flags would still compile.
  GamePanorama->Setup(name, HasPanorama(), GetPanoramaHLoop(), GetPanoramaVLoop(), GetPanoramaHAutoScroll(),
                      GetPanoramaVAutoScroll(), LoopsHorizontally(), LoopsVertically(), false, true,
                      GetPanoramaHSpeed(), GetPanoramaVSpeed(), GetWidth(), GetHeight());
}

// The loop, scroll and speed overrides must be set before this call, because SetupPanorama copies
// them here.
void TVyrgMap::SetPanorama(const std::string& name) {
  const std::string previous = PanoramaOverrideName;
  PanoramaOverrideName = name;
  SetupPanorama(name);
  // With the same name only the settings change: the picture is not loaded again and the offsets
  // keep their place.
  if (name != previous) ReloadPanorama();
}

void TVyrgMap::ReloadPanorama() const {
  if (!GamePanorama) return;
  // The picture comes first because the offset setters wrap by its size. FollowMap comes last and
  // replaces the offset on an axis where neither panorama nor map loops; elsewhere the offset
  // taken from the scroll stays.
  GamePanorama->LoadPicture();
  GamePanorama->SetOffsetX(ScrollX);
  GamePanorama->SetOffsetY(ScrollY);
  GamePanorama->FollowMap();
}

// Both graphic getters need a loaded map; they do not test for one.
TVyrChipSetGraphic& TVyrgMap::GetChipSetGraphic() const { return ChipSetGraphicOf(*LoadedMap); }
TVyrCharSetGraphic& TVyrgMap::GetCharSetGraphic() const { return CharSetGraphicOf(*LoadedMap); }

// ---- Walkers ---------------------------------------------------------------------------------

namespace {
// This order fixes the numbering of the vehicles in GetCharacter; k must be 0 to 2.
TVyrgShip* VehicleAt(int32_t k) {
  TVyrgShip* vehicles[3] = {GameBoat, GameShip, GameAirship};
  return vehicles[k];
}
bool OnHeroMap(const TVyrgShip* vehicle) {
  return vehicle && GameParty && vehicle->MapID == GameParty->MapID;
}
}  // namespace

int32_t TVyrgMap::GetCharacterCount() const {
  int32_t count = Events.Count() + (GameParty ? 1 : 0);
  for (int32_t k = 0; k < 3; ++k)
    if (OnHeroMap(VehicleAt(k))) ++count;
  return count;
}

// The order is events, hero, then the vehicles on the hero's map, and it must match
// GetCharacterCount. With five events and only the airship here, 0 to 4 are events, 5 is the hero
// and 6 the airship. An index is not a lasting name: it shifts when a vehicle enters or leaves the
// map.
TVyrgCharacter* TVyrgMap::GetCharacter(int32_t i) const {
  if (i < 0) return nullptr;
  if (i < Events.Count()) return Events.GetItem(i);
  i -= Events.Count();
  if (GameParty) {
    if (i == 0) return GameParty;
    --i;
  }
  for (int32_t k = 0; k < 3; ++k) {
    TVyrgShip* vehicle = VehicleAt(k);
    if (!OnHeroMap(vehicle)) continue;
    if (i == 0) return vehicle;
    --i;
  }
  return nullptr;
}

// Where several events share a cell the last in the list wins; 0 means none. Active is not looked
// at.
int32_t TVyrgMap::GetEventIdAt(int32_t x, int32_t y) const {
  int32_t id = 0;
  for (int i = 0; i < Events.Count(); ++i) {
    const TVyrgEventItem* e = Events.GetItem(i);
    if (e->X == x && e->Y == y) id = e->ID;
  }
  return id;
}

// Only an event on layer 0 without a graphic name counts, its GraphicIndex being an upper tile.
// The last match wins, and 0 means none. The excluded id lets a walking event ignore its own tile.
int32_t TVyrgMap::GetTileEventAt(int32_t x, int32_t y, int32_t excluded) const {
  int32_t tile = 0;
  for (int i = 0; i < Events.Count(); ++i) {
    const TVyrgEventItem* e = Events.GetItem(i);
    // An erased event no longer shows its tile, so it no longer blocks by it.
    if (e->Active && !e->Through && e->X == x && e->Y == y && e->Layer == 0 && e->GraphicName.empty() &&
        e->ID != excluded)
      tile = kUpperTileBase + e->GraphicIndex;
  }
  return tile;
}

bool TVyrgMap::IsPassable(int32_t x, int32_t y, int32_t d, int32_t excluded) const {
  const int32_t lower = GetLowerTile(x, y);
  int32_t upper = GetUpperTile(x, y);
  const int32_t tileEvent = GetTileEventAt(x, y, excluded);
  // A tile event stands in for the map's upper tile, unless its flag 0x10 is set; then the map's
  // own upper tile goes on deciding.
  if (tileEvent > 0 && (UpperFlags(tileEvent) & 0x10) == 0) upper = tileEvent;
  const uint8_t lf = LowerFlags(lower);
  const uint8_t uf = UpperFlags(upper);
  // Direction 2 asks for bit 0x04. Any value outside 0 to 3 gives 0x0F, which passes when at least
  // one of the four directions is open.
  const uint8_t bits = d >= 0 && d < 4 ? static_cast<uint8_t>(1 << d) : 0x0F;
  if ((uf & bits) == 0) return false;
  // The upper tile can forbid the step by itself, but it allows it by itself only without flag
  // 0x10. With that flag the lower tile has the last word. Without a chip set all flags are 0 and
  // nothing is passable.
  if ((uf & 0x10) == 0) return true;
  if ((lf & bits) != 0) return true;
  // A blocked lower tile with flag 0x20 still passes in the listed variants: tile 4071 gives 4071
  // % 50 = 21, which is one of them.
  return (lf & 0x20) != 0 && IsWallTopVariant(lower % 50);
}

// ---- Loading ---------------------------------------------------------------------------------

void TVyrgMap::LoadMapFile(int32_t mapId) {
  // LoadMap passes 0 when there is no hero, so its later use of GameParty counts on this error not
  // returning.
  if (mapId == 0) RaiseMissingRecord(TextId::InvalidMap);
  LoadedMap->LoadByID(mapId);
}

void TVyrgMap::PlaceViewOnHero() {
  CharSetGraphicOf(*LoadedMap).Transparent = true;
  ChipSetGraphicOf(*LoadedMap).SetTransparent(true);
  if (!GameParty) return;
  GameParty->RefreshGraphic();
  // The pan goes back to its home before the scroll is worked out from it. The new map must
  // already be loaded, since the scroll setters take their limits from its size.
  GameParty->SetPanX(TVyrgParty::kPanHomeX);
  GameParty->SetPanY(TVyrgParty::kPanHomeY);
  SetScrollX(static_cast<int32_t>(std::clamp<int64_t>(int64_t{GameParty->X} * 256 - GameParty->PanX,
                                                      INT32_MIN, INT32_MAX)));
  SetScrollY(static_cast<int32_t>(std::clamp<int64_t>(int64_t{GameParty->Y} * 256 - GameParty->PanY,
                                                      INT32_MIN, INT32_MAX)));
}

// Unlike SetChipSet this takes only the record and leaves the override and the map graphics alone.
void TVyrgMap::TakeChipSet() {
  if (!DbChipSets) RaiseMissingRecord(TextId::InvalidChipSet);
  ChipSet = &DbChipSets->ItemByID(GetChipSetId());
}

void TVyrgMap::BuildEvents() {
  // The events of the map before are dropped first, or one with the same id would be found and
  // kept.
  Events.Clear();
  for (int i = 0; i < LoadedMap->Events.Count(); ++i) Events.FindOrCreate(LoadedMap->Events.GetItem(i)->ID);
}

void TVyrgMap::LoadMap(bool reset) {
  // Without reset the overrides and tile substitutions stay in force on the newly loaded file.
  if (reset) Clear();
  const int32_t mapId = GameParty ? GameParty->MapID : 0;
  LoadMapFile(mapId);
  // The dungeon is generated before the events are built and needs the hero's position.
  if (LoadedMap->RandomDungeon) LoadedMap->GenerateDungeon(GameParty->X, GameParty->Y, LoadedMapTree);
  PlaceViewOnHero();
  SetupPanorama(GetPanoramaName());
  ReloadPanorama();
  TakeChipSet();
  BuildEvents();
}

}  // namespace golvin
