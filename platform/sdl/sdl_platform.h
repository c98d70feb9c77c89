#pragma once
#include <memory>

#include "platform/platform.h"

namespace golvin {

// The platform of the programs: SDL window, keyboard, mouse and joystick, the real clock and
// SDL message boxes. The audio member stays empty until the SDL audio device is linked in; every
// user of Platform::audio checks it.
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace golvin
