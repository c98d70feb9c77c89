/*
 * Drives the input object with made-up devices and a hand-cranked timer, so that a press, a poll
 * and a snapshot happen in an order the test chooses. A test changes the fake's key, mouse or
 * joystick state, calls Tick so the timer callback samples it, then calls Update, which turns what
 * the polls gathered into Pressed, Held, Repeat and Direction. State set without a following Tick
 * has not been sampled yet, and results read before Update belong to the previous snapshot.
 * Joystick settings must be in place before the input object is built, as it decides there whether
 * to use one.
 */
#include "media/multi_input.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "platform/cp932.h"
#include "platform/exceptions.h"

namespace golvin {
namespace {

// Virtual-key codes used below.
constexpr int kEnter = 13, kShift = 16, kCtrl = 17, kAlt = 18, kEscape = 27, kSpace = 32;
constexpr int kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kPad0 = 96, kPad2 = 98;

// Device state as plain public fields that a test overwrites between polls. The joystick getters
// fill their out argument even when they return false, so a caller that ignored the result would
// pick up real-looking values and fail the test.
class FakeDevices : public InputDevices {
 public:
  bool KeyDown(int key) override { return keys.count(key) > 0; }
  bool MouseButtonDown(int button) override { return mouse.count(button) > 0; }
  int JoystickCount() override { return joysticks; }
  bool GetJoystickCaps(int, JoystickCaps& out) override {
    out = caps;
    return capsReadable;
  }
  bool GetJoystickPosition(int, JoystickPosition& out) override {
    out = position;
    return positionReadable;
  }
  bool ApplicationActive() override { return active; }

  std::set<int> keys;
  std::set<int> mouse;
  int joysticks = 0;
  JoystickCaps caps;
  bool capsReadable = true;
  JoystickPosition position;
  bool positionReadable = true;
  bool active = true;
};

// A clock whose one timer runs only when the test says so.
class ManualClock : public Clock {
 public:
  int64_t NowMs() override { return 0; }
  void SleepMs(int64_t) override {}
  int AddPeriodicTimer(int periodMs, std::function<void()> callback) override {
    // Id 0 stands for no timer; the constructor under test answers it by raising EOutOfResources.
    if (refuse) return 0;
    period = periodMs;
    timer = std::move(callback);
    // An arbitrary nonzero id, which the tests look for again in TimerId and in the removed list.
    return 7;
  }
  void RemovePeriodicTimer(int id) override {
    removed.push_back(id);
    // Dropping the callback means a Tick after removal throws std::bad_function_call instead of
    // calling into a destroyed input object.
    timer = nullptr;
  }
  void Tick() { timer(); }

  bool refuse = false;
  int period = 0;
  std::function<void()> timer;
  std::vector<int> removed;
};

// Member order matters here: input_ comes last, so it is built after the clock and devices it
// refers to and destroyed before them. Its destructor still calls RemovePeriodicTimer on clock_.
class MultiInputTest : public ::testing::Test {
 protected:
  // One frame: a poll or two of the devices as they are, then the snapshot.
  void Frame(int polls = 1) {
    // Polling with unchanged keys more than once must not add presses, which is why some tests ask
    // for two polls a frame.
    for (int i = 0; i < polls; ++i) clock_.Tick();
    input_.Update();
  }

