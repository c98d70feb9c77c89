#pragma once
// Keyboard, the first joystick and the mouse buttons as logical buttons. A 10 ms poll on the timer
// thread collects what went down; once a frame Update takes the snapshot the game reads: Held,
// Pressed, Repeat and Direction. The newer edition has 25 buttons, the older edition the first ten.
#include <array>
#include <atomic>
#include <cstdint>

#include "data/edition.h"
#include "platform/clock.h"
#include "platform/input_devices.h"

namespace golvin {

constexpr int kMaxInputButtons = 25;
constexpr int kKeySlots = 8;

// Bits of the logical buttons in every key set.
enum InputButtonBit : uint32_t {
  InputDown = 0x1,
  InputLeft = 0x2,
  InputRight = 0x4,
  InputUp = 0x8,
  InputDecision = 0x10,
  InputCancel = 0x20,
  InputMouseLeft = 0x40,
  InputMouseRight = 0x80,
  InputShift = 0x100,
  InputCtrl = 0x200,
  InputDigit0 = 0x400,  // digit d is InputDigit0 << d
  InputPadPlus = 1u << 20,
  InputPadMinus = 1u << 21,
  InputPadMultiply = 1u << 22,
  InputPadDivide = 1u << 23,
  InputPadDecimal = 1u << 24,
};

// The logical buttons an edition knows and their default virtual-key codes per slot (0: empty).
struct InputButtonTable {
  int Count;
  std::array<std::array<int32_t, kKeySlots>, kMaxInputButtons> DefaultKeys;
};

const InputButtonTable& NewerInputButtons();  // 25 buttons
const InputButtonTable& OlderInputButtons();  // buttons 0 to 9

class TMultiInput {
 public:
  // Starts the 10 ms poll; raises EOutOfResources "タイマーを取得できません" when the clock gives
  // no timer.
  TMultiInput(Clock& clock, InputDevices& devices, const Edition& edition);
  TMultiInput(Clock& clock, InputDevices& devices, const InputButtonTable& buttons);
  ~TMultiInput();
  TMultiInput(const TMultiInput&) = delete;
  TMultiInput& operator=(const TMultiInput&) = delete;

  void SetDefaultKeys();
  void ClearKeyMap();
  void InitJoystick();
  // Timer thread.
  void Poll();
  // Main thread, once a frame.
  void Update();
  // Drops the presses made so far and any pending repeat start.
  void Flush();

  int32_t JoystickId = 0;
  int32_t RepeatInterval = 4;
  std::array<std::array<int32_t, kKeySlots>, kMaxInputButtons> KeyMap{};
  int32_t TimerId = 0;
  // Written by the poll; the only sets the two threads share.
  std::atomic<uint32_t> Current{0};
  std::atomic<uint32_t> Pending{0};
  // The snapshot, main thread only.
  uint32_t Held = 0;
  uint32_t Pressed = 0;
  uint32_t Repeat = 0;
  int32_t JoyXMin = 0, JoyXMax = 0, JoyYMin = 0, JoyYMax = 0;
  uint8_t RepeatButton = 0;
  int32_t RepeatCounter = 0;
  uint8_t LastAxis = 0;  // 0 vertical, 1 horizontal
  int32_t Direction = 0;
  bool NoJoystick = true;

 private:
  Clock& clock_;
  InputDevices& devices_;
  const InputButtonTable& buttons_;
};

// The one input object, made and freed by the main form.
extern TMultiInput* GameInput;

}  // namespace golvin
