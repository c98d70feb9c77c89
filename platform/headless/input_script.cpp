/*
 * Turns script text into a list of timed press and release events and plays them into the headless
 * devices. Parse makes one event of a single-frame line and usually two of a range, then sorts the
 * list by frame. Apply relies on that order to find a frame's events by binary search. It picks
 * exact matches only, so a frame number that is never passed in never has its events applied.
 */
#include "platform/headless/input_script.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <sstream>

#include "platform/ini_file.h"
#include "platform/key_names.h"

namespace golvin {
namespace {

// Where a released axis rests: the middle of 0 to 65535, rounded down.
constexpr uint32_t AxisCentre = 32767;

// Takes plain decimal digits only: the whole text must be used up, so "12x" fails, as do "-3",
// "+3" and a number too big for 64 bits.
bool ParseNumber(const std::string& s, int64_t& value) {
  if (s.empty()) return false;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && end == s.data() + s.size() && value >= 0;
}

bool StartsWithIgnoringCase(std::string_view s, std::string_view prefix) {
  return s.size() >= prefix.size() && EqualsIgnoreAsciiCase(s.substr(0, prefix.size()), prefix);
}

// Fills kind, code and value from a key word; false when it names nothing.
bool ParseKey(const std::string& key, InputScriptEvent& e, bool& isAxis, std::string& why) {
  isAxis = false;
  // Both axis prefixes and "JoyButton" are nine characters long, so the number starts at index 9;
  // the axis letter stands at index 7.
  if (StartsWithIgnoringCase(key, "JoyAxisX=") || StartsWithIgnoringCase(key, "JoyAxisY=")) {
    int64_t v;
    if (!ParseNumber(key.substr(9), v) || v > 65535) {
      why = "axis value must be 0 to 65535";
      return false;
    }
    e.kind = (key[7] == 'X' || key[7] == 'x') ? InputScriptEvent::JoyAxisX : InputScriptEvent::JoyAxisY;
    e.Value = static_cast<uint32_t>(v);
    isAxis = true;
    return true;
  }
  if (StartsWithIgnoringCase(key, "JoyButton")) {
    int64_t n;
    if (!ParseNumber(key.substr(9), n) || n < 1 || n > 32) {
      why = "joystick button must be 1 to 32";
      return false;
    }
    e.kind = InputScriptEvent::JoyButton;
    // Names count from 1 and codes from 0: JoyButton1 gets code 0 and JoyButton32 code 31.
    e.Code = static_cast<int>(n - 1);
    return true;
  }
  e.kind = InputScriptEvent::Key;
  e.Code = VirtualKeyFromName(key);
  if (e.Code == 0) {
    why = "unknown key \"" + key + "\"";
    return false;
  }
  return true;
}

}  // namespace

bool InputScript::Parse(const std::string& text, std::string& error) {
  events_.clear();
  std::istringstream lines(text);
  std::string line;
  int lineNumber = 0;
  while (std::getline(lines, line)) {
    ++lineNumber;
    if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;
    // Drops the events gathered so far, so a script with a bad line applies nothing at all.
    auto fail = [&](const std::string& why) {
      error = "input line " + std::to_string(lineNumber) + ": " + why;
      events_.clear();
      return false;
    };
    if (w.size() < 2) return fail("expected FRAME KEY down|up or FIRST-LAST KEY");

    int64_t first = 0, last = 0;
    const std::string& when = w[0];
    const size_t dash = when.find('-');
    const bool range = dash != std::string::npos;
    if (range) {
      if (!ParseNumber(when.substr(0, dash), first) || !ParseNumber(when.substr(dash + 1), last))
        return fail("bad frame range \"" + when + "\"");
      if (last < first) return fail("range ends before it starts");
    } else if (!ParseNumber(when, first)) {
      return fail("bad frame \"" + when + "\"");
    }

    // A key name may hold spaces ("Left Shift"): it is everything between the frame and the
    // optional last word down/up.
    size_t keyEnd = w.size();
    int action = -1;  // 1 down, 0 up
    // After a range the last word is not taken off: in "5-9 A down" the key would be read as "A
    // down".
    if (!range && (w.back() == "down" || w.back() == "up")) {
      action = w.back() == "down" ? 1 : 0;
      keyEnd = w.size() - 1;
    }
    std::string key;
    // Words are joined by one space each, so extra blanks inside a key name do not matter.
    for (size_t i = 1; i < keyEnd; ++i) key += (i > 1 ? " " : "") + w[i];
    if (key.empty()) return fail("no key");

    InputScriptEvent e;
    bool isAxis = false;
    std::string why;
    if (!ParseKey(key, e, isAxis, why)) return fail(why);
    // An axis needs no action word, since its value says where to put it; a key or button without
    // one is an error.
    if (!range && action < 0) {
      if (!isAxis) return fail("expected down or up after the key");
      action = 1;
    }
    if (range) {
      e.Frame = first;
      e.Down = true;
      events_.push_back(e);
      // No frame follows the last frame number, so a range through it is never released.
      if (last < std::numeric_limits<int64_t>::max()) {
        // The last frame is still held, so the release falls on the next one: "10-20 A" goes down
        // at 10 and up at 21.
        e.Frame = last + 1;
        e.Down = false;
        e.RangeEnd = true;
        events_.push_back(e);
      }
    } else {
      e.Frame = first;
      e.Down = action == 1;
      events_.push_back(e);
    }
  }
  // Within a frame the ends of ranges come first, so a range that starts where another ends holds
  // its key whichever line comes first; everything else keeps the script's order.
  std::stable_sort(events_.begin(), events_.end(), [](const InputScriptEvent& a, const InputScriptEvent& b) {
    if (a.Frame != b.Frame) return a.Frame < b.Frame;
    return a.RangeEnd && !b.RangeEnd;
  });
  return true;
}

void InputScript::Apply(int64_t frame, HeadlessInputDevices& input, HeadlessDisplay& display) const {
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const InputScriptEvent& e, int64_t f) { return e.Frame < f; });
  for (; it != events_.end() && it->Frame == frame; ++it) {
    const InputScriptEvent& e = *it;
    switch (e.kind) {
      case InputScriptEvent::Key:
        // A key already held is not pressed again, so overlapping lines queue one key event, not
        // two.
        if (e.Down && !input.KeyHeld(e.Code)) {
          input.SetKey(e.Code, true);
          // Read after SetKey, so pressing vk::Menu itself is queued with alt true.
          display.QueueKeyDown(e.Code, input.KeyHeld(vk::Menu));
        } else if (!e.Down) {
          input.SetKey(e.Code, false);
        }
        break;
      case InputScriptEvent::JoyButton:
        input.SetJoystickButton(e.Code, e.Down);
        break;
      case InputScriptEvent::JoyAxisX:
      case InputScriptEvent::JoyAxisY: {
        const uint32_t v = e.Down ? e.Value : AxisCentre;
        // Both axes are set in one call, so the other one is carried over from the current
        // position.
        JoystickPosition p = input.Joystick();
        if (e.kind == InputScriptEvent::JoyAxisX) p.X = v; else p.Y = v;
        input.SetJoystickAxes(p.X, p.Y);
        break;
      }
    }
  }
}

}  // namespace golvin