  FakeDevices devices_;
  ManualClock clock_;
  TMultiInput input_{clock_, devices_, NewerEdition()};
};

TEST_F(MultiInputTest, PollsEveryTenMillisecondsAndStopsOnDestruction) {
  EXPECT_EQ(clock_.period, 10);
  EXPECT_EQ(input_.TimerId, 7);
  {
    // A clock of its own, declared outside the inner braces, so its removed list can still be read
    // after the input object is gone.
    ManualClock clock;
    { TMultiInput other(clock, devices_, OlderEdition()); }
    EXPECT_EQ(clock.removed, std::vector<int>{7});
  }
}

TEST(MultiInput, NoTimerRaisesOutOfResources) {
  FakeDevices devices;
  ManualClock clock;
  // Has to be set before construction, because the timer is requested in the constructor.
  clock.refuse = true;
  try {
    TMultiInput input(clock, devices, NewerEdition());
    FAIL() << "no exception";
  } catch (const EOutOfResources& e) {
    EXPECT_EQ(e.Message(), Utf8ToCp932("タイマーを取得できません"));
  }
}

TEST_F(MultiInputTest, ATapBetweenSnapshotsIsPressedButNotHeld) {
  devices_.keys = {kSpace};
  // The first poll sees the key down and the second sees it up, both before Update. The press has
  // to be remembered across polls, while Held follows the latest poll only.
  clock_.Tick();
  devices_.keys.clear();
  clock_.Tick();
  input_.Update();
  EXPECT_EQ(input_.Pressed, InputDecision);
  EXPECT_EQ(input_.Held, 0u);
  EXPECT_EQ(input_.Repeat, 0u);  // not held, so no repeat either
  // A snapshot uses up the press it reports, so the next one without new input is empty.
  Frame();
  EXPECT_EQ(input_.Pressed, 0u);
}

TEST_F(MultiInputTest, AHeldKeyIsPressedOnceAndHeldThroughout) {
  devices_.keys = {kSpace};
  Frame(2);
  EXPECT_EQ(input_.Pressed, InputDecision);
  EXPECT_EQ(input_.Held, InputDecision);
  Frame(2);
  EXPECT_EQ(input_.Pressed, 0u);
  EXPECT_EQ(input_.Held, InputDecision);
  // Released and pressed again between two snapshots: pressed once more.
  devices_.keys.clear();
  // This poll lets the release be noticed. Without it both polls around the gap would see the key
  // down, and no second press would be counted.
  clock_.Tick();
  devices_.keys = {kSpace};
  Frame();
  EXPECT_EQ(input_.Pressed, InputDecision);
}

TEST_F(MultiInputTest, RepeatsOnTheFirstFrameThenAfter23ThenEvery4) {
  devices_.keys = {kDown};
  std::vector<int> repeats;
  for (int frame = 1; frame <= 44; ++frame) {
    Frame();
    if (input_.Repeat) {
      EXPECT_EQ(input_.Repeat, InputDown);
      repeats.push_back(frame);
    }
  }
  // The press itself gives frame 1, the long delay gives 1 + 23 = 24, and steps of 4 follow up to
  // 44, the last frame run.
  EXPECT_EQ(repeats, (std::vector<int>{1, 24, 28, 32, 36, 40, 44}));
  // Released: no repeat, and the count stands still until the next press.
  devices_.keys.clear();
  for (int frame = 0; frame < 10; ++frame) {
    Frame();
    EXPECT_EQ(input_.Repeat, 0u);
  }
  devices_.keys = {kDown};
  Frame();
  // A new press repeats at once; it does not wait out what was left of the old count.
  EXPECT_EQ(input_.Repeat, InputDown);
}

TEST_F(MultiInputTest, ASecondButtonRestartsTheCountForTheHighestNewlyPressed) {
  struct Step {
    int frame;
    std::set<int> keys;
  };
  // Down from frame 1; decision added at frame 10; then cancel and down pressed together at frame
  // 50 (down released at 49): cancel, the higher button, repeats.
  const Step steps[] = {
      {1, {kDown}}, {10, {kDown, kSpace}}, {49, {kSpace}}, {50, {kSpace, kDown, kEscape}}};
  std::vector<std::pair<int, uint32_t>> repeats;
  size_t next = 0;
  for (int frame = 1; frame <= 80; ++frame) {
    // Keys stay as they are until the next step's frame comes up, so the steps must be listed in
    // ascending frame order.
    if (next < std::size(steps) && steps[next].frame == frame) devices_.keys = steps[next++].keys;
    Frame();
    if (input_.Repeat) repeats.emplace_back(frame, input_.Repeat);
  }
  // Decision restarts the count at 10, so it repeats at 10 + 23 = 33 and then every 4 frames to
  // 49; releasing down at 49 does not disturb it. Cancel restarts it at 50, giving 73 and 77; the
  // next would be 81, past the end of the loop.
  const std::vector<std::pair<int, uint32_t>> expected = {
      {1, InputDown},      {10, InputDecision}, {33, InputDecision}, {37, InputDecision},
      {41, InputDecision}, {45, InputDecision}, {49, InputDecision}, {50, InputCancel},
      {73, InputCancel},   {77, InputCancel}};
  EXPECT_EQ(repeats, expected);
}

// Opposite directions cancel each other, and of two directions on different axes the one pressed
// later wins. In the case ending in 4, down and up cancel and leave left, although up is the
// newest key.
TEST_F(MultiInputTest, DirectionRules) {
  struct Case {
    const char* what;
    std::vector<std::set<int>> frames;  // keys held, frame by frame
    int direction;
  } cases[] = {
      {"nothing", {{}}, 0},
      {"down", {{kDown}}, 2},
      {"left", {{kLeft}}, 4},
      {"right", {{kRight}}, 6},
      {"up", {{kUp}}, 8},
      {"up, then also right", {{kUp}, {kUp, kRight}}, 6},
      {"right, then also up", {{kRight}, {kRight, kUp}}, 8},
      {"left and right", {{kLeft, kRight}}, 0},
      {"up and down", {{kUp, kDown}}, 0},
      {"left and right, then up", {{kLeft, kRight}, {kLeft, kRight, kUp}}, 8},
      {"down, then left added, then up also", {{kDown}, {kDown, kLeft}, {kDown, kLeft, kUp}}, 4},
      {"right then up, right released", {{kRight}, {kRight, kUp}, {kUp}}, 8},
      {"pad 2 is down", {{kPad2}}, 2},
  };
  for (const auto& c : cases) {
    // A fresh input object for each case, since the direction depends on what was held in earlier
    // frames.
    FakeDevices devices;
    ManualClock clock;
    TMultiInput input(clock, devices, NewerEdition());
    for (const auto& keys : c.frames) {
      devices.keys = keys;
      clock.Tick();
      input.Update();
    }
    EXPECT_EQ(input.Direction, c.direction) << c.what;
  }
}

TEST_F(MultiInputTest, AltMutesTheKeyboardButNotShiftCtrlOrMouse) {
  devices_.keys = {kAlt, kEnter};
  Frame();
  EXPECT_EQ(input_.Pressed, 0u);  // Alt+Enter decides nothing
  EXPECT_EQ(input_.Held, 0u);
  devices_.keys = {kAlt, kEnter, kShift, kCtrl, kDown};
  devices_.mouse = {0, 1};
  Frame();
  EXPECT_EQ(input_.Held, InputShift | InputCtrl | InputMouseLeft | InputMouseRight);
  // Down is held as well, but Alt mutes it, so it gives no direction either.
  EXPECT_EQ(input_.Direction, 0);
  // Enter released before Alt: it never arrives.
  devices_.keys = {kAlt};
  devices_.mouse.clear();
  Frame();
  devices_.keys.clear();
  Frame();
  EXPECT_EQ(input_.Pressed, 0u);
  EXPECT_EQ(input_.Held, 0u);
}

TEST_F(MultiInputTest, InactiveClearsEverythingAndPressesNeverArrive) {
  devices_.keys = {kDown, kSpace};
  Frame();
  ASSERT_NE(input_.Held, 0u);
  devices_.active = false;
  devices_.keys = {kDown, kSpace, kEscape};
  // Only a poll, no Update: the checks that follow show that the poll itself wipes the shared
  // state when the program is inactive.
  clock_.Tick();
  EXPECT_EQ(input_.Current.load(), 0u);
  EXPECT_EQ(input_.Pending.load(), 0u);
  input_.Update();
  EXPECT_EQ(input_.Held, 0u);
  EXPECT_EQ(input_.Pressed, 0u);
  EXPECT_EQ(input_.Repeat, 0u);
  EXPECT_EQ(input_.Direction, 0);
  // Escape pressed and released while inactive: nothing when the program is back.
  devices_.keys.clear();
  Frame();
  devices_.active = true;
  Frame();
  EXPECT_EQ(input_.Pressed, 0u);
  EXPECT_EQ(input_.Held, 0u);
  // A key still held when the program comes back counts as a new press.
  devices_.active = false;
  // The inactive poll leaves nothing recorded as held, so the first active poll sees the key go
  // from up to down.
  devices_.keys = {kSpace};
  Frame();
  devices_.active = true;
  Frame();
  EXPECT_EQ(input_.Pressed, InputDecision);
}

TEST_F(MultiInputTest, FlushDropsPressesAndPendingRepeats) {
  devices_.keys = {kSpace};
  clock_.Tick();
  devices_.keys.clear();
  clock_.Tick();
  input_.Flush();
  EXPECT_EQ(input_.Pressed, 0u);
  EXPECT_EQ(input_.Repeat, 0u);
  // 40 frames outlast the 23-frame repeat delay, so a repeat left over from the flushed press
  // would show up here.
  for (int frame = 0; frame < 40; ++frame) {
    Frame();
    EXPECT_EQ(input_.Pressed | input_.Repeat, 0u);
  }
  devices_.keys = {kEscape};
  Frame();
  EXPECT_EQ(input_.Pressed, InputCancel);
  EXPECT_EQ(input_.Repeat, InputCancel);
}

// The digit buttons occupy consecutive bits starting at InputDigit0, so digit n is InputDigit0 <<
// n. In the newer edition a pad key can carry a direction or cancel together with its digit; the
// older one has no digits or pad operators.
TEST(MultiInput, KeyTablesOfTheTwoEditions) {
  struct Case {
    int key;
    uint32_t newer;
    uint32_t older;
  } cases[] = {
      {kDown, InputDown, InputDown},
      {74, InputDown, InputDown},  // J
      {100, InputLeft | (InputDigit0 << 4), InputLeft},
      {72, InputLeft, InputLeft},  // pad 4, H
      {102, InputRight | (InputDigit0 << 6), InputRight},
      {76, InputRight, InputRight},
      {104, InputUp | (InputDigit0 << 8), InputUp},
      {75, InputUp, InputUp},
      {kSpace, InputDecision, InputDecision},
      {kEnter, InputDecision, InputDecision},
      {90, InputDecision, InputDecision},  // Z
      {kEscape, InputCancel, InputCancel},
      {45, InputCancel, InputCancel},  // Insert
      {88, InputCancel, InputCancel},
      {78, InputCancel, InputCancel},                   // X, N
      {kPad0, InputCancel | InputDigit0, InputCancel},  // pad 0: cancel and digit 0
      {kPad2, InputDown | (InputDigit0 << 2), InputDown},
      {96 + 5, InputDigit0 << 5, 0},  // pad 5
      {48, InputDigit0, 0},
      {48 + 9, InputDigit0 << 9, 0},
      {107, InputPadPlus, 0},
      {109, InputPadMinus, 0},
      {106, InputPadMultiply, 0},
      {111, InputPadDivide, 0},
      {110, InputPadDecimal, 0},
      {65, 0, 0},  // A belongs to no button
      {kShift, InputShift, InputShift},
      {kCtrl, InputCtrl, InputCtrl},
  };
  for (const Edition* edition : {&NewerEdition(), &OlderEdition()}) {
    for (const auto& c : cases) {
      FakeDevices devices;
      ManualClock clock;
      TMultiInput input(clock, devices, *edition);
      devices.keys = {c.key};
      clock.Tick();
      input.Update();
      // Compared for equality, not by mask, so an extra button on a key fails as well as a missing
      // one.
      EXPECT_EQ(input.Pressed, edition->IsOlder() ? c.older : c.newer)
          << edition->ProductName << " key " << c.key;
    }
  }
}

TEST(MultiInput, KeyMapCanBeClearedAndRestored) {
  FakeDevices devices;
  ManualClock clock;
  TMultiInput input(clock, devices, NewerEdition());
  input.ClearKeyMap();
  devices.keys = {kSpace, kDown, kShift};
  clock.Tick();
  input.Update();
  EXPECT_EQ(input.Held, InputShift);  // Shift is not a mapped key
  // The keys were never released, yet the restored map makes them count from the next poll on.
  input.SetDefaultKeys();
  clock.Tick();
  input.Update();
  EXPECT_EQ(input.Held, InputShift | InputDecision | InputDown);
}

TEST(MultiInput, JoystickDeadZoneAndButtons) {
  FakeDevices devices;
  devices.joysticks = 1;
  devices.caps = {0, 65535, 0, 65535};
  ManualClock clock;
  TMultiInput input(clock, devices, NewerEdition());
  ASSERT_FALSE(input.NoJoystick);
  // Half range 32767, dead zone 8191 around the centre 32767.
  EXPECT_EQ(input.JoyXMin, 24576);
  // A quarter of the half range, 32767 / 4 = 8191 rounded down, is taken to each side: 32767 -
  // 8191 = 24576 and 32767 + 8191 = 40958.
  EXPECT_EQ(input.JoyXMax, 40958);
  struct Case {
    uint32_t x, y, buttons, held;
  } cases[] = {
      {32767, 32767, 0, 0},
      {24576, 40958, 0, 0},  // on the limits: still centred
      {24575, 32767, 0, InputLeft},
      {40959, 32767, 0, InputRight},
      {32767, 0, 0, InputUp},
      {32767, 65535, 0, InputDown},
      {0, 0, 0, InputLeft | InputUp},
      {32767, 32767, 0x1, InputDecision},
      {32767, 32767, 0x4, InputDecision},
      {32767, 32767, 0x2, InputCancel},
      {32767, 32767, 0x8, InputShift},
      {32767, 32767, 0x20, InputShift},
      {32767, 32767, 0x40, 0},  // button 7 means nothing
  };
  for (const auto& c : cases) {
    devices.position = {c.x, c.y, c.buttons};
    clock.Tick();
    input.Update();
    EXPECT_EQ(input.Held, c.held) << c.x << "," << c.y << " buttons " << c.buttons;
  }
  // A position that cannot be read this time gives nothing from the joystick.
  devices.position = {0, 0, 0x1};
  // The fake still hands out the position set above, which would read as left, up and decision if
  // the failed result were ignored.
  devices.positionReadable = false;
  clock.Tick();
  input.Update();
  EXPECT_EQ(input.Held, 0u);
}

// Covers no joystick at all, unreadable caps and an unreadable first position; one failure is
// enough to set NoJoystick.
TEST(MultiInput, AJoystickThatCannotBeReadAtStartIsIgnored) {
  struct Case {
    int count;
    bool caps, position;
  } cases[] = {{0, true, true}, {1, false, true}, {1, true, false}};
  for (const auto& c : cases) {
    FakeDevices devices;
    devices.joysticks = c.count;
    devices.capsReadable = c.caps;
    devices.positionReadable = c.position;
    ManualClock clock;
    TMultiInput input(clock, devices, OlderEdition());
    EXPECT_TRUE(input.NoJoystick);
    // The position becomes readable only after construction, with the stick in a corner and
    // buttons down. Held staying 0 shows that the choice made at the start is final and not tried
    // again on later polls.
    devices.positionReadable = true;
    devices.position = {0, 0, 0x7};
    clock.Tick();
    input.Update();
    EXPECT_EQ(input.Held, 0u);
  }
}

}  // namespace
}  // namespace golvin
