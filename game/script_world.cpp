#include "game/script_world.h"

#include "game/vyrg_system.h"
#include "media/multi_input.h"

namespace golvin {
namespace {

// The links that exist so far: the system state and the input object, each skipped while absent.
class TGameScriptWorld : public TScriptWorld {
 public:
  bool SwitchOn(int32_t id) override { return GameSystem && GameSystem->GetSwitch(id) == 1; }
  void SetSwitch(int32_t id, bool on) override {
    if (GameSystem) GameSystem->SetSwitch(id, on ? 1 : 0);
  }
  int32_t Variable(int32_t id) override { return GameSystem ? GameSystem->GetVariable(id) : 0; }
  void SetVariable(int32_t id, int32_t value) override {
    if (GameSystem) GameSystem->SetVariable(id, value);
  }
  int32_t SceneRequest() override { return GameSystem ? GameSystem->SceneRequest : 0; }
  void SetMessageFaceOn(bool on) override {
    if (GameSystem) GameSystem->MessageFaceOn = on;
  }
  void SetMessageOptions(int32_t transparent, int32_t position, int32_t avoidHero,
                         int32_t keepMoving) override {
    if (!GameSystem) return;
    GameSystem->MessageTransparent = transparent;
    GameSystem->MessagePosition = position;
    GameSystem->MessageAvoidsHero = avoidHero != 0;
    GameSystem->MessageKeepsEventsMoving = keepMoving != 0;
  }
  void SelectFace(const std::string& name, int32_t index, int32_t right, int32_t flipped) override {
    if (!GameSystem) return;
    GameSystem->FaceName = name;
    GameSystem->FaceIndex = index;
    GameSystem->FaceOnRight = right;
    GameSystem->FaceFlipped = flipped != 0;
    GameSystem->LoadFaceSheet();
  }
  void ClearFace() override {
    if (!GameSystem) return;
    GameSystem->FaceName.clear();
    GameSystem->LoadFaceSheet();
  }
  uint32_t Pressed() override { return GameInput ? GameInput->Pressed : 0; }
  uint32_t Held() override { return GameInput ? GameInput->Held : 0; }
  int32_t Direction() override { return GameInput ? GameInput->Direction : 0; }
  void TakeInputSnapshot() override {
    if (GameInput) GameInput->Update();
  }
  void FlushInput() override {
    if (GameInput) GameInput->Flush();
  }
};

TGameScriptWorld gameWorld;

}  // namespace

namespace script_world_detail {
TScriptWorld* current = &gameWorld;
}

TScriptWorld* SetScriptWorld(TScriptWorld* world) {
  TScriptWorld* old = script_world_detail::current == &gameWorld ? nullptr : script_world_detail::current;
  script_world_detail::current = world ? world : &gameWorld;
  return old;
}

}  // namespace golvin
