#include "platform/headless/headless_input_devices.h"

namespace golvin {

bool HeadlessInputDevices::KeyDown(int virtualKey) {
  if (virtualKey <= 0 || virtualKey > 255) return false;
  switch (virtualKey) {
    case vk::Shift:
      return keys_[vk::Shift] || keys_[vk::LShift] || keys_[vk::RShift];
    case vk::Control:
      return keys_[vk::Control] || keys_[vk::LControl] || keys_[vk::RControl];
    case vk::Menu:
      return keys_[vk::Menu] || keys_[vk::LMenu] || keys_[vk::RMenu];
    default:
      return keys_[virtualKey];
  }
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
  if (virtualKey > 0 && virtualKey <= 255) keys_[virtualKey] = down;
}

void HeadlessInputDevices::SetMouseButton(int button, bool down) {
  if (button >= 0 && button < 2) mouse_[button] = down;
}

void HeadlessInputDevices::SetJoystickButton(int buttonIndex, bool down) {
  if (buttonIndex < 0 || buttonIndex >= 32) return;
  const uint32_t bit = 1u << buttonIndex;
  position_.Buttons = down ? (position_.Buttons | bit) : (position_.Buttons & ~bit);
}

}  // namespace golvin
