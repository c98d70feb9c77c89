#pragma once
// The older edition's field: teleports keep the hero's facing, battles roll no special
// condition, the lower tiles that a settled opaque message window hides are not drawn, the one
// timer moves to the bottom whenever the window's place is the top, and there is no frame
// overlay.
#include "scenes/vyr_field_scene.h"

namespace golvin {

class TVyrWindow;

// Shown, fully open, not closing, and not opened under the message-transparency option.
bool IsReadyAndSettled(const TVyrWindow& window);

class TVyrClassicFieldScene : public TVyrFieldScene {
 public:
  using TVyrFieldScene::TVyrFieldScene;

 protected:
  bool TeleportTurnsHero() const override { return false; }
  bool RollsBattleCondition() const override { return false; }
  bool SkipsLowerRow(int32_t top) const override;
  int32_t TimerY() const override;
  bool DrawsFrameOverlay() const override { return false; }
  int32_t TimerCount() const override { return 1; }
};

// Makes the program's field scene the older edition's (the older program calls it once at start).
void RegisterClassicFieldScene();

}  // namespace golvin
