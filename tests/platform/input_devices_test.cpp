// The key state of the SDL and the headless devices as the 10 ms input poll and the direct key
// queries read it. Driven by hand: no SDL call is made here.
#include <gtest/gtest.h>

#include <vector>

#include "media/multi_input.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_input_devices.h"
#include "platform/sdl/sdl_input_devices.h"

namespace golvin {
namespace {

// One move of a scripted key sequence. Poll lets 10 ms pass on the clock and Update takes a new
// snapshot, so the two stay separate and a case can place key events between them; neither uses
// the key.
struct Step {
  enum Kind { Down, Up, Poll, Update } kind;
  int key = 0;
};

Step D(int key) { return {Step::Down, key}; }
Step U(int key) { return {Step::Up, key}; }
const Step P{Step::Poll};
const Step S{Step::Update};

// Each case runs once for each device class, which holds both to the same behaviour.
template <class Devices>
class InputDevicesTest : public ::testing::Test {};
using DeviceKinds = ::testing::Types<SdlInputDevices, HeadlessInputDevices>;
TYPED_TEST_SUITE(InputDevicesTest, DeviceKinds);

TYPED_TEST(InputDevicesTest, KeyEventsBetweenPollsAsThePollAndTheDirectQueriesSeeThem) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    // Or-ing shows which bits ever appeared but not how often; an unexpected bit in any snapshot
    // still fails the comparison.
    uint32_t pressed;   // every snapshot's Pressed, or-ed
    int queried;        // a key asked directly at the end
    // A tap still reads down after the one poll that saw it, as with the numeric pad case, and
    // reads up after a second poll, as with F9.
    bool queriedDown;
  } cases[] = {
      {"a tap between two polls is pressed once", {D('Z'), U('Z'), P, S, P, S}, InputDecision, 'Z', false},
      {"a held key reads down", {D('Z'), P, S, P, S}, InputDecision, 'Z', true},
      {"Alt+Enter decides nothing, also after Alt is let go",
       {D(vk::LMenu), D(vk::Return), U(vk::Return), P, S, U(vk::LMenu), P, S, P, S}, 0, vk::Return, false},
      {"a numeric pad 0 tap is both cancel and digit 0", {D(vk::Numpad0), U(vk::Numpad0), P, S},
       InputCancel | InputDigit0, vk::Numpad0, true},
      {"a tap is forgotten once the poll after it has passed", {D(vk::F9), U(vk::F9), P, S, P, S}, 0, vk::F9,
       false},
      {"a tap without any poll is not kept for a later query", {D(vk::F12), U(vk::F12)}, 0, vk::F12, false},
      {"the right-hand Shift and Ctrl are Shift and Ctrl", {D(vk::RShift), D(vk::RControl), P, S},
       InputShift | InputCtrl, vk::Control, true},
      {"Shift reads up once both sides are up",
       {D(vk::LShift), D(vk::RShift), U(vk::RShift), P, S, U(vk::LShift), P, S}, InputShift, vk::Shift, false},
  };
  // Fresh clock, devices and input for each case, so no tap is carried over into the next.
  for (const Case& c : cases) {
    HeadlessClock clock;
    TypeParam devices;
    devices.SetActive(true);
    TMultiInput input(clock, devices, NewerEdition());
    uint32_t pressed = 0;
    for (const Step& step : c.steps) {
      switch (step.kind) {
        case Step::Down: devices.SetKey(step.key, true); break;
        case Step::Up: devices.SetKey(step.key, false); break;
        // Exactly one poll period, so each such step stands for a single poll.
        case Step::Poll: clock.Advance(10); break;
        case Step::Update:
          input.Update();
          pressed |= input.Pressed;
          break;
      }
    }
    EXPECT_EQ(pressed, c.pressed) << c.what;
    // Asks the device itself, past the snapshots, so this can differ from what Pressed last held.
    EXPECT_EQ(devices.KeyDown(c.queried), c.queriedDown) << c.what;
  }
}

}  // namespace
}  // namespace golvin
