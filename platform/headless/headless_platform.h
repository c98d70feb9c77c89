#pragma once
// The platform of tests and the harness: virtual clock, recording display, scripted devices.
#include <memory>

#include "platform/headless/headless_audio_device.h"
#include "platform/headless/headless_clock.h"
#include "platform/headless/headless_display.h"
#include "platform/headless/headless_input_devices.h"
#include "platform/headless/headless_message_box.h"
#include "platform/platform.h"

namespace golvin {

struct HeadlessPlatform : Platform {
  HeadlessClock& VirtualClock() { return static_cast<HeadlessClock&>(*clock); }
  HeadlessDisplay& RecordingDisplay() { return static_cast<HeadlessDisplay&>(*display); }
  HeadlessInputDevices& ScriptedInput() { return static_cast<HeadlessInputDevices&>(*input); }
  HeadlessMessageBox& RecordingMessageBox() { return static_cast<HeadlessMessageBox&>(*messageBox); }
  HeadlessAudioDevice& VirtualAudio() { return static_cast<HeadlessAudioDevice&>(*audio); }
};

// Its audio device is pulled by the virtual clock (a HeadlessAudioDevice).
std::unique_ptr<HeadlessPlatform> CreateHeadlessPlatform();

}  // namespace golvin
