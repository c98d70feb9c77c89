#pragma once
// The interpreter's world with what lives in scenes/: the message window, test play and F10's
// own key state. The main form installs it while the game runs.
#include "game/game_script_world.h"
#include "platform/input_devices.h"

namespace golvin {

class TSceneScriptWorld : public TGameScriptWorld {
 public:
  // keys answers F10's asynchronous state (not owned; may be null).
  explicit TSceneScriptWorld(InputDevices* keys) : keys_(keys) {}

  bool TestPlay() override;
  bool F10Held() override;
  bool WindowVisible() override;
  int32_t WindowCloseStep() override;
  bool WindowWasOpen() override;
  void OpenWindow() override;
  void CloseWindow() override;
  void ResetWindowToBattle() override;
  void AddWindowLine(const std::string& text) override;
  void AddWindowChoice(const std::string& text) override;
  int32_t WindowLineCount() override;
  void SetWindowChoice(int32_t cancelBranch, TFrameByte result) override;
  void SetWindowNumberInput(int32_t digits, int32_t variable) override;
  bool PriceCheck() override;
  void ClearPriceCheck() override;
  int32_t Price() override;
  uint8_t InnChoice() override;
  bool ForegroundClear() override;
  // The field scene's teleport, rest and fades.
  void RequestTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) override;
  void ProcessTeleport(int32_t map, int32_t x, int32_t y, int32_t direction) override;
  void RestAtInn() override;
  void FadeOutScene(int32_t scene, double step) override;
  bool ScreenErased() override;
  void RunScreenTransition(bool in, int32_t type) override;
  void HideWindow() override;
  void CheckGameOver() override;
  // The save screen in save mode, back to the field afterwards.
  void OpenSaveScreen() override;

 private:
  InputDevices* keys_;
};

}  // namespace golvin
