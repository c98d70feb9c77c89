#pragma once
// The window or full screen that shows the 320x240 RGB565 board. Window events arrive through
// PumpEvents; keys are also seen by InputDevices.
#include <cstdint>
#include <functional>
#include <string>

namespace golvin {

struct Rect {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t Width() const { return Right - Left; }
  int32_t Height() const { return Bottom - Top; }
  bool operator==(const Rect&) const = default;
};

struct DisplayEvents {
  std::function<void(int virtualKey, bool alt)> KeyDown;  // a key went down (not repeats)
  std::function<void()> CloseRequested;                    // close box, Alt+F4
};

class Display {
 public:
  virtual ~Display() = default;
  // Window mode shows the board at DestRect inside a client area of that size; full screen uses
  // a canvas of canvasWidth x canvasHeight (320x240 or 640x480) with the board at DestRect.
  virtual void ShowWindow(int clientWidth, int clientHeight) = 0;
  virtual bool ShowFullScreen(int canvasWidth, int canvasHeight) = 0;  // false: mode refused
  virtual void SetCaption(const std::string& utf8Caption) = 0;
  // Shows a board of width x height RGB565 pixels (stride in bytes) stretched into dest.
  virtual void Present(const uint16_t* pixels, int width, int height, int strideBytes,
                       const Rect& dest) = 0;
  virtual void PumpEvents(const DisplayEvents& events) = 0;
  virtual void Close() = 0;
  virtual void SetScreenSaverEnabled(bool enabled) = 0;
  virtual bool ScreenSaverEnabled() = 0;
  // Blocks until an event is pending or timeoutMs passed; the event stays queued.
  virtual void WaitEvent(int timeoutMs) { (void)timeoutMs; }
};

}  // namespace golvin
