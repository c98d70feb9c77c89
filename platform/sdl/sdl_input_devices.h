#pragma once
// Keyboard, mouse and joystick state mirrored from SDL's events by the display's event pump (on
// the main thread) into atomics that the 10 ms input poll reads on the timer thread.
#include <array>
#include <atomic>
#include <cstdint>

#include "platform/input_devices.h"

namespace golvin {

class SdlInputDevices : public InputDevices {
 public:
  bool KeyDown(int virtualKey) override;
  bool MouseButtonDown(int button) override;
  int JoystickCount() override { return joystickConnected_ ? 1 : 0; }
  bool GetJoystickCaps(int id, JoystickCaps& caps) override;
  bool GetJoystickPosition(int id, JoystickPosition& position) override;
  bool ApplicationActive() override { return active_; }
  void BeginPoll() override;

  // Main-thread side, fed by the event pump.
  void SetKey(int virtualKey, bool down);
  void SetMouseButton(int button, bool down);
  void SetJoystick(bool connected, uint32_t x, uint32_t y, uint32_t buttons);
  void SetActive(bool active);

 private:
  bool Key(int virtualKey);
  std::array<std::atomic<bool>, 256> down_{};
  // Went down since the last BeginPoll (the event pump sets them) ...
  std::array<std::atomic<bool>, 256> wentDown_{};
  // ... and what BeginPoll took of them: these read as down until the next poll, so a tap
  // shorter than the poll interval is still seen once, by all of that poll's queries.
  std::array<std::atomic<bool>, 256> tapped_{};
  std::array<std::atomic<bool>, 2> mouse_{};
  std::atomic<bool> joystickConnected_{false};
  std::atomic<uint32_t> joyX_{32767}, joyY_{32767}, joyButtons_{0};
  std::atomic<bool> active_{false};
};

}  // namespace golvin
