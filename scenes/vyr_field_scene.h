#pragma once
// Scene 0, the map the party walks on. Each frame runs the game state in a fixed order (common
// events, walkers, the message window, timers, screen effects, pictures, the map interpreter,
// the panorama, a pending teleport) and draws the map in layers. It also carries out teleports
// with their transitions, starts battles, rests the party at an inn and notices a party that has
// fallen outside battle.
#include <cstdint>
#include <memory>
#include <vector>

#include "scenes/vyr_scene.h"

namespace golvin {

class InputDevices;
class TVyrgCharacter;
struct TVyrgBattleSetup;

class TVyrFieldScene : public TVyrScene {
 public:
  // keys answers F9's own state in test play (not owned; may be null).
  explicit TVyrFieldScene(InputDevices* keys = nullptr);
  ~TVyrFieldScene() override;

  void Reset() override;
  void Update();
  void Draw() override;

  // One pass of the map's events, without the hero and the vehicles.
  void UpdateEvents();
  void RequestTeleport(int32_t map, int32_t x, int32_t y, int32_t direction);
  void ProcessTeleport();
  // After the caller has filled the battle's request.
  void StartBattle(TVyrgBattleSetup& battle);
  void RestAtInn();
  void CheckGameOver();
  // Drawing order of characters: true when a comes before b.
  static bool CompareDrawPriority(const TVyrgCharacter* a, const TVyrgCharacter* b);

  bool Started = false;
  bool TeleportPending = false;
  int32_t TeleportMap = 0;
  int32_t TeleportX = 0;
  int32_t TeleportY = 0;
  bool MustDraw = false;
  int32_t TeleportDirection = 0;

 protected:
  // The older edition's field differs in these.
  // Whether a teleport turns the hero to its direction.
  virtual bool TeleportTurnsHero() const { return true; }
  // Whether a battle on a terrain rolls for a special condition.
  virtual bool RollsBattleCondition() const { return true; }
  // Whether the lower pass leaves out the grid row whose screen top is top.
  virtual bool SkipsLowerRow(int32_t /*top*/) const { return false; }
  // Where a visible timer is drawn (x is given).
  virtual int32_t TimerY() const;
  virtual bool DrawsFrameOverlay() const;
  // How many timers the party has.
  virtual int32_t TimerCount() const { return 2; }

 private:
  void ResetHeroAnimation();
  void DrawTimers();

  InputDevices* keys_;
  bool checkingGameOver_ = false;
  // The draw lists, kept between frames to spare their allocation.
  std::vector<TVyrgCharacter*> below_, same_, above_;
};

extern TVyrFieldScene* FieldScene;

// The field scene the program makes: this one unless the older edition installed its own.
using TFieldSceneMaker = std::unique_ptr<TVyrFieldScene> (*)(InputDevices* keys);
void SetFieldSceneMaker(TFieldSceneMaker maker);
std::unique_ptr<TVyrFieldScene> MakeFieldScene(InputDevices* keys);

}  // namespace golvin
