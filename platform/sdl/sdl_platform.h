#pragma once
#include <memory>

#include "platform/platform.h"

namespace golvin {

// The platform of the programs: SDL window, keyboard, mouse and joystick, the real clock and
// SDL message boxes, and the SDL audio device (which may fail to open where there is no sound).
std::unique_ptr<Platform> CreateSdlPlatform();

}  // namespace golvin
