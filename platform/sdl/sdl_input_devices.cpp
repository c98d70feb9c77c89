/*
 * Keeps the latest input state, which setters write and queries read without a lock. A key press
 * takes two paths: down_ follows the key, while wentDown_ remembers the press until BeginPoll
 * moves it into tapped_. BeginPoll must therefore come before each round of queries.
 */
#include "platform/sdl/sdl_input_devices.h"

namespace golvin {

bool SdlInputDevices::Key(int virtualKey) { return down_[virtualKey] || tapped_[virtualKey]; }

void SdlInputDevices::BeginPoll() {
  // The exchange reads and clears in one step, so a press arriving meanwhile counts for this poll
  // or the next.
  for (size_t key = 0; key < tapped_.size(); ++key) tapped_[key] = wentDown_[key].exchange(false);
}

bool SdlInputDevices::KeyDown(int virtualKey) {
  if (virtualKey <= 0 || virtualKey > 255) return false;
  return EitherSideKeyDown(virtualKey, [this](int key) { return Key(key); });
}

void SdlInputDevices::SetKey(int virtualKey, bool down) {
  if (virtualKey <= 0 || virtualKey > 255) return;
  down_[virtualKey] = down;
  // A release leaves this mark standing, which preserves short taps.
  if (down) wentDown_[virtualKey] = true;
}

bool SdlInputDevices::MouseButtonDown(int button) { return button >= 0 && button < 2 && mouse_[button]; }

void SdlInputDevices::SetMouseButton(int button, bool down) {
  if (button >= 0 && button < 2) mouse_[button] = down;
}

bool SdlInputDevices::GetJoystickCaps(int id, JoystickCaps& caps) {
  if (id != 0 || !joystickConnected_) return false;
  caps = JoystickCaps{};
  return true;
}

bool SdlInputDevices::GetJoystickPosition(int id, JoystickPosition& position) {
  if (id != 0 || !joystickConnected_) return false;
  position.X = joyX_;
  position.Y = joyY_;
  position.Buttons = joyButtons_;
  return true;
}

void SdlInputDevices::SetJoystick(bool connected, uint32_t x, uint32_t y, uint32_t buttons) {
  joyX_ = x;
  joyY_ = y;
  joyButtons_ = buttons;
  // Stored last, so a reader that sees a joystick appear finds its position already there.
  joystickConnected_ = connected;
}

void SdlInputDevices::SetActive(bool active) {
  active_ = active;
  if (!active) {
    // Keys released while another window has the focus never report their release to us.
    for (size_t key = 0; key < down_.size(); ++key) down_[key] = wentDown_[key] = tapped_[key] = false;
    mouse_[0] = mouse_[1] = false;
  }
}

}  // namespace golvin
