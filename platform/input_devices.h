#pragma once
// Keyboard, mouse and joystick state as the input poll reads it. Keys are named by the Windows
// virtual-key codes that game key tables use (VK_LEFT 37, 'Z' 90, numeric pad 96...).
#include <cstdint>

namespace golvin {

// The virtual-key codes the player names itself.
namespace vk {
constexpr int Back = 0x08, Tab = 0x09, Return = 0x0D, Shift = 0x10, Control = 0x11, Menu = 0x12;
constexpr int Pause = 0x13, CapsLock = 0x14, Escape = 0x1B, Space = 0x20;
constexpr int Prior = 0x21, Next = 0x22, End = 0x23, Home = 0x24;
constexpr int Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
constexpr int Insert = 0x2D, Delete = 0x2E;
constexpr int Digit0 = 0x30;  // '0' to '9' are 0x30 to 0x39, 'A' to 'Z' 0x41 to 0x5A
constexpr int LetterA = 0x41;
constexpr int Numpad0 = 0x60;  // to Numpad9 = 0x69
constexpr int Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E, Divide = 0x6F;
constexpr int F1 = 0x70, F4 = 0x73, F5 = 0x74, F9 = 0x78, F10 = 0x79, F12 = 0x7B;  // F1 to F24: 0x70 to 0x87
constexpr int NumLock = 0x90, ScrollLock = 0x91;
constexpr int LShift = 0xA0, RShift = 0xA1, LControl = 0xA2, RControl = 0xA3, LMenu = 0xA4,
              RMenu = 0xA5;
}  // namespace vk

struct JoystickCaps {
  uint32_t XMin = 0, XMax = 65535, YMin = 0, YMax = 65535;
};

struct JoystickPosition {
  uint32_t X = 32767, Y = 32767;
  uint32_t Buttons = 0;  // bit 0 is button 1
};

class InputDevices {
 public:
  virtual ~InputDevices() = default;
  // Whether the key with this virtual-key code is down now (asynchronous key state). The generic
  // codes 16 (Shift), 17 (Ctrl) and 18 (Alt) answer for either side.
  virtual bool KeyDown(int virtualKey) = 0;
  virtual bool MouseButtonDown(int button) = 0;  // 0 left, 1 right
  virtual int JoystickCount() = 0;
  virtual bool GetJoystickCaps(int id, JoystickCaps& caps) = 0;
  virtual bool GetJoystickPosition(int id, JoystickPosition& position) = 0;
  // False while another program has the focus.
  virtual bool ApplicationActive() = 0;
  // The input poll calls this before its queries. A key that went down and up again since the
  // previous call reads as down until the next one, so every query of one poll sees a short tap
  // alike and no later query sees it at all.
  virtual void BeginPoll() {}
};

// The state of virtualKey from keyDown, which knows only single keys: the generic codes Shift, Ctrl
// and Alt ask the keys of both sides.
template <class KeyDown>
bool EitherSideKeyDown(int virtualKey, KeyDown keyDown) {
  switch (virtualKey) {
    case vk::Shift:
      return keyDown(vk::LShift) || keyDown(vk::RShift);
    case vk::Control:
      return keyDown(vk::LControl) || keyDown(vk::RControl);
    case vk::Menu:
      return keyDown(vk::LMenu) || keyDown(vk::RMenu);
    default:
      return keyDown(virtualKey);
  }
}

}  // namespace golvin
