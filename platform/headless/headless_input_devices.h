#pragma once
// Keyboard, mouse and joystick whose state a test or an input script sets.
#include <array>

#include "platform/input_devices.h"

namespace golvin {

class HeadlessInputDevices : public InputDevices {
 public:
  bool KeyDown(int virtualKey) override { return Down(virtualKey, true); }
  bool MouseButtonDown(int button) override;
  int JoystickCount() override { return joystickConnected_ ? 1 : 0; }
  bool GetJoystickCaps(int id, JoystickCaps& caps) override;
  bool GetJoystickPosition(int id, JoystickPosition& position) override;
  bool ApplicationActive() override { return active_; }
  void BeginPoll() override;

  // Test side. Codes outside 1-255 are ignored.
  void SetKey(int virtualKey, bool down);
  // The key as last set, a tap not counted.
  bool KeyHeld(int virtualKey) const { return Down(virtualKey, false); }
  void SetMouseButton(int button, bool down);
  void SetJoystickConnected(bool connected) { joystickConnected_ = connected; }
  void SetJoystickButton(int buttonIndex, bool down);  // 0 is button 1
  void SetJoystickAxes(uint32_t x, uint32_t y) { position_.X = x, position_.Y = y; }
  const JoystickPosition& Joystick() const { return position_; }
  void SetActive(bool active) { active_ = active; }

 private:
  bool Down(int virtualKey, bool withTaps) const;
  std::array<bool, 256> keys_{};
  // Went down since the last BeginPoll, and what BeginPoll took of them: a key set down and up
  // again between two polls reads as down until the next one, as on a real keyboard.
  std::array<bool, 256> wentDown_{};
  std::array<bool, 256> tapped_{};
  std::array<bool, 2> mouse_{};
  bool joystickConnected_ = true;
  JoystickPosition position_;
  bool active_ = true;
};

}  // namespace golvin
