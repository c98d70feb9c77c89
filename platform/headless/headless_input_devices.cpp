/*
 * Holds input state that setters change and the polling side reads. SetKey writes both the held
 * state and a latch; BeginPoll moves the latch into the taps that Down may count for that poll.
 * Mouse and joystick have no latch, so they read just as last set.
 */
#include "platform/headless/headless_input_devices.h"

namespace golvin {

void HeadlessInputDevices::BeginPoll() {
  tapped_ = wentDown_;
  wentDown_.fill(false);
}

bool HeadlessInputDevices::Down(int virtualKey, bool withTaps) const {
  if (virtualKey <= 0 || virtualKey > 255) return false;
  return EitherSideKeyDown(virtualKey,
                           [&](int key) { return keys_[key] || (withTaps && tapped_[key]); });
}

bool HeadlessInputDevices::MouseButtonDown(int button) {
  return button >= 0 && button < 2 && mouse_[button];
}

bool HeadlessInputDevices::GetJoystickCaps(int id, JoystickCaps& caps) {
  if (id != 0 || !joystickConnected_) return false;
  caps = JoystickCaps{};
  return true;
}

bool HeadlessInputDevices::GetJoystickPosition(int id, JoystickPosition& position) {
  if (id != 0 || !joystickConnected_) return false;
  position = position_;
  return true;
}

void HeadlessInputDevices::SetKey(int virtualKey, bool down) {
  if (virtualKey <= 0 || virtualKey > 255) return;
  keys_[virtualKey] = down;
  // Releasing the key leaves this mark, so a press that is over before BeginPoll is still seen.
  if (down) wentDown_[virtualKey] = true;
}

void HeadlessInputDevices::SetMouseButton(int button, bool down) {
  if (button >= 0 && button < 2) mouse_[button] = down;
}

void HeadlessInputDevices::SetJoystickButton(int buttonIndex, bool down) {
  if (buttonIndex < 0 || buttonIndex >= 32) return;
  // Unsigned, because index 31 sets the top bit.
  const uint32_t bit = 1u << buttonIndex;
  position_.Buttons = down ? (position_.Buttons | bit) : (position_.Buttons & ~bit);
}

}  // namespace golvin
