#pragma once
// The scenes still to come (battle, shop, name entry, debug) stand in with the fields their
// callers fill and hand the game back to the field at once.
#include <cstdint>

#include "game/vyrg_battle_setup.h"
#include "scenes/vyr_scene.h"

namespace golvin {

class TStandInScene : public TVyrScene {
 public:
  explicit TStandInScene(uint8_t handBack) : handBack_(handBack) {}
  void Update();
  void Draw() override {}

  // The battle's request (troop, background, terrain, formation, condition, escape allowed...).
  TVyrgBattleSetup Battle;

 private:
  uint8_t handBack_;
};

}  // namespace golvin
