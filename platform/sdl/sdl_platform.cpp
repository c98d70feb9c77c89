#include "platform/sdl/sdl_platform.h"

#include "platform/character_locale.h"

#include "platform/sdl/sdl_audio_device.h"
#include "platform/sdl/sdl_clock.h"
#include "platform/sdl/sdl_display.h"
#include "platform/sdl/sdl_input_devices.h"
#include "platform/sdl/sdl_message_box.h"

namespace golvin {

std::unique_ptr<Platform> CreateSdlPlatform() {
  // The X11 message box draws its text with fonts chosen by the character type.
  UseUtf8CharacterType();
  auto platform = std::make_unique<Platform>();
  auto input = std::make_unique<SdlInputDevices>();
  platform->display = std::make_unique<SdlDisplay>(*input);
  platform->input = std::move(input);
  platform->clock = std::make_unique<SdlClock>();
  platform->messageBox = std::make_unique<SdlMessageBox>();
  platform->audio = std::make_unique<SdlAudioDevice>();
  return platform;
}

}  // namespace golvin
