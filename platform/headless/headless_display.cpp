/*
 * Keeps the last mode, board and destination in memory, and plays queued input back through the
 * caller's handlers. ShowWindow and ShowFullScreen share the size fields, so Width and Height
 * describe whichever mode was set last. Queued events wait until PumpEvents runs.
 */
#include "platform/headless/headless_display.h"

#include <algorithm>
#include <cstring>

namespace golvin {

void HeadlessDisplay::ShowWindow(int clientWidth, int clientHeight) {
  opened_ = true;
  fullScreen_ = false;
  width_ = clientWidth;
  height_ = clientHeight;
}

bool HeadlessDisplay::ShowFullScreen(int canvasWidth, int canvasHeight) {
  // Checked before anything is changed, so a refused mode leaves the current one in place.
  if (std::find(refused_.begin(), refused_.end(), std::make_pair(canvasWidth, canvasHeight)) !=
      refused_.end())
    return false;
  opened_ = true;
  fullScreen_ = true;
  width_ = canvasWidth;
  height_ = canvasHeight;
  return true;
}

void HeadlessDisplay::RefuseFullScreen(int canvasWidth, int canvasHeight) {
  refused_.emplace_back(canvasWidth, canvasHeight);
}

void HeadlessDisplay::Present(const uint16_t* pixels, int width, int height, int strideBytes,
                              const Rect& dest) {
  ++presentCount_;
  lastDest_ = dest;
  // A present without pixels still counts and keeps its destination, but empties the recorded
  // board.
  if (!pixels || width <= 0 || height <= 0) {
    lastWidth_ = lastHeight_ = 0;
    lastBoard_.clear();
    return;
  }
  lastWidth_ = width;
  lastHeight_ = height;
  lastBoard_.resize(static_cast<size_t>(width) * height);
  const auto* row = reinterpret_cast<const uint8_t*>(pixels);
  for (int y = 0; y < height; ++y) {
    std::memcpy(lastBoard_.data() + static_cast<size_t>(y) * width, row,
                static_cast<size_t>(width) * 2);
    // The stride is in bytes and may exceed the row: 320 pixels with a stride of 656 copy 640
    // bytes and skip 16, so the record holds no padding.
    row += strideBytes;
  }
}

void HeadlessDisplay::QueueKeyDown(int virtualKey, bool alt) { queue_.push_back({Event::Key, virtualKey, alt}); }
void HeadlessDisplay::QueueClose() { queue_.push_back({Event::Close, 0, false}); }

void HeadlessDisplay::PumpEvents(const DisplayEvents& events) {
  // Each event leaves the queue before it is handled: a handler may raise.
  while (!queue_.empty()) {
    const Event e = queue_.front();
    queue_.pop_front();
    switch (e.kind) {
      case Event::Key:
        if (events.KeyDown) events.KeyDown(e.virtualKey, e.alt);
        break;
      case Event::Close:
        if (events.CloseRequested) events.CloseRequested();
        break;
    }
  }
}

}  // namespace golvin
