#include "media/multi_input.h"

#include <bit>
#include <limits>

#include "data/string_table.h"
#include "platform/exceptions.h"

namespace golvin {

TMultiInput* GameInput = nullptr;

namespace {

constexpr int kPollPeriodMs = 10;

InputButtonTable MakeTable(int count) {
  InputButtonTable table{count, {}};
  auto& keys = table.DefaultKeys;
  keys[0] = {40, 98, 74};                      // down: arrow, pad 2, J
  keys[1] = {37, 100, 72};                     // left: arrow, pad 4, H
  keys[2] = {39, 102, 76};                     // right: arrow, pad 6, L
  keys[3] = {38, 104, 75};                     // up: arrow, pad 8, K
  keys[4] = {32, 13, 0, 90};                   // decision: space, Enter, -, Z
  keys[5] = {27, 96, 45, 88, 67, 86, 66, 78};  // cancel: Esc, pad 0, Insert, X, C, V, B, N
  if (count > 10) {
    for (int digit = 0; digit < 10; ++digit) keys[10 + digit] = {96 + digit, 48 + digit};
    keys[20] = {107};  // pad +
    keys[21] = {109};  // pad -
    keys[22] = {106};  // pad *
    keys[23] = {111};  // pad /
    keys[24] = {110};  // pad decimal point
  }
  return table;
}

}  // namespace

const InputButtonTable& NewerInputButtons() {
  static const InputButtonTable table = MakeTable(25);
  return table;
}

const InputButtonTable& OlderInputButtons() {
  static const InputButtonTable table = MakeTable(10);
  return table;
}

TMultiInput::TMultiInput(Clock& clock, InputDevices& devices, const Edition& edition)
    : TMultiInput(clock, devices, edition.InputButtons == 10 ? OlderInputButtons() : NewerInputButtons()) {}

TMultiInput::TMultiInput(Clock& clock, InputDevices& devices, const InputButtonTable& buttons)
    : clock_(clock), devices_(devices), buttons_(buttons) {
  JoystickId = 0;
  RepeatInterval = 4;
  SetDefaultKeys();
  InitJoystick();
  TimerId = clock_.AddPeriodicTimer(kPollPeriodMs, [this] { Poll(); });
  if (TimerId == 0) throw EOutOfResources(Text(TextId::NoTimer));
}

TMultiInput::~TMultiInput() { clock_.RemovePeriodicTimer(TimerId); }

void TMultiInput::SetDefaultKeys() {
  ClearKeyMap();
  for (int button = 0; button < buttons_.Count; ++button)
    KeyMap[button] = buttons_.DefaultKeys[button];
}

void TMultiInput::ClearKeyMap() {
  for (auto& slots : KeyMap) slots.fill(0);
}

void TMultiInput::InitJoystick() {
  NoJoystick = true;
  if (devices_.JoystickCount() < 1) return;
  JoystickCaps caps;
  if (!devices_.GetJoystickCaps(JoystickId, caps)) return;
  // Dead zone: a quarter of the half range on each side of the centre.
  auto limits = [](uint32_t min, uint32_t max, int32_t& low, int32_t& high) {
    uint32_t half = (max - min) >> 1;
    int64_t dead = static_cast<int64_t>(half) * 25 / 100;
    int64_t centre = (static_cast<int64_t>(max) + min) >> 1;
    low = static_cast<int32_t>(centre - dead);
    high = static_cast<int32_t>(centre + dead);
  };
  limits(caps.XMin, caps.XMax, JoyXMin, JoyXMax);
  limits(caps.YMin, caps.YMax, JoyYMin, JoyYMax);
  JoystickPosition position;
  NoJoystick = !devices_.GetJoystickPosition(JoystickId, position);
}

void TMultiInput::Poll() {
  // Only the shared sets are cleared here; the snapshot belongs to the main thread, and its next
  // Update reads these empty sets, so every snapshot set is empty from then on.
  if (!devices_.ApplicationActive()) {
    Current.store(0);
    Pending.store(0);
    return;
  }
  uint32_t old = Current.load();
  uint32_t now = 0;
  devices_.BeginPoll();

  JoystickPosition position;
  if (!NoJoystick && devices_.GetJoystickPosition(JoystickId, position)) {
    int64_t x = position.X, y = position.Y;
    if (x < JoyXMin) now |= InputLeft;
    if (x > JoyXMax) now |= InputRight;
    if (y < JoyYMin) now |= InputUp;
    if (y > JoyYMax) now |= InputDown;
    if (position.Buttons & 0x5) now |= InputDecision;  // buttons 1 and 3
    if (position.Buttons & 0x2) now |= InputCancel;    // button 2
    if (position.Buttons & 0x38) now |= InputShift;    // buttons 4, 5 and 6
  }

  // While Alt is held the game reads no key, so Alt+Enter toggles the display and decides nothing.
  if (!devices_.KeyDown(vk::Menu)) {
    for (int button = 0; button < buttons_.Count; ++button) {
      for (int32_t key : KeyMap[button]) {
        if (key != 0 && devices_.KeyDown(key)) {
          now |= 1u << button;
          break;
        }
      }
    }
  }

  if (devices_.MouseButtonDown(0)) now |= InputMouseLeft;
  if (devices_.MouseButtonDown(1)) now |= InputMouseRight;
  if (devices_.KeyDown(vk::Shift)) now |= InputShift;
  if (devices_.KeyDown(vk::Control)) now |= InputCtrl;

  Current.store(now);
  Pending.fetch_or(now & ~old);
}

void TMultiInput::Update() {
  Held = Current.load();
  Pressed = Pending.exchange(0);

  if (Pressed != 0) {
    RepeatCounter = 1;
    RepeatButton = static_cast<uint8_t>(std::bit_width(Pressed) - 1);
  }
  Repeat = 0;
  if (RepeatCounter > 0 && (Held & (1u << RepeatButton)) != 0) {
    int64_t start = int64_t{6} * RepeatInterval;
    if (RepeatCounter == 1 ||
        (RepeatInterval > 0 && RepeatCounter >= start && RepeatCounter % RepeatInterval == 0))
      Repeat = 1u << RepeatButton;
    // A key held for a year and more stops repeating rather than overflowing the count.
    if (RepeatCounter < std::numeric_limits<int32_t>::max()) ++RepeatCounter;
  }

  int dy = ((Held & InputDown) ? 1 : 0) - ((Held & InputUp) ? 1 : 0);
  int dx = ((Held & InputRight) ? 1 : 0) - ((Held & InputLeft) ? 1 : 0);
  if (dx != 0 && dy != 0) {
    // The axis held alone most recently gives way to the one added to it.
    if (LastAxis == 0)
      dy = 0;
    else
      dx = 0;
  } else if (dx != 0) {
    LastAxis = 1;
  } else if (dy != 0) {
    LastAxis = 0;
  }
  Direction = dy > 0 ? 2 : dx < 0 ? 4 : dx > 0 ? 6 : dy < 0 ? 8 : 0;
}

void TMultiInput::Flush() {
  Update();
  Update();
}

}  // namespace golvin
