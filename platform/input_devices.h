#pragma once
// Keyboard, mouse and joystick state as the input poll reads it. Keys are named by the Windows
// virtual-key codes that game key tables use (VK_LEFT 37, 'Z' 90, numeric pad 96...).
#include <cstdint>

namespace golvin {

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
};

}  // namespace golvin
