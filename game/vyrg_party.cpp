/*
 * Moves the party over the map and ties walking, riding, events, encounters and the view together.
 * UpdateIdle decides who gets a frame in a fixed order: airship altitude, move route, running
 * events, a due battle, the menu, then the direction keys and the decision key. A step starts in
 * MoveInDirection; AdvanceStep then scrolls the map along with it and fires the touch triggers on
 * arrival. VehicleKind, Boarding, Riding, Leaving and Flying form one state, which
 * BoardOrLeaveVehicle opens and Update or UpdateAirshipAltitude completes. Distances count 256 to
 * a tile, and the map's scroll is the hero's place minus the pan.
 */
#include "game/vyrg_party.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_system.h"
#include "game/field_links.h"
#include "game/vyrg_battle_setup.h"
#include "game/vyrg_map.h"
#include "game/vyrg_panorama.h"
#include "game/vyrg_ship.h"
#include "platform/random.h"

namespace golvin {

TVyrgParty* GameParty = nullptr;

namespace {
using T = TVyrgParty;
// Each row ties a chunk number in the save to a field and its default. ChunkTable joins these rows
// to the walker's own.
constexpr TChunkDef kPartyChunks[] = {
    Bool<&T::Boarding>(101, false),
    Bool<&T::Riding>(102, false),
    Int<&T::VehicleKind>(103, 0),
    Bool<&T::Leaving>(104, false),
    Int<&T::WalkSpeed>(105, 4),
    Bool<&T::MenuCall>(108, false),
    Bool<&T::ViewFollows>(111, true),
    Int<&T::PanX>(112, T::kPanHomeX),
    Int<&T::PanY>(113, T::kPanHomeY),
    Int<&T::PanTargetX>(114, T::kPanHomeX),
    Int<&T::PanTargetY>(115, T::kPanHomeY),
    Int<&T::PanSpeed>(121, 16),
    Int<&T::EncounterSum>(124, 0),
    Bool<&T::EncounterDue>(125, false),
    Int<&T::MapSaveCount>(131, 0),
    Int<&T::DataSaveCount>(132, 0),
};

constexpr int32_t kPanSteps[] = {4, 8, 16, 32, 64, 128};

// Sums are formed in 64 bits and cut here, so a huge coordinate or pan from a save stops at the
// limit instead of wrapping.
int32_t Saturate(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// A looping axis folds the distance into [-size * 128, size * 128).
int64_t FoldDistance(int64_t d, int32_t sizeInTiles, bool loops) {
  // On a looping map 20 tiles wide, a distance of 19 tiles (4864) becomes (4864 + 2560) % 5120 -
  // 2560 = -256: one tile the other way round. Without this the view would take the long way when
  // the hero crosses the seam.
  if (!loops || sizeInTiles <= 0) return d;
  const int64_t period = int64_t{sizeInTiles} * 256;
  const int64_t half = int64_t{sizeInTiles} * 128;
  int64_t r = (d + half) % period;
  // The remainder takes the sign of the dividend in C++, so a negative one is lifted back into the
  // period.
  if (r < 0) r += period;
  return r - half;
}

// Directions 0 to 3 are up, right, down and left; 4 to 7 are the diagonals. A diagonal passes two
// of these four tests, so the view scrolls on both axes.
bool IsDirectionRight(int32_t d) { return d == 1 || d == 4 || d == 5; }
bool IsDirectionLeft(int32_t d) { return d == 3 || d == 6 || d == 7; }
bool IsDirectionDown(int32_t d) { return d == 2 || d == 5 || d == 6; }
bool IsDirectionUp(int32_t d) { return d == 0 || d == 4 || d == 7; }
}  // namespace

int32_t PanSteps(int32_t speed) { return kPanSteps[std::clamp(speed, 1, 6) - 1]; }

TVyrgParty::TVyrgParty() : TVyrgCharacter(0) { Clear(); }

const TChunkTable& TVyrgParty::ChunkTable() const {
  // Built once, on first use. The table holds a span into defs, so defs must be declared first and
  // live as long as the table.
  static const std::vector<TChunkDef> defs = WalkerChunksWith(kPartyChunks);
  static const TChunkTable table{std::span<const TChunkDef>(defs)};
  return table;
}

void TVyrgParty::AfterClear() {
  Speed = 4;
  TVyrgCharacter::AfterClear();
}

void TVyrgParty::SaveToStream(TWriteStream& stream) {
  // The two stamps are ordinary chunk fields, so they must be set before the walker writes the
  // chunks. They are 0 while no map or system data is loaded.
  MapSaveCount = LoadedMap ? LoadedMap->SaveCount : 0;
  DataSaveCount = DbSystem ? DbSystem->SaveCount : 0;
  TVyrgCharacter::SaveToStream(stream);
}

void TVyrgParty::LoadFromStream(TReadStream& stream) {
  TVyrgCharacter::LoadFromStream(stream);
  // Saved values are brought back into range before they are used: a pan speed of 0 would never
  // reach its target, and the vehicle kind must be one of 0 to 3.
  WalkSpeed = std::clamp(WalkSpeed, 1, 6);
  PanSpeed = std::max(PanSpeed, 1);
  VehicleKind = std::clamp(VehicleKind, 0, 3);
  if (GameMap) GameMap->LoadMap(true);
}

void TVyrgParty::RefreshGraphic() {
  const TFieldLinks& links = FieldLinks();
  // With nobody in the party the hero has no picture at all, but still exists and keeps its place.
  if (links.PartySize() == 0) {
    GraphicName.clear();
    GraphicIndex = 0;
    Transparency = 0;
    return;
  }
  std::string name;
  int32_t index = 0;
  int32_t transparency = 0;
  links.LeaderGraphic(name, index, transparency);
  // The walker's version is named on purpose: the party's own SetGraphic would hand the leader's
  // picture to the vehicle while VehicleKind is set.
  TVyrgCharacter::SetGraphic(name, index);
  Transparency = std::clamp(transparency, 0, 7);
}

void TVyrgParty::ResetAnimation() {
  Pose = 1;
  AnimationCount = 0;
}

bool TVyrgParty::CollidesWith(const TVyrgCharacter& other, bool tileBlocks) const {
  // The hero can walk onto the parked airship, which is needed because boarding it means standing
  // on its tile.
  if (&other == GameAirship) return false;
  return TVyrgCharacter::CollidesWith(other, tileBlocks);
}

bool TVyrgParty::CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  TVyrgShip* vehicle = VehicleOfKind(VehicleKind);
  // While riding, the vehicle's own rules decide where it can go. During the step aboard Riding is
  // still false, so the walker's rules hold.
  if (Riding && vehicle) return vehicle->CanPass(fromX, fromY, toX, toY);
  return TVyrgCharacter::CanPass(fromX, fromY, toX, toY);
}

void TVyrgParty::SetGraphic(const std::string& name, int32_t index) {
  TVyrgShip* vehicle = VehicleOfKind(VehicleKind);
  if (vehicle) vehicle->SetGraphic(name, index);
  else TVyrgCharacter::SetGraphic(name, index);
}

void TVyrgParty::Draw(const TVyrgDrawContext& context) {
  // A riding hero is not drawn; the vehicle is seen in its place.
  if (Riding || Hidden) return;
  TVyrgCharacter::Draw(context);
}

// ---- Placing the hero ------------------------------------------------------------------------

void TVyrgParty::ApplyBattleBackground(int32_t mapId) {
  // Without a deciding node the current battle background stays. The caller has already made sure
  // that LoadedMapTree exists.
  const TVyrMapTreeItem* node = LoadedMapTree->DecidingNode(mapId, &TVyrMapTreeItem::BackdropType);
  if (!node) return;
  if (node->BackdropType == 2) FieldLinks().SetBattleBackground(node->BackdropName, node->BattleTerrain);
  else FieldLinks().ClearBattleBackground();
}

void TVyrgParty::SetPosition(int32_t map, int32_t x, int32_t y) {
  // Kept before the walker overwrites MapID; it is what tells a move within the map from a change
  // of map.
  const int32_t previousMap = MapID;
  TVyrgCharacter::SetPosition(map, x, y);
  EncounterSum = 0;
  MenuCall = false;
  // The vehicle in use goes along, so the two stay on one tile after a teleport.
  if (TVyrgShip* vehicle = VehicleOfKind(VehicleKind)) vehicle->SetPosition(map, x, y);
  if (map == previousMap) {
    if (GameMap) {
      // The scroll that puts the hero at the pan's place in the view. With X = 20 and the home
      // pan, 5120 - 2304 = 2816, so column 11 is at the left edge and the hero stands 9 tiles in.
      GameMap->SetScrollX(Saturate(int64_t{X} * 256 - PanX));
      GameMap->SetScrollY(Saturate(int64_t{Y} * 256 - PanY));
      if (GamePanorama) {
        // The panorama reads its offsets from the scroll just set, so this follows the two scroll
        // calls.
        GamePanorama->SetOffsetX(GameMap->ScrollX);
        GamePanorama->SetOffsetY(GameMap->ScrollY);
        GamePanorama->FollowMap();
      }
    }
  } else {
    ResetAnimation();
    if (GameMap) GameMap->LoadMap(true);
    if (LoadedMapTree) {
      TFieldLinks& links = FieldLinks();
      const TVyrMapTreeItem* music = LoadedMapTree->MusicNode(map);
      if (music && music->MusicType == 2) {
        // On a vehicle its own music goes on, and the new map's music is kept for when the hero
        // gets off.
        if (Riding) links.SetMusicBeforeVehicle(music->Music);
        else links.PlayMusic(music->Music, false);
      }
      // An empty permission means the tree has no say for this map, so the present setting stays.
      // The two permissions below work alike.
      if (auto allowed = LoadedMapTree->Permission(map, &TVyrMapTreeItem::TeleportAllowed))
        links.SetTeleportAllowed(*allowed);
      if (auto allowed = LoadedMapTree->Permission(map, &TVyrMapTreeItem::EscapeAllowed))
        links.SetEscapeAllowed(*allowed);
      if (auto allowed = LoadedMapTree->Permission(map, &TVyrMapTreeItem::SaveAllowed))
        links.SetSaveAllowed(*allowed);
      ApplyBattleBackground(map);
    }
  }
  RefreshGraphic();
}

// ---- Per frame -------------------------------------------------------------------------------

void TVyrgParty::UpdateIdle() {
  // While the airship rises or lands, that takes up the whole frame: no route, key or event is
  // handled.
  if (UpdateAirshipAltitude()) return;
  RunMoveRoute(MoveRoute, RouteIndex, true);
  TFieldLinks& links = FieldLinks();
  // A menu request made before an event took over is dropped, so that the menu does not pop up
  // when the event ends.
  if (links.ForegroundRunning()) {
    MenuCall = false;
    return;
  }
  if (Running || RouteForced || links.MessageWindowShown()) return;
  // A due battle comes before the menu. If no troop can be met here, no battle scene is requested
  // and the frame goes on as usual, though the menu request is gone.
  if (EncounterDue) {
    MenuCall = false;
    SetupEncounterBattle();
    if (links.SceneRequest() == 2) return;
  }
  if (MenuCall) {
    MenuCall = false;
    links.SetSceneRequest(1);
    ResetAnimation();
    links.PlayDecisionSound();
    return;
  }
  TriggerEventsHere(2, false);
  if (links.CommonEventReady()) return;
  if (GameMap) {
    // An event that has started but not yet run also holds the hero; otherwise a key could move
    // the hero away from it.
    for (int i = 0; i < GameMap->Events.Count(); ++i)
      if (GameMap->Events.GetItem(i)->Started) return;
  }
  // Walking through everything with Ctrl in test play lasts for this one move; Through goes back
  // to the route's setting right after it.
  Through = RouteThrough || (links.TestPlay() && links.CtrlHeld());
  const int32_t input = links.InputDirection();
  bool stepped = false;
  // Input directions follow the number pad: 2 down, 4 left, 6 right, 8 up. They are turned into 2,
  // 3, 1 and 0.
  switch (input) {
    case 2: stepped = MoveInDirection(2); break;
    case 4: stepped = MoveInDirection(3); break;
    case 6: stepped = MoveInDirection(1); break;
    case 8: stepped = MoveInDirection(0); break;
    default: break;
  }
  Through = RouteThrough;
  if (stepped) {
    links.CountStep();
    links.ApplyWalkingStateEffects();
    UpdateEncounter();
    return;
  }
  // A key was held but the step failed, so the hero is pushing against something: events ahead
  // that start on touch get their chance here.
  if (input != 0) {
    TriggerEventAhead(1, false);
    TriggerEventAhead(2, false);
  }
  // Vehicles come first. When boarding or leaving uses the key, no event is started by the same
  // press.
  if (links.DecisionPressed() && !BoardOrLeaveVehicle()) {
    TriggerEventAhead(1, true);
    TriggerEventAhead(2, true);
    TriggerEventsHere(0, true);
    TriggerEventAhead(0, true);
  }
}

void TVyrgParty::MovePan(int32_t& pan, int32_t target, bool horizontal) {
  if (pan == target || !GameMap) return;
  // The last step is shortened to land exactly on the target: from 2298 to 2304 at speed 16 the
  // step is 6.
  const int32_t step = static_cast<int32_t>(std::min<int64_t>(PanSpeed, std::llabs(int64_t{target} - pan)));
  // The scroll is the place minus the pan, so a smaller pan means a larger scroll. That is why a
  // decreasing pan scrolls right or down.
  const bool decreasing = target < pan;
  bool scrolled;
  if (horizontal) scrolled = decreasing ? GameMap->ScrollRight(step) : GameMap->ScrollLeft(step);
  else scrolled = decreasing ? GameMap->ScrollDown(step) : GameMap->ScrollUp(step);
  // At the map's edge the view cannot follow: the pan keeps its value.
  if (scrolled) pan = decreasing ? pan - step : pan + step;
}

void TVyrgParty::Update() {
  TVyrgCharacter::Update();
  TVyrgShip* vehicle = VehicleOfKind(VehicleKind);
  // Riding begins only when the step onto the vehicle is complete. Until then the hero is still
  // drawn and keeps the walking speed.
  if (Boarding && Movement == 0) {
    Boarding = false;
    Riding = true;
    Facing = 3;
    if (vehicle) Speed = vehicle->Speed;
  }
  if (Leaving && Movement == 0) Leaving = false;
  if (Riding && vehicle) vehicle->FollowParty(*this);
  PanSpeed = std::max(PanSpeed, 1);
  MovePan(PanX, PanTargetX, true);
  MovePan(PanY, PanTargetY, false);
  const TFieldLinks& links = FieldLinks();
  // The request is only noted here; UpdateIdle opens the menu when no event, message, route or
  // battle stands in the way.
  if (links.CancelPressed() && links.MenuAllowed() && !links.MessageWindowShown() && !links.ForegroundRunning())
    MenuCall = true;
}

const TVyrGroundItem* TVyrgParty::GroundHere() const {
  return DbGrounds ? DbGrounds->FindByID(TerrainID()) : nullptr;
}

bool TVyrgParty::MoveInDirection(int32_t d) {
  if (Movement > 0) return false;
  if (!TVyrgCharacter::MoveInDirection(d)) return false;
  // In the air the ground has no effect: neither damage nor footsteps.
  if (Riding && VehicleKind == TVyrgShip::kAirship) return true;
  const TVyrGroundItem* ground = GroundHere();
  if (!ground) return true;
  TFieldLinks& links = FieldLinks();
  int32_t damaged = 0;
  if (ground->Damage > 0) {
    damaged = links.ApplyTerrainDamage(ground->Damage);
    // One flash for each count that ApplyTerrainDamage returned, so ground that hurts nobody does
    // not flash. Negative damage, below, is passed on without a flash.
    for (int32_t i = 0; i < damaged; ++i) links.FlashScreen(31, 10, 10, 20, 6);
  } else if (ground->Damage < 0) {
    links.ApplyTerrainDamage(ground->Damage);
  }
  if (PlaysFootsteps() && ground->FootstepSound.Name != "(OFF)" &&
      (!ground->FootstepOnDamageOnly || damaged > 0))
    links.PlaySound(ground->FootstepSound);
  return true;
}

void TVyrgParty::AdvanceStep(int32_t n) {
  // Landing may clear Jumping inside the walker's step, yet that last part of the movement must
  // still be scrolled as a jump.
  const bool wasJumping = Jumping;
  TVyrgCharacter::AdvanceStep(n);
  if (ViewFollows && GameMap) {
    // How far the hero's tile lies from where the view would hold it; 0 means the view is in
    // place.
    const int64_t dx = FoldDistance(int64_t{X} * 256 - GameMap->ScrollX - PanX, GameMap->GetWidth(),
                                    GameMap->LoopsHorizontally());
    const int64_t dy = FoldDistance(int64_t{Y} * 256 - GameMap->ScrollY - PanY, GameMap->GetHeight(),
                                    GameMap->LoopsVertically());
    // A jump covers several tiles in the time of one movement, so the view moves n times the tiles
    // jumped: a jump 3 tiles right scrolls 3 * n.
    if (wasJumping) {
      if (dy > 0 && Y > JumpFromY) GameMap->ScrollDown(Saturate(int64_t{n} * (int64_t{Y} - JumpFromY)));
      if (dx < 0 && JumpFromX > X) GameMap->ScrollLeft(Saturate(int64_t{n} * (int64_t{JumpFromX} - X)));
      if (dx > 0 && X > JumpFromX) GameMap->ScrollRight(Saturate(int64_t{n} * (int64_t{X} - JumpFromX)));
      if (dy < 0 && JumpFromY > Y) GameMap->ScrollUp(Saturate(int64_t{n} * (int64_t{JumpFromY} - Y)));
      if (!Jumping) {
        // Whole tiles again after a jump; halves go to the even tile.
        GameMap->SetScrollX(Saturate(static_cast<int64_t>(std::nearbyint(GameMap->ScrollX / 256.0)) * 256));
        GameMap->SetScrollY(Saturate(static_cast<int64_t>(std::nearbyint(GameMap->ScrollY / 256.0)) * 256));
      }
    } else {
      // Both the direction and the side must fit. At column 3 with scroll 0 and the home pan, dx =
      // 768 - 2304 = -1536, so a walk right leaves the view still; at column 10 dx is 256 and it
      // follows.
      if (IsDirectionRight(Direction) && dx > 0) GameMap->ScrollRight(n);
      if (IsDirectionLeft(Direction) && dx < 0) GameMap->ScrollLeft(n);
      if (IsDirectionDown(Direction) && dy > 0) GameMap->ScrollDown(n);
      if (IsDirectionUp(Direction) && dy < 0) GameMap->ScrollUp(n);
    }
  }
  // No movement left means the tile has been reached. A forced route passes over events without
  // touching them.
  if (!RouteForced && Movement == 0) {
    TriggerEventsHere(1, false);
    TriggerEventsHere(2, false);
  }
}

// ---- Triggers --------------------------------------------------------------------------------

bool TVyrgParty::StartEventsAt(int32_t x, int32_t y, int32_t trigger, bool byKey, bool sameLayer) {
  if (!GameMap) return false;
  bool any = false;
  for (int i = 0; i < GameMap->Events.Count(); ++i) {
    TVyrgEventItem* e = GameMap->Events.GetItem(i);
    // Only an event with a page can start. With sameLayer it must be on layer 1, without it on one
    // of the others.
    if (!e->Active || !e->Page || e->X != x || e->Y != y || (e->Layer == 1) != sameLayer ||
        e->Trigger() != trigger)
      continue;
    // A matching event cancels a battle that is due, so the two do not start together. The loop
    // goes on, as several events may share the tile.
    EncounterDue = false;
    e->Start();
    e->StartedByKey = byKey;
    any = any || e->Started;
  }
  return any;
}

bool TVyrgParty::TriggerEventsHere(int32_t trigger, bool byKey) {
  if (VehicleKind == TVyrgShip::kAirship) return false;
  return StartEventsAt(X, Y, trigger, byKey, false);
}

bool TVyrgParty::TriggerEventAhead(int32_t trigger, bool byKey) {
  if (VehicleKind == TVyrgShip::kAirship || !GameMap) return false;
  int32_t x = X;
  int32_t y = Y;
  // Four tiles at most: an event can be reached behind up to three counters in a row. Triggers
  // other than 0 look at the first tile only.
  for (int32_t tiles = 0; tiles < 4; ++tiles) {
    StepAhead(Direction, x, y);
    if (StartEventsAt(x, y, trigger, byKey, true)) return true;
    // The action key reaches over a counter to the event behind it.
    if (trigger != 0 || (GameMap->UpperFlags(GameMap->GetUpperTile(x, y)) & 0x40) == 0) return false;
  }
  return false;
}

// ---- Vehicles --------------------------------------------------------------------------------

bool TVyrgParty::EventWithPageAt(int32_t x, int32_t y, bool sameLayerOnly) const {
  if (!GameMap) return false;
  for (int i = 0; i < GameMap->Events.Count(); ++i) {
    const TVyrgEventItem* e = GameMap->Events.GetItem(i);
    if (e->Active && e->Page && e->X == x && e->Y == y && (!sameLayerOnly || e->Layer == 1)) return true;
  }
  return false;
}

bool TVyrgParty::BoardOrLeaveVehicle() {
  if (!GameMap) return false;
  // A vehicle is looked for in one of the four straight directions, so a diagonal gives way to the
  // side the hero faces.
  if (Direction > 3) Direction = Facing;
  int32_t fx = X;
  int32_t fy = Y;
  StepAhead(Direction, fx, fy);
  TFieldLinks& links = FieldLinks();
  if (Riding && VehicleKind == TVyrgShip::kAirship) {
    // The key does nothing while the airship is still rising or landing. Otherwise only the
    // descent begins here; UpdateAirshipAltitude puts the hero down.
    if (!GameAirship || GameAirship->RisingCounter > 0 || GameAirship->LandingCounter > 0) return false;
    Facing = 3;
    GameAirship->LandingCounter = 256;
    return true;
  }
  if (Riding) {
    // The shore tile is tested for entry from the vehicle's side, and an event on the hero's layer
    // blocks it. After a refusal the key may still start events.
    if (!GameMap->IsPassable(fx, fy, PassDirectionTo(fx, fy, X, Y), ID) || EventWithPageAt(fx, fy, true))
      return false;
    if (TVyrgShip* vehicle = VehicleOfKind(VehicleKind)) vehicle->ResetFacing();
    // Must be false before the step, or CanPass would ask the vehicle, whose rules do not suit the
    // shore.
    Riding = false;
    Leaving = true;
    Speed = WalkSpeed;
    Through = true;
    MoveInDirection(Direction);
    Through = RouteThrough;
    VehicleKind = 0;
    links.PlayMusic(links.MusicBeforeVehicle(), true);
    return true;
  }
  // Unlike the boats, the airship is boarded from its own tile. No step is needed, so Riding
  // starts at once and Boarding is not used.
  if (GameAirship && GameAirship->MapID == MapID && StandsOn(*GameAirship)) {
    VehicleKind = TVyrgShip::kAirship;
    Riding = true;
    Facing = 3;
    GameAirship->RisingCounter = 256;
    Flying = true;
    GameAirship->Flying = true;
    // The walking speed is put aside before the vehicle's speed replaces it; leaving restores it
    // from here.
    WalkSpeed = Speed;
    Speed = GameAirship->Speed;
    links.SetMusicBeforeVehicle(links.CurrentMusic());
    links.PlayMusic(links.VehicleMusic(TVyrgShip::kAirship), false);
    return true;
  }
  // Only the way out of the hero's own tile is tested. The tile ahead is the vehicle's, and
  // Through lets the step enter it.
  if (!GameMap->IsPassable(X, Y, PassDirectionTo(X, Y, fx, fy), ID)) return false;
  auto parkedAhead = [&](const TVyrgShip* v) { return v && v->MapID == MapID && v->X == fx && v->Y == fy; };
  int32_t kind = 0;
  if (parkedAhead(GameBoat)) kind = TVyrgShip::kBoat;
  // Tested last, so the ship wins if both stand on the tile.
  if (parkedAhead(GameShip)) kind = TVyrgShip::kShip;
  if (kind == 0) return false;
  Through = true;
  MoveInDirection(Direction);
  Through = Hidden || RouteThrough;
  // Set after the step has begun, so that Update waits for its end before it turns Boarding into
  // Riding.
  Boarding = true;
  VehicleKind = kind;
  WalkSpeed = Speed;
  links.SetMusicBeforeVehicle(links.CurrentMusic());
  links.PlayMusic(links.VehicleMusic(kind), false);
  return true;
}

// Returns true when the frame is used up. A counter of 256 falls by 8 a frame, so a rise or a
// descent takes 32 frames.
bool TVyrgParty::UpdateAirshipAltitude() {
  if (!Flying || !GameAirship) return false;
  TVyrgShip& airship = *GameAirship;
  if (airship.RisingCounter >= 1) {
    airship.RisingCounter = std::max(airship.RisingCounter - 8, 0);
    return true;
  }
  // Flying with neither counter running: the hero moves this frame.
  if (airship.LandingCounter < 1) return false;
  airship.LandingCounter = std::max(airship.LandingCounter - 8, 0);
  if (airship.LandingCounter > 0) return true;
  // The ground is tested only at the end of the descent. On a bad spot the airship climbs for
  // another 32 frames and the hero stays aboard.
  if (CanLandAirship()) {
    Riding = false;
    Facing = 2;
    VehicleKind = 0;
    Speed = WalkSpeed;
    Flying = false;
    airship.Flying = false;
    airship.ResetFacing();
    FieldLinks().PlayMusic(FieldLinks().MusicBeforeVehicle(), true);
  } else {
    airship.RisingCounter = 256;  // it climbs again
  }
  return true;
}

bool TVyrgParty::CanLandAirship() const {
  if (!GameMap) return false;
  const TVyrGroundItem* ground = GroundHere();
  if (!ground || !ground->AirshipLand) return false;
  if (EventWithPageAt(X, Y, false)) return false;
  for (const TVyrgShip* v : {GameBoat, GameShip})
    if (v && v->MapID == MapID && v->X == X && v->Y == Y) return false;
  // Besides the terrain's own permission, both the upper and the lower tile need at least one of
  // their low four flag bits.
  return (GameMap->UpperFlags(GameMap->GetUpperTile(X, Y)) & 0x0F) != 0 &&
         (GameMap->LowerFlags(GameMap->GetLowerTile(X, Y)) & 0x0F) != 0;
}

// Ends the ride without a step or a descent: the hero stays on the vehicle's tile, whether or not
// it could be walked on.
void TVyrgParty::LeaveVehicleAtOnce() {
  if (!Riding) return;
  if (GameAirship) GameAirship->LandingCounter = 0;
  Riding = false;
  if (TVyrgShip* vehicle = VehicleOfKind(VehicleKind)) vehicle->ResetFacing();
  VehicleKind = 0;
  Speed = WalkSpeed;
  Flying = false;
  if (GameAirship) GameAirship->Flying = false;
  FieldLinks().PlayMusic(FieldLinks().MusicBeforeVehicle(), true);
}

// ---- Encounters ------------------------------------------------------------------------------

void TVyrgParty::UpdateEncounter() {
  const TFieldLinks& links = FieldLinks();
  if ((links.TestPlay() && links.CtrlHeld()) || Flying || !GameMap) return;
  const int32_t steps = GameMap->GetEncounterSteps();
  if (steps == 0) return;
  const TVyrGroundItem* ground = GroundHere();
  const int32_t rate = ground ? ground->EncounterRate : 0;
  // Each step adds the terrain's rate, so ground with a higher rate reaches the larger factors
  // sooner.
  EncounterSum = Saturate(int64_t{EncounterSum} + rate);
  const int64_t s = steps;
  // The chance grows with the sum since the last battle. With 25 encounter steps and rate 100, the
  // first four steps use 1/16 and the fifth, at 500, uses 1/8.
  double factor;
  if (EncounterSum < s * 20) factor = 1.0 / 16;
  else if (EncounterSum < s * 40) factor = 1.0 / 8;
  else if (EncounterSum < s * 60) factor = 1.0 / 4;
  else if (EncounterSum < s * 100) factor = 1.0 / 2;
  else if (EncounterSum < s * 140) factor = 2;
  else if (EncounterSum < s * 160) factor = 4;
  else if (EncounterSum < s * 180) factor = 8;
  else factor = 16;
  // In that example the first step has p = 1/25 * 1/16 = 0.0025, about 164 in 65536. A rate of 0,
  // or a tile without terrain data, gives p = 0 and no battle.
  const double p = (1.0 / steps) * factor * rate / 100;
  if (p * 65536 > Random(65536)) {
    EncounterSum = 0;
    EncounterDue = true;
  }
}

std::vector<int32_t> TVyrgParty::EncounterCandidates() const {
  if (!LoadedMapTree) return {};
  return LoadedMapTree->EncounterTroops(MapID, X, Y);
}

void TVyrgParty::FillEncounterSetup(TVyrgBattleSetup& setup, int32_t troopId) const {
  const TFieldLinks& links = FieldLinks();
  setup.TroopId = troopId;
  setup.Formation = 0;
  setup.Condition = 0;
  const std::string background = links.BattleBackground();
  // A background set for the map brings its own terrain; otherwise both come from the ground under
  // the hero.
  if (!background.empty()) {
    setup.BackdropName = background;
    setup.TerrainId = links.BattleTerrain();
  } else {
    const TVyrGroundItem* ground = GroundHere();
    setup.BackdropName = ground ? ground->BackdropName : std::string();
    setup.TerrainId = TerrainID();
  }
  setup.EscapeAllowed = true;
  setup.DefeatAllowed = false;
  setup.FirstStrike = Random(32) == 0;
  setup.ResultByte = TVyrgBattleSetup::kNoResult;
  setup.StartedByEvent = false;
}

void TVyrgParty::SetupEncounterBattle() {
  // Cleared before the troops are looked up, so a place without troops does not try again every
  // frame.
  EncounterDue = false;
  const std::vector<int32_t> troops = EncounterCandidates();
  if (troops.empty()) return;
  const int32_t troop = troops[static_cast<size_t>(Random(static_cast<int32_t>(troops.size())))];
  TVyrgBattleSetup setup;
  FillEncounterSetup(setup, troop);
  FieldLinks().StartBattle(setup);
}

// ---- Pan -------------------------------------------------------------------------------------

void TVyrgParty::StartPan(int32_t direction, int32_t tiles, int32_t speed) {
  // The amount is added to the target, not to the present pan, so pans ordered one after another
  // add up. Three tiles up raise PanTargetY by 768.
  const int64_t n = int64_t{tiles} * 256;
  switch (direction) {
    case 0: PanTargetY = Saturate(PanTargetY + n); break;
    case 1: PanTargetX = Saturate(PanTargetX - n); break;
    case 2: PanTargetY = Saturate(PanTargetY - n); break;
    case 3: PanTargetX = Saturate(PanTargetX + n); break;
    default: break;
  }
  PanSpeed = PanSteps(speed);
}

void TVyrgParty::ReturnPan(int32_t speed) {
  PanTargetX = kPanHomeX;
  PanTargetY = kPanHomeY;
  PanSpeed = PanSteps(speed);
}

// Both axes move at once, so the longer one counts, rounded up: 768 at speed 16 takes 48 frames,
// 770 takes 49.
int32_t TVyrgParty::PanFramesLeft() const {
  const int64_t speed = std::max(PanSpeed, 1);
  const int64_t fx = (std::llabs(int64_t{PanTargetX} - PanX) + speed - 1) / speed;
  const int64_t fy = (std::llabs(int64_t{PanTargetY} - PanY) + speed - 1) / speed;
  return Saturate(std::max(fx, fy));
}

}  // namespace golvin
