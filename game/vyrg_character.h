#pragma once
// The walker base of the hero, the three vehicles and the map events: position, facing and the
// step in progress, moves in eight directions with passability and collision tests, jumps, walking
// poses, flashes, drawing from a character sheet or as a tile, and move routes (the forced route
// an event command or the game gives, and an event page's own route).
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "data/catalog_base.h"
#include "data/vyr_move_route.h"

namespace golvin {

class TNimbraBoard;
class TVyrSystemGraphic;

// Where and how the walkers draw this frame.
struct TVyrgDrawContext {
  TNimbraBoard& Board;
  TVyrSystemGraphic* System = nullptr;  // for the flying airship's shadow
  int32_t ShakeX = 0;
  int32_t ShakeY = 0;
};

// Frames and movement per frame by speed 1-6 and frequency 1-8; an index out of range (from a
// page, a script or a save) takes the nearest entry.
int32_t WalkStep(int32_t speed);
int32_t JumpStep(int32_t speed);
int32_t StopLimits(int32_t frequency);
int32_t MovingPoseInterval(int32_t speed);
int32_t StandingPoseInterval(int32_t speed);
int32_t SpinInterval(int32_t speed);

class TVyrgCharacter : public TCatalogItem {
 public:
  // CanPass's origin column that means "no origin".
  static constexpr int32_t kNoOrigin = std::numeric_limits<int32_t>::max();
  static constexpr int32_t kStep = 256;

  explicit TVyrgCharacter(int32_t id = 0);
  const TChunkTable& ChunkTable() const override;
  void LoadFromStream(TReadStream& stream) override;

  // Virtual operations, in the walkers' order.
  virtual bool IsOnScreen() const;
  virtual bool CollidesWith(const TVyrgCharacter& other, bool tileBlocks) const;
  virtual bool CanPass(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY);
  // Answers whether a step started.
  virtual bool MoveInDirection(int32_t d);
  virtual void AdvanceStep(int32_t n);
  virtual void Animate();
  virtual void UpdateIdle() {}
  virtual void DirectionToFacing();
  virtual void SetGraphic(const std::string& name, int32_t index);
  virtual void SetPosition(int32_t map, int32_t x, int32_t y);
  virtual void Update();
  virtual void Draw(const TVyrgDrawContext& context);

  void SetFlash(int32_t red, int32_t green, int32_t blue, double level, int32_t frames);
  void SetHidden(bool b);
  void ForceMoveRoute(const uint8_t* bytes, size_t length, int32_t frequency, bool repeat, bool skip);
  void CancelMoveRoute();

  void TurnLeft();
  void TurnRight();
  void TurnAround();
  void TurnRandomly();
  void FaceRandomDirection();
  void TurnToward(int32_t x, int32_t y);
  void TurnTowardHero();
  void TurnAwayFromHero();

  int32_t ScreenX() const;
  int32_t ScreenY() const;
  int32_t TerrainID() const;
  int32_t TerrainDepth() const;
  int32_t JumpHeight() const;
  bool StandsOn(const TVyrgCharacter& vehicle) const;
  // (x, y) moved one tile in direction d (diagonals both ways), folded on looping axes.
  static void StepAhead(int32_t d, int32_t& x, int32_t& y);
  // IsPassable's direction (0 down, 1 left, 2 right, 3 up, 4 any) of the way from one tile to the
  // next, folded across looping seams.
  int32_t PassDirectionTo(int32_t fromX, int32_t fromY, int32_t toX, int32_t toY) const;
  // Answers whether the jump started.
  bool JumpTo(int32_t x, int32_t y);
  void RunMoveRoute(const TVyrMoveRoute& route, int32_t& index, bool forced);

  bool Active = true;
  int32_t MapID = 0;
  int32_t X = 0;
  int32_t Y = 0;
  uint8_t Direction = 2;
  uint8_t Facing = 2;
  int32_t Pose = 1;
  int32_t Transparency = 0;
  int32_t Movement = 0;
  int32_t Frequency = 2;
  int32_t SavedFrequency = 2;
  uint8_t Layer = 1;
  bool NoOverlap = false;
  uint8_t AnimationType = 0;
  bool FacingLocked = false;
  int32_t Speed = 3;
  TVyrMoveRoute MoveRoute;
  bool RouteForced = false;
  int32_t RouteIndex = 0;
  bool RouteDone = false;
  bool Hidden = false;
  bool RouteThrough = false;
  bool AnimationStopped = false;
  bool Through = false;
  int32_t StopCount = 0;
  int32_t AnimationCount = 0;
  int32_t StopLimit = 0;
  bool Jumping = false;
  int32_t JumpFromX = 0;
  int32_t JumpFromY = 0;
  bool Running = false;
  bool Flying = false;
  std::string GraphicName;
  int32_t GraphicIndex = 0;
  bool Updated = false;
  int32_t FlashRed = 100;
  int32_t FlashGreen = 100;
  int32_t FlashBlue = 100;
  double FlashLevel = 0;
  int32_t FlashFrames = 0;

  // The walker chunks 1-85, for the tables of the hero, the vehicles and the events.
  static std::span<const TChunkDef> BaseChunks();

 protected:
  void AfterClear() override { SavedFrequency = Frequency; }
  // Whether a walker standing on (x, y), updated first (one that moves away no longer blocks),
  // collides with this one.
  bool BlockedByWalkerAt(int32_t x, int32_t y, bool tileBlocks);
  // One screen axis of ScreenX/ScreenY: the tile, the jump start, the scroll in pixels, whether the
  // step goes toward larger values (-1 smaller, 0 along the other axis), the offset to the sprite's
  // bottom centre.
  int64_t ScreenAxis(int32_t tile, int32_t jumpFrom, int64_t scroll, int32_t sign, int32_t offset) const;
  // Values a save (or a script) may bring out of range are put back into it after a load.
  void ClampLoadedValues();
  // Draws the walker's sheet cell (or tile) with its bottom centre at (x, y).
  void DrawAt(const TVyrgDrawContext& context, int32_t x, int32_t y, int32_t bushDepth);
  // Runs one route command at index; RunMoveRoute's loop decides what follows.
  // Answers false when the route must stop for this call whatever the index says.
  bool RunRouteCommand(const TVyrMoveRoute& route, int32_t& index, const TVyrMoveRouteItem& command,
                       uint8_t savedDirection, uint8_t savedFacing);
  // Answers false when the route ends before the jump's closing 25 (the route then waits there).
  bool RunRouteJump(const TVyrMoveRoute& route, int32_t& index, int32_t c, uint8_t savedDirection,
                    uint8_t savedFacing);
  // The direction a route code 0-22 gives (11 keeps the present one).
  void TurnByRouteCode(int32_t code);
};

// Builds a chunk table of the walker chunks followed by a class's own (ids above 85).
std::vector<TChunkDef> WalkerChunksWith(std::span<const TChunkDef> own);

}  // namespace golvin
