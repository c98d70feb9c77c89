/*
 * Moves, animates and draws one walker on the tile map and runs its move routes. A step or jump
 * puts X and Y on the destination tile at once and sets Movement, which Update then counts down
 * while the screen functions draw the walker sliding in behind it. While Movement is 0, StopCount
 * counts up towards StopLimit, and a route's next command waits until it gets there. Passing is
 * decided in CanPass from map bounds, tile edges and other walkers, which are brought up to date
 * before they are judged. Direction (0 to 7) is where the walker goes, Facing (0 to 3) the side it
 * shows, and the two are kept apart on purpose by locked facings and diagonals.
 */
#include "game/vyrg_character.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "data/tile_id.h"
#include "data/vyr_ground.h"
#include "data/vyr_map.h"
#include "game/field_links.h"
#include "game/vyrg_map.h"
#include "game/vyrg_party.h"
#include "media/nimbra_board.h"
#include "media/vyr_char_set_graphic.h"
#include "media/vyr_chip_set_graphic.h"
#include "platform/random.h"

namespace golvin {

namespace {

// Index is 1-based and clamped to the table, so 0 reads the first entry and 9 in a table of six
// reads the last.
template <size_t N>
int32_t FromTable(const int32_t (&table)[N], int32_t index) {
  return table[std::clamp<int32_t>(index, 1, static_cast<int32_t>(N)) - 1];
}

// Movement units taken off per update, by speed. ScreenAxis counts 256 units to a tile, so speed 4
// takes 32 per update and crosses a tile in 8 updates.
constexpr int32_t kWalkStep[] = {4, 8, 16, 32, 64, 128};
// Speeds whose step does not divide 256 overshoot on the last update: at speed 4 a jump lasts 11
// updates of 24, and AdvanceStep cuts the remainder off at 0.
constexpr int32_t kJumpStep[] = {8, 12, 16, 24, 32, 64};
// Updates to stand still between route commands, by frequency 1 to 8; frequency 8 gives 0, so the
// next command follows without a pause.
constexpr int32_t kStopLimits[] = {256, 128, 64, 32, 16, 8, 4, 0};
// Updates per pose while StopCount is 0, that is while walking; kStandingInterval holds the slower
// pace for a walker at rest.
constexpr int32_t kMovingInterval[] = {12, 10, 8, 6, 5, 4};
constexpr int32_t kStandingInterval[] = {16, 12, 10, 8, 7, 6};
constexpr int32_t kSpinInterval[] = {24, 16, 12, 8, 6, 4};
constexpr int32_t kAlways = std::numeric_limits<int32_t>::max();

using T = TVyrgCharacter;
// The leading numbers identify the fields in the stream, so a field must keep its number for
// existing data to load. WalkerChunksWith puts this list in front of a caller's own entries, whose
// numbers therefore have to differ from these.
constexpr TChunkDef kWalkerChunks[] = {
    Bool<&T::Active>(1, true),
    Int<&T::MapID>(11, kAlways, 0),
    Int<&T::X>(12, kAlways, 0),
    Int<&T::Y>(13, kAlways, 0),
    Fixed<&T::Direction>(21, 2),
    Fixed<&T::Facing>(22, 2),
    Int<&T::Pose>(23, 1),
    Int<&T::Transparency>(24, 0),
    Int<&T::Movement>(31, 0),
    Int<&T::Frequency>(32, 2),
    Fixed<&T::Layer>(33, 1),
    Bool<&T::NoOverlap>(34, false),
    Fixed<&T::AnimationType>(35, 0),
    Bool<&T::FacingLocked>(36, false),
    Int<&T::Speed>(37, kAlways, 3),
    Record<&T::MoveRoute>(41),
    Bool<&T::RouteForced>(42, false),
    Int<&T::RouteIndex>(43, 0),
    Bool<&T::RouteDone>(44, false),
    Bool<&T::Hidden>(46, false),
    Bool<&T::RouteThrough>(47, false),
    Bool<&T::AnimationStopped>(48, false),
    Bool<&T::Through>(51, false),
    Int<&T::StopCount>(52, 0),
    Int<&T::AnimationCount>(53, 0),
    Int<&T::StopLimit>(54, 0),
    Bool<&T::Jumping>(61, false),
    Int<&T::JumpFromX>(62, 0),
    Int<&T::JumpFromY>(63, 0),
    Bool<&T::Running>(71, false),
    Bool<&T::Flying>(72, false),
    Str<&T::GraphicName>(73, Empty::Omit),
    Int<&T::GraphicIndex>(74, 0),
    Bool<&T::Updated>(75, false),
    Int<&T::FlashRed>(81, 100),
    Int<&T::FlashGreen>(82, 100),
    Int<&T::FlashBlue>(83, 100),
    Double<&T::FlashLevel>(84, 0, 0),
    Int<&T::FlashFrames>(85, 0),
};

// Direction steps, 0 up, 1 right, 2 down, 3 left, then the diagonals.
constexpr int32_t kDx[8] = {0, 1, 0, -1, 1, 1, -1, -1};
// Y grows downwards. The diagonals are 4 up-right, 5 down-right, 6 down-left and 7 up-left, an
// order that the sign tests in ScreenX and ScreenY and the cases in DirectionToFacing rely on.
constexpr int32_t kDy[8] = {-1, 0, 1, 0, -1, 1, 1, -1};

// Saturates instead of wrapping around, so sums made in 64 bits from extreme coordinates stay at
// the nearest int32 limit.
int32_t ClampToInt(int64_t v) {
  return static_cast<int32_t>(std::clamp<int64_t>(v, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

// Adds or subtracts the period until v lies in [low, high).
int64_t FoldInto(int64_t v, int64_t low, int64_t high, int64_t period) {
  // A map size of zero would otherwise divide by zero below.
  if (period <= 0) return v;
  // Both divisions round up to whole periods. With range -8 to 328 and period 320, -40 becomes
  // 280, and 328 itself, which lies outside the range, becomes 8.
  if (v < low) v += (low - v + period - 1) / period * period;
  if (v >= high) v -= (v - high + period) / period * period;
  return v;
}

}  // namespace

int32_t WalkStep(int32_t speed) { return FromTable(kWalkStep, speed); }
int32_t JumpStep(int32_t speed) { return FromTable(kJumpStep, speed); }
int32_t StopLimits(int32_t frequency) { return FromTable(kStopLimits, frequency); }
int32_t MovingPoseInterval(int32_t speed) { return FromTable(kMovingInterval, speed); }
int32_t StandingPoseInterval(int32_t speed) { return FromTable(kStandingInterval, speed); }
int32_t SpinInterval(int32_t speed) { return FromTable(kSpinInterval, speed); }

std::span<const TChunkDef> TVyrgCharacter::BaseChunks() { return kWalkerChunks; }

// Returns a fresh vector with the walker entries first; the caller owns it and must keep it alive
// as long as something refers to its elements.
std::vector<TChunkDef> WalkerChunksWith(std::span<const TChunkDef> own) {
  std::vector<TChunkDef> all(kWalkerChunks, kWalkerChunks + std::size(kWalkerChunks));
  all.insert(all.end(), own.begin(), own.end());
  return all;
}

TVyrgCharacter::TVyrgCharacter(int32_t id) : TCatalogItem(id) { Clear(); }

const TChunkTable& TVyrgCharacter::ChunkTable() const {
  static const TChunkTable table(kWalkerChunks);
  return table;
}

void TVyrgCharacter::LoadFromStream(TReadStream& stream) {
  TCatalogItem::LoadFromStream(stream);
  ClampLoadedValues();
}

// Brings loaded values into the ranges that later code indexes with: Direction goes into kDx and
// kDy, Facing and Pose pick the drawn cell. Has to run after the fields are read, as
// LoadFromStream does.
void TVyrgCharacter::ClampLoadedValues() {
  Direction = static_cast<uint8_t>(std::min<int32_t>(Direction, 7));
  Facing = static_cast<uint8_t>(std::min<int32_t>(Facing, 3));
  Pose = std::clamp(Pose, 0, 3);
  Transparency = std::clamp(Transparency, 0, 7);
  Movement = std::clamp(Movement, 0, kStep);
  Frequency = std::clamp(Frequency, 1, 8);
  Layer = static_cast<uint8_t>(std::min<int32_t>(Layer, 2));
  AnimationType = static_cast<uint8_t>(std::min<int32_t>(AnimationType, 5));
  Speed = std::clamp(Speed, 1, 6);
  FlashFrames = std::max(FlashFrames, 0);
  // DrawAt converts the level to an integer, which is undefined for NaN or infinity.
  if (!std::isfinite(FlashLevel)) FlashLevel = 0;
  // The frequency before a forced route is not saved: the loaded one stands in for it.
  SavedFrequency = Frequency;
}

// ---- Queries ---------------------------------------------------------------------------------

bool TVyrgCharacter::IsOnScreen() const {
  // Counts a margin of 32 pixels around a 320 by 240 picture, so a walker partly over the edge
  // still counts as on screen.
  const int32_t x = ScreenX();
  const int32_t y = ScreenY();
  return x >= -32 && x <= 352 && y >= -32 && y <= 272;
}

int64_t TVyrgCharacter::ScreenAxis(int32_t tile, int32_t jumpFrom, int64_t scroll, int32_t sign,
                                   int32_t offset) const {
  // The jump branch blends the two tiles: with tile 10, jumpFrom 6 and m 128 it gives (128 * 10 +
  // 128 * 6) / 16 = 128 pixels, the middle at tile 8. At m 256 the result is the start tile, at 0
  // the landing tile.
  const int64_t m = Movement;
  if (m > 0 && Jumping) return ((256 - m) * tile + m * jumpFrom) / 16 - scroll + offset;
  int64_t v = 16 * static_cast<int64_t>(tile) - scroll + offset;
  // Rounded up one way and down the other, as the walker has always been drawn.
  if (m > 0 && sign > 0) v -= (m + 15) / 16;
  // The tile is already the destination, so the distance still to go is taken back against the
  // direction of travel. With m 4, a move towards higher coordinates is drawn 1 pixel short, a
  // move towards lower ones 0.
  if (m > 0 && sign < 0) v += m / 16;
  return v;
}

int32_t TVyrgCharacter::ScreenX() const {
  const int32_t sign = Direction == 1 || Direction == 4 || Direction == 5   ? 1
                       : Direction == 3 || Direction == 6 || Direction == 7 ? -1
                                                                            : 0;
  // The offset 8 puts x at the middle of the tile; ScreenY uses 16 for its bottom edge. DrawAt
  // takes its coordinates in this sense.
  int64_t x = ScreenAxis(X, JumpFromX, GameMap ? GameMap->ScrollX / 16 : 0, sign, 8);
  if (GameMap && GameMap->LoopsHorizontally()) {
    const int64_t w = 16 * int64_t{GameMap->GetWidth()};
    // The range is 16 pixels wider than the map, so a walker sliding over the seam is not folded
    // away while half of it still shows.
    x = FoldInto(x, -8, w + 8, w);
  }
  return ClampToInt(x);
}

int32_t TVyrgCharacter::ScreenY() const {
  const int32_t sign = Direction == 2 || Direction == 5 || Direction == 6   ? 1
                       : Direction == 0 || Direction == 4 || Direction == 7 ? -1
                                                                            : 0;
  int64_t y = ScreenAxis(Y, JumpFromY, GameMap ? GameMap->ScrollY / 16 : 0, sign, 16);
  if (GameMap && GameMap->LoopsVertically()) {
    const int64_t h = 16 * int64_t{GameMap->GetHeight()};
    y = FoldInto(y, 0, h, h);
  }
  return ClampToInt(y);
}

int32_t TVyrgCharacter::TerrainID() const {
  return GameMap ? GameMap->TerrainOf(GameMap->GetLowerTile(X, Y)) : 0;
}

int32_t TVyrgCharacter::TerrainDepth() const {
  // Sinking into the ground applies to a walker on layer 1 that touches the ground; jumping,
  // flying and the other layers give 0.
  if (Jumping || Flying || Layer != 1 || !DbGrounds) return 0;
  const TVyrGroundItem* ground = DbGrounds->FindByID(TerrainID());
  return ground ? ground->Depth : 0;
}

int32_t TVyrgCharacter::JumpHeight() const {
  if (!Jumping) return 0;
  // A parabola over the jump: 0 at Movement 256, 12 at 192, the peak of 16 at 128, and back to 0
  // on landing.
  const int32_t d = std::abs(Movement - 128);
  return 16 - d * d / 1024;
}

bool TVyrgCharacter::StandsOn(const TVyrgCharacter& vehicle) const {
  // Both Movement tests are needed because X and Y name the destination from the first frame of a
  // step, before the walker is seen to arrive.
  return X == vehicle.X && Y == vehicle.Y && Movement == 0 && vehicle.Movement == 0;
}

// Works out the neighbouring tile, wrapped by the map when there is one; whether it can be entered
// is left to CanPass.
void TVyrgCharacter::StepAhead(int32_t d, int32_t& x, int32_t& y) {
  d = std::clamp(d, 0, 7);
  x = static_cast<int32_t>(std::clamp<int64_t>(int64_t{x} + kDx[d], INT32_MIN, INT32_MAX));
  y = static_cast<int32_t>(std::clamp<int64_t>(int64_t{y} + kDy[d], INT32_MIN, INT32_MAX));
  if (GameMap) {
    x = GameMap->WrapX(x);
    y = GameMap->WrapY(y);
  }
}

int32_t TVyrgCharacter::PassDirectionTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const {
  int64_t dx = static_cast<int64_t>(toX) - fromX;
  int64_t dy = static_cast<int64_t>(toY) - fromY;
  if (GameMap) {
    const int32_t w = GameMap->GetWidth();
    const int32_t h = GameMap->GetHeight();
    // A step over the seam looks like a long one the other way: from 19 to 0 on a map 20 wide, dx
    // is -19, and adding 20 makes it 1, a step to the right.
    if (dx < -1) dx += w;
    else if (dx > 1) dx -= w;
    if (dy < -1) dy += h;
    else if (dy > 1) dy -= h;
  }
  // Diagonal pairs, and identical tiles at the end, have no single edge to test and yield
  // kPassAny.
  if (dx != 0 && dy != 0) return kPassAny;
  if (dy > 0) return kPassDown;
  if (dy < 0) return kPassUp;
  if (dx > 0) return kPassRight;
  if (dx < 0) return kPassLeft;
  return kPassAny;
}

// ---- Passing and moving ----------------------------------------------------------------------

bool TVyrgCharacter::CollidesWith(const TVyrgCharacter& other, bool tileBlocks) const {
  // An inactive, flying or passing-through walker on either side rules a collision out before
  // layers are compared.
  if (!Active || !other.Active || Flying || other.Flying || Through || other.Through) return false;
  // Between two walkers with positive IDs, NoOverlap on either one blocks across layers.
  if (ID > 0 && other.ID > 0 && (NoOverlap || other.NoOverlap)) return true;
  return Layer == other.Layer || (tileBlocks && other.Layer == 1);
}

bool TVyrgCharacter::BlockedByWalkerAt(int32_t x, int32_t y, bool tileBlocks) {
  const int32_t count = GameMap->GetCharacterCount();
  for (int32_t i = 0; i < count; ++i) {
    TVyrgCharacter* other = GameMap->GetCharacter(i);
    if (!other || other == this || other->X != x || other->Y != y) continue;
    // The other walker may still leave the tile in this frame, so it takes its turn first and its
    // position is tested again. Updated is set at the start of Update, which stops two walkers
    // that test each other from recursing endlessly.
    other->Update();
    if (other->X == x && other->Y == y && CollidesWith(*other, tileBlocks)) return true;
  }
  return false;
}

// Tests run from the cheapest rule on: map bounds, then Through, then leaving the origin tile,
// then walkers on the destination, then entering it. Through skips everything but the bounds. With
// kNoOrigin, as in a jump, only the destination is tested.
bool TVyrgCharacter::CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) {
  if (!GameMap || !GameMap->IsValid(toX, toY)) return false;
  if (Through) return true;
  const bool hasOrigin = fromX != kNoOrigin;
  bool tileBlocks = false;
  if (hasOrigin) {
    // Callers pass unwrapped neighbours such as X + dx, and the origin of a diagonal's second leg
    // can itself lie past the seam.
    fromX = GameMap->WrapX(fromX);
    fromY = GameMap->WrapY(fromY);
    const int32_t d = PassDirectionTo(fromX, fromY, toX, toY);
    if (Layer == 0 && GraphicName.empty()) {
      // A tile event below the hero blocks by its own tile's edges as well.
      const uint8_t own = GameMap->UpperFlags(kUpperTileBase + GraphicIndex);
      // A clear bit blocks: bit d for a move over one edge, 0x10 when there is no single edge. The
      // result lets a layer 0 tile event collide with walkers on layer 1.
      tileBlocks = d == kPassAny ? (own & 0x10) == 0 : (own & (1 << d)) == 0;
    }
    if (!GameMap->IsPassable(fromX, fromY, d, ID)) return false;
  }
  // Walkers store wrapped coordinates, so the destination has to be wrapped before
  // BlockedByWalkerAt compares them.
  toX = GameMap->WrapX(toX);
  toY = GameMap->WrapY(toY);
  if (BlockedByWalkerAt(toX, toY, tileBlocks)) return false;
  // The destination is asked about the edge being crossed, seen from its own side: a step to the
  // right enters by the left edge.
  const int32_t back = hasOrigin ? PassDirectionTo(toX, toY, fromX, fromY) : kPassAny;
  return GameMap->IsPassable(toX, toY, back, ID);
}

// Refused while a step is under way. Direction and facing change even when the way is blocked, so
// a walker turns towards the obstacle; RunRouteCommand puts them back where a route skips the
// move.
bool TVyrgCharacter::MoveInDirection(int32_t d) {
  if (Movement > 0 || !GameMap) return false;
  d = std::clamp(d, 0, 7);
  Direction = static_cast<uint8_t>(d);
  DirectionToFacing();
  const int32_t dx = kDx[d];
  const int32_t dy = kDy[d];
  bool free;
  if (d < 4) {
    free = CanPass(X, Y, X + dx, Y + dy);
  } else {
    // A diagonal needs one of its two corner routes free in both legs, vertical first or
    // horizontal first. The corner tile is tested for walkers too, so two blocked corners stop the
    // move even if the destination is free.
    free = (CanPass(X, Y, X, Y + dy) && CanPass(X, Y + dy, X + dx, Y + dy)) ||
           (CanPass(X, Y, X + dx, Y) && CanPass(X + dx, Y, X + dx, Y + dy));
  }
  if (!free) return false;
  // The new tile is taken at once, which keeps other walkers from entering it while this one is
  // still sliding in.
  X = GameMap->WrapX(X + dx);
  Y = GameMap->WrapY(Y + dy);
  Movement = kStep;
  return true;
}

void TVyrgCharacter::AdvanceStep(int32_t n) {
  Movement -= n;
  if (Movement <= 0) {
    Movement = 0;
    Jumping = false;
    // A forced route whose last command was this step ends on landing. A repeating one starts over
    // with RouteDone left set; otherwise CancelMoveRoute clears it again and restores the
    // frequency.
    if (RouteForced && RouteIndex >= MoveRoute.Count()) {
      RouteDone = true;
      RouteIndex = 0;
      if (!MoveRoute.Repeat) CancelMoveRoute();
    }
  }
  // Held at 0 through the whole step, so the pause starts at landing and Animate sees a moving
  // walker.
  StopCount = 0;
}

void TVyrgCharacter::DirectionToFacing() {
  if (FacingLocked) return;
  switch (Direction) {
    case 0: case 1: case 2: case 3: Facing = Direction; break;
    // A diagonal keeps a facing that is one of its two sides and flips one that points the
    // opposite way: going up-right, down becomes up and left becomes right.
    case 4: if (Facing == 2) Facing = 0; else if (Facing == 3) Facing = 1; break;
    case 5: if (Facing == 0) Facing = 2; else if (Facing == 3) Facing = 1; break;
    case 6: if (Facing == 0) Facing = 2; else if (Facing == 1) Facing = 3; break;
    case 7: if (Facing == 1) Facing = 3; else if (Facing == 2) Facing = 0; break;
    default: break;
  }
}

void TVyrgCharacter::SetGraphic(const std::string& name, int32_t index) {
  if (LoadedMap && !name.empty()) GameMap->GetCharSetGraphic().Load(name);
  GraphicName = name;
  GraphicIndex = index;
}

// Cuts off a step in progress and places the walker without wrapping or passing tests, so the
// caller must supply valid coordinates.
void TVyrgCharacter::SetPosition(int32_t map, int32_t x, int32_t y) {
  MapID = map;
  X = x;
  Y = y;
  Movement = 0;
}

void TVyrgCharacter::SetFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames) {
  FlashRed = red;
  FlashGreen = green;
  FlashBlue = blue;
  FlashLevel = level;
  FlashFrames = std::max(frames, 0);
}

void TVyrgCharacter::SetHidden(bool b) {
  Hidden = b;
  // Through returns to what route commands 36 and 37 last set, dropping a value given to it by
  // other means.
  Through = RouteThrough;
}

void TVyrgCharacter::ForceMoveRoute(const uint8_t* bytes, size_t length, int32_t frequency, bool repeat,
                                    bool skip) {
  // When one forced route replaces another, the frequency is already the route's own; saving it
  // again would lose the one to return to.
  if (!RouteForced) SavedFrequency = Frequency;
  Running = false;
  RouteIndex = 0;
  RouteForced = true;
  RouteDone = false;
  StopCount = 65535;  // the route starts at once
  Frequency = std::clamp(frequency, 1, 8);
  if (Frequency != SavedFrequency) StopLimit = StopLimits(Frequency);
  MoveRoute.Repeat = repeat;
  MoveRoute.Skippable = skip;
  MoveRoute.SetCommandBytes(bytes, length);
  // RunMoveRoute returns early on an empty route, so without this the walker would stay forced for
  // good.
  if (MoveRoute.Count() == 0) CancelMoveRoute();
}

// Restores frequency and stop limit only after a forced route, so calling it at other times just
// clears flags that are already idle.
void TVyrgCharacter::CancelMoveRoute() {
  if (RouteForced) {
    Frequency = std::clamp(SavedFrequency, 1, 8);
    StopLimit = StopLimits(Frequency);
  }
  RouteForced = false;
  RouteDone = false;
}

// ---- Turning ---------------------------------------------------------------------------------

void TVyrgCharacter::TurnLeft() {
  // The turn functions change Direction alone and leave Facing to the caller. From a diagonal,
  // left, right and around all end at 2, down.
  constexpr uint8_t next[4] = {3, 0, 1, 2};
  Direction = Direction < 3 ? next[Direction] : 2;
}

void TVyrgCharacter::TurnRight() {
  constexpr uint8_t next[4] = {1, 2, 3, 0};
  Direction = Direction == 0 || Direction == 2 || Direction == 3 ? next[Direction] : 2;
}

void TVyrgCharacter::TurnAround() {
  constexpr uint8_t next[4] = {2, 3, 0, 1};
  Direction = Direction >= 1 && Direction <= 3 ? next[Direction] : 2;
}

void TVyrgCharacter::TurnRandomly() {
  if (Random(2) == 0) TurnLeft();
  else TurnRight();
}

void TVyrgCharacter::FaceRandomDirection() {
  constexpr uint8_t drawn[4] = {0, 1, 3, 2};  // up, right, left, down
  Direction = drawn[Random(4)];
}

void TVyrgCharacter::TurnToward(int32_t x, int32_t y) {
  int64_t tx = x;
  int64_t ty = y;
  if (GameMap) {
    const int64_t w = GameMap->GetWidth();
    const int64_t h = GameMap->GetHeight();
    if (GameMap->LoopsHorizontally()) {
      // On a looping map the nearest copy of the target counts. With width 20, X 1 and target 18,
      // 18 - 20 = -2 is 3 tiles away instead of 17, so the walker turns left.
      if (std::llabs(tx + w - X) < std::llabs(tx - X)) tx += w;
      else if (std::llabs(tx - w - X) < std::llabs(tx - X)) tx -= w;
    }
    if (GameMap->LoopsVertically()) {
      if (std::llabs(ty + h - Y) < std::llabs(ty - Y)) ty += h;
      else if (std::llabs(ty - h - Y) < std::llabs(ty - Y)) ty -= h;
    }
  }
  const int64_t dx = tx - X;
  const int64_t dy = ty - Y;
  // Equal distances go to the vertical axis, and a target on the walker's own tile gives down.
  if (std::llabs(dy) < std::llabs(dx)) Direction = dx < 0 ? 3 : 1;
  else Direction = dy < 0 ? 0 : 2;
}

void TVyrgCharacter::TurnTowardHero() {
  if (GameParty) TurnToward(GameParty->X, GameParty->Y);
}

void TVyrgCharacter::TurnAwayFromHero() {
  TurnTowardHero();
  TurnAround();
}

bool TVyrgCharacter::JumpTo(int32_t x, int32_t y) {
  TurnToward(x, y);
  // A jump on the spot needs no passing test and leaves Facing as it was. For other targets the
  // facing turns first and stays turned even if the jump is refused.
  if (x != X || y != Y) {
    if (!FacingLocked) Facing = Direction;
    if (!CanPass(kNoOrigin, 0, x, y)) return false;
  }
  const int32_t wx = GameMap ? GameMap->WrapX(x) : x;
  const int32_t wy = GameMap ? GameMap->WrapY(y) : y;
  // The start is kept relative to the landing tile, so a jump across a seam draws as one arc.
  JumpFromX = ClampToInt(int64_t{wx} + X - x);
  // On a looping map 20 wide, a jump from X 19 to 21 lands on 1 and starts from 1 + 19 - 21 = -1,
  // so the drawn path runs from -1 to 1 and not back across the map.
  JumpFromY = ClampToInt(int64_t{wy} + Y - y);
  Jumping = true;
  Movement = kStep;
  X = wx;
  Y = wy;
  return true;
}

// ---- Per frame -------------------------------------------------------------------------------

void TVyrgCharacter::Update() {
  // Runs once until Updated is cleared again, however many walkers ask for it in the same frame.
  if (!Active || Updated) return;
  Updated = true;
  // Comes before the Movement test below, so a step begun here already advances in this frame.
  if (Movement == 0) UpdateIdle();
  if (FlashFrames > 0) {
    --FlashFrames;
    // Fades in a straight line to zero: a level of 30 over 3 frames goes 20, 10, 0.
    FlashLevel = FlashLevel - FlashLevel / (FlashFrames + 1);
  }
  if (Movement > 0) {
    AdvanceStep(Jumping ? JumpStep(Speed) : WalkStep(Speed));
  } else {
    const TFieldLinks& links = FieldLinks();
    // The pause is held for unforced walkers while running or while the foreground script keeps
    // events still. A count of 0 goes to 1 regardless, since Animate would otherwise take a walker
    // that has just landed for a moving one.
    if (RouteForced ||
        (!Running && (!links.ForegroundRunning() || links.MessageKeepsEventsMoving())) ||
        StopCount == 0) {
      if (StopCount < std::numeric_limits<int32_t>::max()) ++StopCount;
    }
  }
  Animate();
}

void TVyrgCharacter::Animate() {
  const int32_t moving = MovingPoseInterval(Speed);
  const int32_t standing = StandingPoseInterval(Speed);
  switch (AnimationType) {
    case 0: case 2:
      // A standing walker waits on its standing pose, ready to step at once.
      if (!Jumping && !(StopCount > 0 && Pose % 2 == 1 && AnimationCount >= moving - 1)) ++AnimationCount;
      break;
    case 1: case 3:
      if (!Jumping) ++AnimationCount;
      break;
    case 5: ++AnimationCount; break;
    default: break;
  }
  if (AnimationType <= 3) {
    if ((StopCount == 0 && AnimationCount >= moving) || (StopCount > 0 && AnimationCount >= standing)) {
      Pose = (Pose + 1) % 4;
      AnimationCount = 0;
    }
    if (Jumping || AnimationStopped) {
      Pose = 1;
      AnimationCount = 0;
    }
  } else if (AnimationType == 5 && AnimationCount >= SpinInterval(Speed)) {
    // Spinning turns Facing even when it is locked and leaves Direction alone.
    Facing = static_cast<uint8_t>((Facing + 1) % 4);
    AnimationCount = 0;
  }
}

// ---- Move routes -----------------------------------------------------------------------------

void TVyrgCharacter::TurnByRouteCode(int32_t code) {
  // Codes 0 to 10 give the direction of a move, 12 to 22 that of a turn, and 8 to 10 share their
  // effects with 20 to 22. Code 11, a step ahead, falls through and keeps the direction.
  if (code >= 0 && code <= 7) Direction = static_cast<uint8_t>(code);
  else if (code == 8 || code == 20) FaceRandomDirection();
  else if (code == 9 || code == 21) TurnTowardHero();
  else if (code == 10 || code == 22) TurnAwayFromHero();
  else if (code >= 12 && code <= 15) Direction = static_cast<uint8_t>(code - 12);
  else if (code == 16) TurnRight();
  else if (code == 17) TurnLeft();
  else if (code == 18) TurnAround();
  else if (code == 19) TurnRandomly();
}

// Runs commands until one starts a movement or a pause. The index belongs to the caller and is
// advanced in place, so a route resumes where it stopped on the next call.
void TVyrgCharacter::RunMoveRoute(const TVyrMoveRoute& route, int32_t& index, bool forced) {
  if ((forced && !RouteForced) || route.Count() == 0) return;
  const int32_t start = index;
  for (;;) {
    if (Movement > 0 || StopCount < StopLimit) return;
    if (index >= route.Count()) {
      if (forced) RouteDone = true;
      if (!route.Repeat) {
        if (forced) CancelMoveRoute();
        return;
      }
      index = 0;
      // Having started at 0, this pass has gone through the whole route without waiting; returning
      // keeps a repeating route of instant commands from looping forever.
      if (start == 0) return;
    }
    const uint8_t savedDirection = Direction;
    const uint8_t savedFacing = Facing;
    const int32_t c = index;
    const TVyrMoveRouteItem* command = route.GetItem(index);
    if (!command) return;
    const int32_t code = command->Code;
    if (!RunRouteCommand(route, index, *command, savedDirection, savedFacing)) return;
    // A switch command may have changed the page and restarted its route.
    if ((code == 32 || code == 33) && index == 0) return;
    // An unchanged index means a blocked command to be retried on a later call; reaching the start
    // again means a full round, for example 2, 3, 0, 1 in a route of four.
    if (index == c || index == start) return;
  }
}

bool TVyrgCharacter::RunRouteCommand(const TVyrMoveRoute& route, int32_t& index, const TVyrMoveRouteItem& command,
                                     uint8_t savedDirection, uint8_t savedFacing) {
  const int32_t code = command.Code;
  if (code >= 0 && code <= 11) {
    if (code != 11) TurnByRouteCode(code);
    const bool moved = MoveInDirection(Direction);
    // A blocked move in a route that cannot skip keeps its index and is tried again.
    if (moved || route.Skippable) ++index;
    if (!moved && route.Skippable) {
      Direction = savedDirection;
      if (code <= 10) Facing = savedFacing;
    }
    // MoveInDirection has just derived a facing from the direction; a step ahead keeps the one
    // shown before.
    if (code == 11) Facing = savedFacing;
    StopLimit = StopLimits(Frequency);
    return true;
  }
  if (code >= 12 && code <= 22) {
    TurnByRouteCode(code);
    Facing = static_cast<uint8_t>(std::min<int32_t>(Direction, 3));  // even when the facing is locked
    ++index;
    // A turn pauses half as long as a step: at frequency 3, 32 updates instead of 64.
    StopLimit = StopLimits(Frequency) / 2;
    StopCount = 0;
    return true;
  }
  // The index goes in twice, by reference to be advanced and by value to remember where the 24
  // stands.
  if (code == 24) return RunRouteJump(route, index, index, savedDirection, savedFacing);
  ++index;
  switch (code) {
    case 23:
      // At frequency 3 the wait lasts 64 / 2 + 20 = 52 updates.
      StopLimit = StopLimits(Frequency) / 2 + 20;
      StopCount = 0;
      break;
    case 26: FacingLocked = true; break;
    case 27:
      // Animation types 2, 3 and 4 keep their facing locked whatever the route says.
      if (AnimationType != 2 && AnimationType != 3 && AnimationType != 4) FacingLocked = false;
      break;
    case 28: Speed = std::min(std::clamp(Speed, 1, 6) + 1, 6); break;
    case 29: Speed = std::max(std::clamp(Speed, 1, 6) - 1, 1); break;
    // StopLimit takes up the new frequency at the next command that sets it, and in a forced route
    // CancelMoveRoute puts the earlier frequency back at the end.
    case 30: Frequency = std::min(std::clamp(Frequency, 1, 8) + 1, 8); break;
    case 31: Frequency = std::max(std::clamp(Frequency, 1, 8) - 1, 1); break;
    case 32: case 33:
      FieldLinks().SetSwitch(command.SwitchID, code == 32);
      // Refreshing pages can restart the route being run, which is why RunMoveRoute looks for an
      // index of 0 after these two codes.
      if (GameMap) GameMap->Events.RefreshPages();
      break;
    case 34: SetGraphic(command.GraphicName, command.GraphicIndex); break;
    case 35: {
      TVyrSound sound;
      sound.Name = command.SoundName;
      sound.Volume = command.SoundVolume;
      sound.Tempo = command.SoundTempo;
      sound.Balance = command.SoundBalance;
      FieldLinks().PlaySound(sound);
      break;
    }
    case 36: RouteThrough = Through = true; break;
    case 37: RouteThrough = Through = false; break;
    case 38: AnimationStopped = true; break;
    case 39: AnimationStopped = false; break;
    case 40: Transparency = std::min(std::clamp(Transparency, 0, 7) + 1, 7); break;
    case 41: Transparency = std::max(std::clamp(Transparency, 0, 7) - 1, 0); break;
    default: break;  // 25 alone and unknown codes
  }
  return true;
}

// Adds up the moves between 24 and 25 into one target: 24, 1, 1, 0, 25 from (5, 5) jumps to (7,
// 4). Turns add no distance but steer a following code 11. The tiles in between are not tested,
// and JumpTo sets the final direction from the target.
bool TVyrgCharacter::RunRouteJump(const TVyrMoveRoute& route, int32_t& index, int32_t c, uint8_t savedDirection,
                                  uint8_t savedFacing) {
  ++index;
  int64_t tx = X;
  int64_t ty = Y;
  for (;;) {
    const TVyrMoveRouteItem* command = route.GetItem(index);
    if (!command) return false;  // no closing 25: the index stays at the end
    const int32_t code = command->Code;
    if (code == 25) break;
    if (code >= 0 && code <= 22) {
      TurnByRouteCode(code);
      if (code <= 11) {
        const int32_t d = std::min<int32_t>(Direction, 7);
        tx += kDx[d];
        ty += kDy[d];
      }
    }
    ++index;
  }
  ++index;
  StopLimit = StopLimits(Frequency);
  if (!JumpTo(ClampToInt(tx), ClampToInt(ty))) {
    if (route.Skippable) {
      Direction = savedDirection;
      Facing = savedFacing;
    } else {
      index = c;  // the whole jump is tried again
    }
  }
  return true;
}

// ---- Drawing ---------------------------------------------------------------------------------

void TVyrgCharacter::DrawAt(const TVyrgDrawContext& context, int32_t x, int32_t y, int32_t bushDepth) {
  if (!GameMap || !LoadedMap) return;
  if (GraphicName.empty()) {
    TVyrChipSetGraphic& chips = GameMap->GetChipSetGraphic();
    chips.SetTranslucency(std::clamp(Transparency, 0, 7));
    // x is the middle and y the bottom of the walker, so the tile's corner lies 8 to the left and
    // 16 above.
    chips.DrawTile(context.Board, x - 8, y - 16, 16, kUpperTileBase + GraphicIndex,
                   FieldLinks().FrameCounter());
    // The chip set graphic is shared with the map, so the translucency must not carry over to what
    // is drawn next.
    chips.SetTranslucency(0);
    return;
  }
  TVyrCharSetGraphic& cache = GameMap->GetCharSetGraphic();
  const int32_t position = cache.Load(GraphicName);
  TNimbraSheet* sheet = cache.GetSheet(position);
  if (!sheet) return;
  // Walkers with the same graphic share a sheet, so the flash is set before each draw, even at
  // level 0, to replace the one left by another walker.
  sheet->ColorA.SetFlash(FlashRed, FlashGreen, FlashBlue,
                         static_cast<int32_t>(std::nearbyint(FlashLevel)), true);
  FieldLinks().ApplyScreenColors(*sheet);
  cache.Translucency = std::clamp(Transparency, 0, 7);
  cache.DrawCharacter(context.Board, x, y, position, GraphicIndex, std::clamp<int32_t>(Facing, 0, 3),
                      std::clamp(Pose, 0, 3), bushDepth);
}

void TVyrgCharacter::Draw(const TVyrgDrawContext& context) {
  if (!Active || !GameMap) return;
  const int32_t x = ScreenX() + context.ShakeX;
  // The jump lifts the picture only; X, Y and the tile tests stay on the ground.
  const int32_t y = ScreenY() + context.ShakeY - JumpHeight();
  const int32_t depth = TerrainDepth();
  DrawAt(context, x, y, depth);
  if (GraphicName.empty()) return;
  // On a map no wider or taller than the screen the seam shows: a copy one map size along.
  const int32_t w = GameMap->GetWidth();
  const int32_t h = GameMap->GetHeight();
  // 21 tiles are 336 pixels and 16 tiles 256, barely more than the screen. With a width of 20, a
  // walker at x -4 is also drawn at 316, and on a map looping both ways up to four copies appear.
  const bool loopsH = GameMap->LoopsHorizontally() && w <= 21;
  const bool loopsV = GameMap->LoopsVertically() && h <= 16;
  if (loopsH) {
    DrawAt(context, x + 16 * w, y, depth);
    if (loopsV) DrawAt(context, x + 16 * w, y + 16 * h, depth);
  }
  if (loopsV) DrawAt(context, x, y + 16 * h, depth);
}

}  // namespace golvin
