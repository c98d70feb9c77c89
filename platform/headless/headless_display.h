#pragma once
// A display without a screen: it records what the program shows (the mode, every present and a
// copy of the last board) and delivers events that a test or an input script queues.
#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.h"

namespace golvin {

class HeadlessDisplay : public Display {
 public:
  void ShowWindow(int clientWidth, int clientHeight) override;
  bool ShowFullScreen(int canvasWidth, int canvasHeight) override;
  void SetCaption(const std::string& utf8Caption) override { caption_ = utf8Caption; }
  void Present(const uint16_t* pixels, int width, int height, int strideBytes,
               const Rect& dest) override;
  void PumpEvents(const DisplayEvents& events) override;
  void Close() override { closed_ = true; }
  void SetScreenSaverEnabled(bool enabled) override { screenSaverEnabled_ = enabled; }
  bool ScreenSaverEnabled() override { return screenSaverEnabled_; }

  // Test side.
  void QueueKeyDown(int virtualKey, bool alt);
  void QueueClose();
  // Full-screen canvases of this size are refused, like a display without that mode.
  void RefuseFullScreen(int canvasWidth, int canvasHeight);

  bool Opened() const { return opened_; }
  bool Closed() const { return closed_; }
  bool FullScreen() const { return fullScreen_; }
  int Width() const { return width_; }   // client area or canvas
  int Height() const { return height_; }
  const std::string& Caption() const { return caption_; }
  int64_t PresentCount() const { return presentCount_; }
  const Rect& LastDest() const { return lastDest_; }
  int LastWidth() const { return lastWidth_; }
  int LastHeight() const { return lastHeight_; }
  // Row after row, LastWidth() pixels each.
  const std::vector<uint16_t>& LastBoard() const { return lastBoard_; }

 private:
  struct Event {
    enum Kind { Key, Close } kind;
    int virtualKey;
    bool alt;
  };
  bool opened_ = false;
  bool closed_ = false;
  bool fullScreen_ = false;
  int width_ = 0, height_ = 0;
  std::string caption_;
  bool screenSaverEnabled_ = true;
  int64_t presentCount_ = 0;
  Rect lastDest_;
  int lastWidth_ = 0, lastHeight_ = 0;
  std::vector<uint16_t> lastBoard_;
  std::deque<Event> queue_;
  std::vector<std::pair<int, int>> refused_;
};

}  // namespace golvin
