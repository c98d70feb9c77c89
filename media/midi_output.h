#pragma once
// A MIDI output that the sequencer sends to: short messages (status in bits 0-7, data bytes in 8-15
// and 16-23) and system-exclusive messages, in order.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/exceptions.h"

namespace golvin {

class MidiOutput {
 public:
  virtual ~MidiOutput() = default;
  virtual void ShortMessage(uint32_t message) = 0;
  // The whole message, F0 to F7.
  virtual void LongMessage(const uint8_t* data, size_t size) = 0;
  // Silences every channel and returns the controllers to their defaults.
  virtual void Reset() = 0;
};

// The MIDI output cannot be opened.
class EMidiError : public Exception {
 public:
  using Exception::Exception;
};

}  // namespace golvin
