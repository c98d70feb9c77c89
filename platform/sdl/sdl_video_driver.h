#pragma once
// With no display reachable SDL falls back to a video driver that shows nothing. Such a driver is
// used only when asked for by name; otherwise the game, or a message box, would wait unseen.
#include <SDL.h>

#include <cstring>

namespace golvin {

inline bool SdlVideoDriverShowsNothing() {
  const char* driver = SDL_GetCurrentVideoDriver();
  return !SDL_getenv("SDL_VIDEODRIVER") && driver &&
         (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

}  // namespace golvin
