#pragma once
// The SDL window: a streaming RGB565 texture scaled by nearest neighbour into the destination
// rectangle. Window mode sizes the client area; full screen covers the desktop with a letterboxed
// logical canvas of 320x240 or 640x480. No vertical-blank wait: the drawing object paces frames.
// SDL's video is started with the first window, so a program that stops before it opens none.
#include <SDL.h>

#include <string>

#include "platform/display.h"
#include "platform/sdl/sdl_input_devices.h"

namespace golvin {

class SdlDisplay : public Display {
 public:
  explicit SdlDisplay(SdlInputDevices& input) : input_(input) {}
  ~SdlDisplay() override;

  void ShowWindow(int clientWidth, int clientHeight) override;
  bool ShowFullScreen(int canvasWidth, int canvasHeight) override;
  void SetCaption(const std::string& utf8Caption) override;
  void Present(const uint16_t* pixels, int width, int height, int strideBytes,
               const Rect& dest) override;
  void PumpEvents(const DisplayEvents& events) override;
  void Close() override;
  void SetScreenSaverEnabled(bool enabled) override;
  bool ScreenSaverEnabled() override;
  void WaitEvent(int timeoutMs) override;

 private:
  void EnsureWindow(int width, int height);
  void UpdateJoystick();
  void SetActive(bool active);

  SdlInputDevices& input_;
  bool videoStarted_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  SDL_Joystick* joystick_ = nullptr;
  std::string caption_;
  bool active_ = false;
};

}  // namespace golvin
