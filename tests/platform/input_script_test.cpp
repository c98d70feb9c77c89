/*
 * Checks the text format that scripts key presses and joystick moves by frame number, from parsing
 * to what a game would read. Parse turns the lines into events, and Apply carries out those of one
 * frame on two targets: the input devices, which keep the state of keys, buttons and axes, and the
 * display, which queues key-down events until PumpEvents hands them to a callback. Tests therefore
 * look at held state, queued events or both. The last test also puts TMultiInput and a hand-driven
 * clock on top of the devices.
 */
#include "platform/headless/input_script.h"

#include <gtest/gtest.h>

#include "media/multi_input.h"
#include "platform/headless/headless_clock.h"
#include "platform/key_names.h"

namespace golvin {
namespace {

// Names are matched without regard to case, and several names may share a code, as Return and
// Keypad Enter do. An unknown or empty name gives 0. Function keys are numbered in a row from F1
// at 0x70, so F24 is 0x70 + 23 = 0x87, and F25 is refused.
TEST(KeyNamesTest, NamesAsTheKeyboardReportsThem) {
  struct Case {
    const char* name;
    int virtualKey;
  } cases[] = {
      {"Return", vk::Return}, {"return", vk::Return}, {"Keypad Enter", vk::Return},
      {"Escape", vk::Escape}, {"Space", vk::Space},   {"Up", vk::Up},
      {"Left", vk::Left},     {"Left Shift", vk::LShift}, {"Right Ctrl", vk::RControl},
      {"Left Alt", vk::LMenu}, {"F4", vk::F4},        {"F12", vk::F12},
      {"F24", 0x87},          {"Z", 'Z'},             {"x", 'X'},
      {"0", '0'},             {"Keypad 2", vk::Numpad0 + 2}, {"Keypad +", vk::Add},
      {"Nonsense", 0},        {"", 0},                {"F25", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(VirtualKeyFromName(c.name), c.virtualKey) << c.name;
  EXPECT_EQ(NameOfVirtualKey(vk::LShift), "Left Shift");
}

TEST(InputScriptTest, BadLinesAreRefusedWithTheirLineNumber) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"10 Return", "input line 1: expected down or up after the key"},
      {"# fine\n10 Zap down", "input line 2: unknown key \"Zap\""},
      {"x Return down", "input line 1: bad frame \"x\""},
      {"-5 Return down", "input line 1: bad frame range \"-5\""},
      {"9-3 Return", "input line 1: range ends before it starts"},
      {"1-x Return", "input line 1: bad frame range \"1-x\""},
      {"5", "input line 1: expected FRAME KEY down|up or FIRST-LAST KEY"},
      {"5 down", "input line 1: no key"},
      {"5 JoyButton0 down", "input line 1: joystick button must be 1 to 32"},
      {"5 JoyButton33 down", "input line 1: joystick button must be 1 to 32"},
      {"5 JoyAxisX=65536", "input line 1: axis value must be 0 to 65535"},
      {"5 JoyAxisY=-1", "input line 1: axis value must be 0 to 65535"},
      {"99999999999999999999 Return down", "input line 1: bad frame \"99999999999999999999\""},
  };
  for (const Case& c : cases) {
    InputScript script;
    std::string error;
    EXPECT_FALSE(script.Parse(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // A refused text must leave no events behind for Apply to play.
    EXPECT_TRUE(script.Events().empty());
  }
}

TEST(InputScriptTest, EventsReachTheDevicesOnTheirFrame) {
  InputScript script;
  std::string error;
  // A range lets go on the frame after its last: 3-4 presses Left Shift on 3 and releases it on 5.
  // A lone axis line stays in force until another line changes it, and "up" on an axis brings it
  // back to the centre, 32767, whatever value stands before it.
  ASSERT_TRUE(script.Parse("  # a comment line\n"
                           "3-4 Left Shift   # held two frames\n"
                           "2 Z down\n"
                           "5 Z up\n"
                           "2 JoyButton3 down\n"
                           "4 JoyButton3 up\n"
                           "2 JoyAxisX=0\n"
                           "3-3 JoyAxisY=65535\n"
                           "5 JoyAxisX=100 up\n",
                           error))
      << error;
  HeadlessInputDevices input;
  HeadlessDisplay display;
  std::vector<std::string> seen;
  DisplayEvents events;
  events.KeyDown = [&](int key, bool alt) { seen.push_back(NameOfVirtualKey(key) + (alt ? "+alt" : "")); };

  // Buttons is a bit mask counted from button 1, so JoyButton3 is 1 << 2 = 4.
  struct Expect {
    bool shift, z;
    uint32_t buttons, x, y;
  } expect[] = {
      {false, false, 0, 32767, 32767},  // frame 0
      {false, false, 0, 32767, 32767},  // 1
      {false, true, 4, 0, 32767},       // 2
      {true, true, 4, 0, 65535},        // 3
      {true, true, 0, 0, 32767},        // 4
      {false, false, 0, 32767, 32767},  // 5
  };
  for (int frame = 0; frame < 6; ++frame) {
    script.Apply(frame, input, display);
    display.PumpEvents(events);
    const Expect& e = expect[frame];
    // The script presses Left Shift, yet the general Shift code must read as down too.
    EXPECT_EQ(input.KeyDown(vk::Shift), e.shift) << frame;
    EXPECT_EQ(input.KeyDown('Z'), e.z) << frame;
    EXPECT_EQ(input.Joystick().Buttons, e.buttons) << frame;
    EXPECT_EQ(input.Joystick().X, e.x) << frame;
    EXPECT_EQ(input.Joystick().Y, e.y) << frame;
  }
  // One key event per key that went down, none for held frames.
  EXPECT_EQ(seen, (std::vector<std::string>{"Z", "Left Shift"}));
}

// Both ranges meet on frame 5, where the first lets Z go and the second presses it. The release
// has to be carried out before the press, even when the later range is written first; otherwise Z
// would be up from frame 5 on. The third text adds an event inside a range, which must not upset
// that order.
TEST(InputScriptTest, ARangeHoldsItsKeyOnEveryFrameItCoversWhateverTheLineOrder) {
  for (const char* text : {"1-4 Z\n5-8 Z\n", "5-8 Z\n1-4 Z\n", "5-8 Z\n1-4 Z\n7 X down\n"}) {
    InputScript script;
    std::string error;
    ASSERT_TRUE(script.Parse(text, error)) << error;
    HeadlessInputDevices input;
    HeadlessDisplay display;
    for (int frame = 0; frame < 10; ++frame) {
      script.Apply(frame, input, display);
      EXPECT_EQ(input.KeyDown('Z'), frame >= 1 && frame <= 8) << text << " frame " << frame;
    }
  }
}

// The range ends at the largest int64_t. Its release would belong on the frame after, a number
// that does not fit the type.
TEST(InputScriptTest, ARangeThroughTheLastFrameNumberIsNeverReleased) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("3-9223372036854775807 Z\n", error)) << error;
  // No frame comes after the last one, so no release may be scheduled before the press.
  for (const InputScriptEvent& e : script.Events()) EXPECT_GE(e.Frame, 3);
  HeadlessInputDevices input;
  HeadlessDisplay display;
  // Frames may be skipped: the press of frame 3 still holds on 4 without a release in between.
  for (int64_t frame : {int64_t{0}, int64_t{3}, int64_t{4}}) script.Apply(frame, input, display);
  EXPECT_TRUE(input.KeyDown('Z'));
}

TEST(InputScriptTest, AKeyGoingDownWhileAltIsHeldCarriesAlt) {
  InputScript script;
  std::string error;
  ASSERT_TRUE(script.Parse("1 Left Alt down\n1 Return down\n2 F4 down\n", error));
  HeadlessInputDevices input;
  HeadlessDisplay display;
  std::vector<std::pair<int, bool>> seen;
  DisplayEvents events;
  events.KeyDown = [&](int key, bool alt) { seen.emplace_back(key, alt); };
  // Two frames are applied before one pump, so the queue must keep its order across frames, and
  // the alt flag must be the one that held when the key went down. Left Alt's own event already
  // carries it.
  script.Apply(1, input, display);
  script.Apply(2, input, display);
  display.PumpEvents(events);
  EXPECT_EQ(seen, (std::vector<std::pair<int, bool>>{{vk::LMenu, true}, {vk::Return, true}, {vk::F4, true}}));
}

// Z goes down and up within frame 2, so the state left after Apply shows it released; the press
// must reach TMultiInput all the same.
TEST(InputScriptTest, ATapInsideAFrameIsPressedAndAKeyPressedAgainOnItsReleaseFrameIsHeld) {
  InputScript script;
  std::string error;
  // Frames 17 ms apart: one poll lies between frames 3 and 4, so the press of frame 3 is still
  // being read as a tap when frame 4 lets the key go and presses it again.
  ASSERT_TRUE(script.Parse("2 Z down\n2 Z up\n3-3 X\n4-6 X\n", error)) << error;
  HeadlessClock clock;
  HeadlessInputDevices devices;
  HeadlessDisplay display;
  TMultiInput input(clock, devices, NewerEdition());
  std::vector<int> keyEvents;
  DisplayEvents events;
  events.KeyDown = [&](int key, bool) { keyEvents.push_back(key); };
  // The order matters: the script changes the devices first, then the clock moves on, and only
  // then does Update read what happened in the time that passed.
  for (int frame = 0; frame < 9; ++frame) {
    script.Apply(frame, devices, display);
    display.PumpEvents(events);
    clock.Advance(17);
    input.Update();
    EXPECT_EQ((input.Pressed & InputDecision) != 0, frame == 2) << frame;
    // X is held from 3 to 6 without a gap, although 3-3 releases it on frame 4, because 4-6
    // presses it again on that same frame.
    EXPECT_EQ((input.Held & InputCancel) != 0, frame >= 3 && frame <= 6) << frame;
  }
  // The second press on frame 4 sends a key event of its own, hence X twice, even though Held
  // never dropped.
  EXPECT_EQ(keyEvents, (std::vector<int>{'Z', 'X', 'X'}));
}

}  // namespace
}  // namespace golvin
