/*
 * Gives the shared map, panorama, event and hero classes their older-edition behaviour. The class
 * table near the end is handed to the registry under that edition. Loading a map reads its file,
 * places the view, reloads the panorama, takes the chip set and builds the events. The panorama
 * and the map are tied through two globals: panorama getters ask GameMap, and the map drives
 * GamePanorama when its picture changes. Event conditions and battle backgrounds go through
 * FieldLinks.
 */
#include "classic/classic_map.h"

#include "data/edition.h"
#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_mon_group.h"
#include "game/field_links.h"
#include "game/vyrg_battle_setup.h"
#include "game/vyrg_map_classes.h"
#include "media/vyr_map_graphics.h"
#include "platform/random.h"

namespace golvin {

// ---- Panorama: every setting read from the live map ------------------------------------------

bool TVyrgClassicPanorama::Enabled() const { return GameMap && GameMap->HasPanorama(); }
// Without a live map these getters fall back to an empty name, false or 0.
std::string TVyrgClassicPanorama::PictureName() const { return GameMap ? GameMap->GetPanoramaName() : std::string(); }
bool TVyrgClassicPanorama::HLoop() const { return GameMap && GameMap->GetPanoramaHLoop(); }
bool TVyrgClassicPanorama::VLoop() const { return GameMap && GameMap->GetPanoramaVLoop(); }
bool TVyrgClassicPanorama::HAutoScroll() const { return GameMap && GameMap->GetPanoramaHAutoScroll(); }
bool TVyrgClassicPanorama::VAutoScroll() const { return GameMap && GameMap->GetPanoramaVAutoScroll(); }
bool TVyrgClassicPanorama::MapLoopsH() const { return GameMap && GameMap->LoopsHorizontally(); }
bool TVyrgClassicPanorama::MapLoopsV() const { return GameMap && GameMap->LoopsVertically(); }
int32_t TVyrgClassicPanorama::HSpeed() const { return GameMap ? GameMap->GetPanoramaHSpeed() : 0; }
int32_t TVyrgClassicPanorama::VSpeed() const { return GameMap ? GameMap->GetPanoramaVSpeed() : 0; }
int32_t TVyrgClassicPanorama::MapWidth() const { return GameMap ? GameMap->GetWidth() : 0; }
int32_t TVyrgClassicPanorama::MapHeight() const { return GameMap ? GameMap->GetHeight() : 0; }

// ---- Live map ----------------------------------------------------------------------------------

void TVyrgClassicMap::LoadFromStream(TReadStream& stream) {
  // Names the root class, so a loader in TVyrgMap would be bypassed. The chunks are read before
  // ChipSetOverride is tested below, so the test sees the saved value.
  TCatalogBaseItem::LoadFromStream(stream);
  // The saved chip set override is put back in force, as in the newer edition.
  if (ChipSetOverride != 0 && LoadedMap) SetChipSet(ChipSetOverride);
}

// Without reset, Clear is skipped and earlier state stays until a later step replaces it. With no
// GameParty, map 0 is loaded.
void TVyrgClassicMap::LoadMap(bool reset) {
  if (reset) Clear();
  LoadMapFile(GameParty ? GameParty->MapID : 0);
  PlaceViewOnHero();
  ReloadPanorama();
  TakeChipSet();
  BuildEvents();
}

void TVyrgClassicMap::SetPanorama(const std::string& name) {
  // Compared before the override is stored, since afterwards the getter may already return the new
  // name.
  const bool differs = name != GetPanoramaName();
  PanoramaOverrideName = name;
  if (!differs || !GamePanorama) return;
  GamePanorama->LoadPicture();
  // The offsets keep their values but pass through their setters again, once the new picture is
  // loaded.
  GamePanorama->SetOffsetX(GamePanorama->OffsetX);
  GamePanorama->SetOffsetY(GamePanorama->OffsetY);
}

// ---- Map events --------------------------------------------------------------------------------

bool TVyrgClassicEventItem::ConditionHolds(const TVyrEventCondition& c) const {
  // Each set bit adds a test and all must pass; Flags 0 passes at once. Flags 0x05 needs SwitchA
  // on and the variable at its value or above.
  const TFieldLinks& links = FieldLinks();
  if ((c.Flags & 0x01) && !links.SwitchOn(c.SwitchA)) return false;
  if ((c.Flags & 0x02) && !links.SwitchOn(c.SwitchB)) return false;
  if ((c.Flags & 0x04) && links.Variable(c.VariableID) < c.VariableValue) return false;
  if ((c.Flags & 0x08) && !links.PartyHasItem(c.ItemID)) return false;
  if ((c.Flags & 0x10) && !links.PartyHasActor(c.ActorID)) return false;
  // The limit itself passes: with Timer1Limit 10, 10 seconds holds and 11 fails.
  if ((c.Flags & 0x20) && links.TimerSeconds(1) > c.Timer1Limit) return false;
  return true;  // bit 6 means nothing here
}

// ---- Hero --------------------------------------------------------------------------------------

void TVyrgClassicParty::ApplyBattleBackground(int32_t mapId) {
  const TVyrMapTreeItem* node = LoadedMapTree->DecidingNode(mapId, &TVyrMapTreeItem::BackdropType);
  if (!node) return;
  // Cleared for every type, so a node whose type isn't 2 leaves no background and
  // FillEncounterSetup turns to the ground's.
  FieldLinks().ClearBattleBackground();
  if (node->BackdropType == 2) FieldLinks().SetBattleBackground(node->BackdropName, 0);
}

std::vector<int32_t> TVyrgClassicParty::EncounterCandidates() const {
  std::vector<int32_t> troops;
  const int32_t terrain = TerrainID();
  // Filters the base class's list, keeping its order and repeats; IDs without a group record drop
  // out.
  for (int32_t troop : TVyrgParty::EncounterCandidates()) {
    const TVyrMonGroupItem* group = DbMonGroups ? DbMonGroups->FindByID(troop) : nullptr;
    if (group && group->AppearsOnTerrain(terrain)) troops.push_back(troop);
  }
  return troops;
}

void TVyrgClassicParty::FillEncounterSetup(TVyrgBattleSetup& setup, int32_t troopId) const {
  const TFieldLinks& links = FieldLinks();
  setup.TroopId = troopId;
  const std::string background = links.BattleBackground();
  if (!background.empty()) {
    setup.BackdropName = background;
  } else {
    // Used only when no background is set; no ground gives an empty name.
    const TVyrGroundItem* ground = GroundHere();
    setup.BackdropName = ground ? ground->BackdropName : std::string();
  }
  setup.EscapeAllowed = true;
  setup.DefeatAllowed = false;
  setup.FirstStrike = Random(32) == 0;
  setup.ResultByte = TVyrgBattleSetup::kNoResult;
}

namespace {
// Returns the base pointer type, so each instance's address fits the table below.
template <class C, class Base>
std::unique_ptr<Base> Make() {
  return std::make_unique<C>();
}
// Registered by address, so it has static lifetime.
const TVyrgMapClasses kClassicClasses{&Make<TVyrgClassicMap, TVyrgMap>,
                                      &Make<TVyrgClassicPanorama, TVyrgPanorama>,
                                      &Make<TVyrgClassicParty, TVyrgParty>,
                                      ItemClassOf<TVyrgClassicEventItem>()};
}  // namespace

void RegisterClassicMapClasses() { RegisterMapClasses(OlderEdition(), &kClassicClasses); }

}  // namespace golvin
