/*
 * Adds to the shared walker behaviour what sets a vehicle apart: start position, picture, terrain
 * rules and the airship's flight. Kind steers nearly all of it and outlasts both Clear and a load,
 * since AfterClear and the picture lookup depend on it. The picture comes from an override while
 * that has a name, else from the database, and RefreshGraphic copies the result into the fields
 * the walker carries. While ridden, a vehicle takes its place and movement from the party through
 * FollowParty.
 */
#include "game/vyrg_ship.h"

#include <algorithm>

#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "data/vyr_map_tree.h"
#include "data/vyr_system.h"
#include "game/field_links.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "media/vyr_char_set_graphic.h"
#include "media/vyr_system_graphic.h"

namespace golvin {

TVyrgShip* GameBoat = nullptr;
TVyrgShip* GameShip = nullptr;
TVyrgShip* GameAirship = nullptr;

// Also null for a valid kind whose global has not been set, so callers must test the result.
TVyrgShip* VehicleOfKind(int32_t kind) {
  switch (kind) {
    case TVyrgShip::kBoat: return GameBoat;
    case TVyrgShip::kShip: return GameShip;
    case TVyrgShip::kAirship: return GameAirship;
    default: return nullptr;
  }
}

namespace {
using T = TVyrgShip;
constexpr TChunkDef kShipChunks[] = {
    Int<&T::Kind>(101, 1).NotCleared(),
    Int<&T::RisingCounter>(106, 0),
    Int<&T::LandingCounter>(107, 0),
    Str<&T::GraphicOverrideName>(111, Empty::Omit),
    Int<&T::GraphicOverrideIndex>(112, 0),
};

// The reset comes first because the callers pass an uninitialised index; without a database or for
// an unknown kind they get an empty name and 0.
void DatabaseGraphic(int32_t kind, std::string& name, int32_t& index) {
  name.clear();
  index = 0;
  if (!DbSystem) return;
  switch (kind) {
    case TVyrgShip::kBoat: name = DbSystem->BoatName; index = DbSystem->BoatIndex; break;
    case TVyrgShip::kShip: name = DbSystem->ShipName; index = DbSystem->ShipIndex; break;
    case TVyrgShip::kAirship: name = DbSystem->AirshipName; index = DbSystem->AirshipIndex; break;
    default: break;
  }
}
}  // namespace

TVyrgShip::TVyrgShip(int32_t kind) : TVyrgCharacter(0), Kind(kind) { Clear(); }

const TChunkTable& TVyrgShip::ChunkTable() const {
  // The table holds only a span over this vector, so the vector has to be static too and stand
  // before it.
  static const std::vector<TChunkDef> defs = WalkerChunksWith(kShipChunks);
  static const TChunkTable table{std::span<const TChunkDef>(defs)};
  return table;
}

void TVyrgShip::AfterClear() {
  TVyrgCharacter::AfterClear();
  // Keeps the start position lookup within the three vehicles: a Kind of 0 counts as the boat, 7
  // as the airship.
  const int32_t k = std::clamp(Kind, 1, 3);
  if (LoadedMapTree && LoadedMapTree->StartPosition) {
    const TVyrMapStartPosition& start = *LoadedMapTree->StartPosition;
    MapID = start.MapID(k);
    X = start.X(k);
    Y = start.Y(k);
  }
  Speed = k == kAirship ? 5 : 4;
  ResetFacing();
  RefreshGraphic();
}

void TVyrgShip::LoadFromStream(TReadStream& stream) {
  const int32_t kind = Kind;
  TVyrgCharacter::LoadFromStream(stream);
  Kind = kind;  // the kind belongs to the global, whatever a save says
  // The load may have brought another override, so the picture fields are worked out again.
  RefreshGraphic();
}

std::string TVyrgShip::GetGraphicName() const {
  if (!GraphicOverrideName.empty()) return GraphicOverrideName;
  std::string name;
  int32_t index;
  DatabaseGraphic(Kind, name, index);
  return name;
}

int32_t TVyrgShip::GetGraphicIndex() const {
  // The name decides for the index too: an override index without a name is ignored.
  if (!GraphicOverrideName.empty()) return GraphicOverrideIndex;
  std::string name;
  int32_t index;
  DatabaseGraphic(Kind, name, index);
  return index;
}

void TVyrgShip::SetGraphicOverride(const std::string& name, int32_t index) {
  std::string dbName;
  int32_t dbIndex;
  DatabaseGraphic(Kind, dbName, dbIndex);
  // Choosing the database's own picture drops the override, so the vehicle goes on following the
  // database.
  if (name == dbName && index == dbIndex) {
    GraphicOverrideName.clear();
    GraphicOverrideIndex = 0;
  } else {
    GraphicOverrideName = name;
    GraphicOverrideIndex = index;
  }
}

void TVyrgShip::RefreshGraphic() {
  const std::string name = GetGraphicName();
  if (LoadedMap && GameMap && !name.empty()) GameMap->GetCharSetGraphic().Load(name);
  GraphicName = name;
  GraphicIndex = GetGraphicIndex();
}

void TVyrgShip::ResetFacing() {
  Direction = 3;
  Facing = 3;
}

void TVyrgShip::FollowParty(const TVyrgParty& hero) {
  Updated = true;
  MapID = hero.MapID;
  X = hero.X;
  Y = hero.Y;
  Direction = hero.Direction;
  Facing = hero.Facing;
  Movement = hero.Movement;
  Animate();
  // The position is the hero's now, so a route of the vehicle's own is given up.
  CancelMoveRoute();
}

bool TVyrgShip::IsOnScreen() const {
  // Coordinates on another map mean nothing here, so the map is compared before the base test.
  return GameParty && MapID == GameParty->MapID && TVyrgCharacter::IsOnScreen();
}

bool TVyrgShip::CollidesWith(const TVyrgCharacter& other, bool tileBlocks) const {
  // Vehicle and hero share a tile during a ride, so the party must not count as an obstacle.
  if (&other == GameParty) return false;
  return TVyrgCharacter::CollidesWith(other, tileBlocks);
}

bool TVyrgShip::CanPass(int32_t /*fromX*/, int32_t /*fromY*/, int32_t toX, int32_t toY) {
  if (!GameMap || !GameMap->IsValid(toX, toY)) return false;
  if (Through) return true;
  // Terrain, tiles and walkers are looked up by wrapped coordinates, so this precedes all of those
  // lookups.
  toX = GameMap->WrapX(toX);
  toY = GameMap->WrapY(toY);
  if (!IsAirship() && BlockedByWalkerAt(toX, toY, false)) return false;
  const TVyrGroundItem* ground =
      DbGrounds ? DbGrounds->FindByID(GameMap->TerrainOf(GameMap->GetLowerTile(toX, toY))) : nullptr;
  if (!ground) return false;
  if (IsAirship()) return ground->AirshipPass;
  if (!(Kind == kBoat ? ground->BoatPass : ground->ShipPass)) return false;
  int32_t upper = GameMap->GetUpperTile(toX, toY);
  const int32_t tileEvent = GameMap->GetTileEventAt(toX, toY, 0);
  // A tile event whose 0x10 bit is clear replaces the map's upper tile and so makes the last test
  // fail; one with the bit set leaves the decision to the map's tile.
  if (tileEvent > 0 && (GameMap->UpperFlags(tileEvent) & 0x10) == 0) upper = tileEvent;
  return (GameMap->UpperFlags(upper) & 0x10) != 0;
}

void TVyrgShip::Animate() {
  const bool grounded = IsAirship() && !Flying;
  if (!grounded) {
    ++AnimationCount;
    // The count is raised before the test, so the pose changes on every 12th call while StopCount
    // is 0 and on every 16th while it is above 0.
    if ((StopCount == 0 && AnimationCount > 11) || (StopCount > 0 && AnimationCount > 15)) {
      Pose = (Pose + 1) % 4;
      AnimationCount = 0;
    }
    if (!Jumping) return;
  }
  // Reached by a parked airship and by a jumping vehicle: both are held in pose 1.
  Pose = 1;
  AnimationCount = 0;
}

void TVyrgShip::UpdateIdle() { RunMoveRoute(MoveRoute, RouteIndex, true); }

void TVyrgShip::Draw(const TVyrgDrawContext& context) {
  if (!Flying) {
    TVyrgCharacter::Draw(context);
    return;
  }
  if (!Active || !GameMap || !LoadedMap) return;
  const int32_t x = ScreenX();
  int32_t y = ScreenY() - JumpHeight();
  // Landing takes precedence over rising. A RisingCounter of 256 gives altitude 0, 128 gives 128
  // and 0 gives the full 256; a LandingCounter running down to 0 lowers the altitude with it.
  const int32_t altitude = LandingCounter <= 0 ? 256 - RisingCounter : LandingCounter;
  if (context.System) context.System->DrawShadow(x - 8, y - 16, altitude);
  // Done after the shadow is drawn, so the shadow stays below while the ship is lifted: altitude
  // 128 raises it 8 pixels, 256 raises it 16.
  y -= altitude / 16;
  // No shake and no seam copies: the airship is above the map.
  DrawAt(context, x, y, TerrainDepth());
}

}  // namespace golvin
