#include "classic/classic_field_scene.h"

#include <memory>

#include "game/vyrg_system.h"
#include "scenes/vyr_message_window.h"

namespace golvin {

bool IsReadyAndSettled(const TVyrWindow& window) {
  // A message opened under the transparency option has an emptied, see-through frame.
  const bool seeThrough = &window == MessageWindow && GameSystem && GameSystem->MessageTransparent == 1;
  return window.IsReady() && !seeThrough;
}

bool TVyrClassicFieldScene::SkipsLowerRow(int32_t top) const {
  if (!MessageWindow || !IsReadyAndSettled(*MessageWindow)) return false;
  switch (MessageWindow->Position) {
    case 0: return top <= 64;
    case 1: return top >= 80 && top <= 144;
    case 2: return top >= 160;
    default: return false;
  }
}

int32_t TVyrClassicFieldScene::TimerY() const {
  // The window's place alone decides, shown or not.
  return MessageWindow && MessageWindow->Position == 0 ? 220 : 4;
}

void RegisterClassicFieldScene() {
  SetFieldSceneMaker([](InputDevices* keys) -> std::unique_ptr<TVyrFieldScene> {
    return std::make_unique<TVyrClassicFieldScene>(keys);
  });
}

}  // namespace golvin
