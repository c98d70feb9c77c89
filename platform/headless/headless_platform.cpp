/*
 * Builds the headless devices as one platform; the clock comes first because the audio device
 * takes a pointer to it and renders by its time.
 */
#include "platform/headless/headless_platform.h"

namespace golvin {

std::unique_ptr<HeadlessPlatform> CreateHeadlessPlatform() {
  auto platform = std::make_unique<HeadlessPlatform>();
  platform->clock = std::make_unique<HeadlessClock>();
  platform->audio = std::make_unique<HeadlessAudioDevice>(platform->clock.get());
  platform->display = std::make_unique<HeadlessDisplay>();
  platform->input = std::make_unique<HeadlessInputDevices>();
  platform->messageBox = std::make_unique<HeadlessMessageBox>();
  return platform;
}

}  // namespace golvin
