#pragma once
// The walkers' links with what lives in scenes/: the message window, test play and the field's
// battle start. The main form installs them while the game runs.
#include "game/game_field_links.h"

namespace golvin {

class TSceneFieldLinks : public TGameFieldLinks {
 public:
  bool TestPlay() const override;
  bool MessageWindowShown() const override;
  void StartBattle(const TVyrgBattleSetup& setup) override;
};

}  // namespace golvin
