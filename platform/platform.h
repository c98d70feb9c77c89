#pragma once
// The services one run of the player is given: the SDL set for the programs, the headless set for
// tests and the harness.
#include <memory>

#include "platform/audio_device.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/input_devices.h"
#include "platform/message_box.h"

namespace golvin {

struct Platform {
  std::unique_ptr<Clock> clock;
  std::unique_ptr<Display> display;
  std::unique_ptr<InputDevices> input;
  std::unique_ptr<AudioDevice> audio;
  std::unique_ptr<MessageBox> messageBox;
};

}  // namespace golvin
