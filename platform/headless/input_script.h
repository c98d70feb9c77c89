#pragma once
// A per-frame input script for headless runs. Lines:
//   FRAME KEY down | FRAME KEY up | FIRST-LAST KEY (held from FIRST through LAST)
// KEY is a key name of platform/key_names.h, JoyButtonN (N from 1), JoyAxisX=VALUE or
// JoyAxisY=VALUE (0-65535; "up" or the end of a range puts the axis back to the centre; an axis
// may also stand alone after FRAME: set from that frame on). '#' starts a comment.
// Frame F begins when F frame waits have ended; frame 0 is the start of the run.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/headless/headless_display.h"
#include "platform/headless/headless_input_devices.h"

namespace golvin {

struct InputScriptEvent {
  enum Kind { Key, JoyButton, JoyAxisX, JoyAxisY };
  int64_t Frame = 0;
  Kind kind = Key;
  int Code = 0;       // virtual key, or button index from 0
  uint32_t Value = 0; // axis position
  bool Down = false;  // for axes: false puts the axis back to the centre
  bool RangeEnd = false;  // the release after a FIRST-LAST range: applied before its frame's others
};

class InputScript {
 public:
  // Parses the whole text; false with a message naming the line on the first bad line.
  bool Parse(const std::string& text, std::string& error);
  const std::vector<InputScriptEvent>& Events() const { return events_; }
  // Applies the events of this frame, the releases that end ranges first and the others in script
  // order: key changes reach the devices at once and a key that goes down is also queued on the
  // display as a key event.
  void Apply(int64_t frame, HeadlessInputDevices& input, HeadlessDisplay& display) const;

 private:
  std::vector<InputScriptEvent> events_;  // ordered by frame, then as Apply applies them
};

}  // namespace golvin
