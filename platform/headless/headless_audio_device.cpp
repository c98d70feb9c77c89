/*
 * Renders sound on request instead of playing it, in chunks no longer than the size given to Open.
 * With a clock, Open starts a timer whose ticks reach PullToMs, which works out the frames still
 * owed and has Pull render them. Close ends the pulling and drops the callback.
 */
#include "platform/headless/headless_audio_device.h"

#include <algorithm>

namespace golvin {

HeadlessAudioDevice::HeadlessAudioDevice(Clock* clock, bool available)
    : clock_(clock), available_(available) {}

HeadlessAudioDevice::~HeadlessAudioDevice() { Close(); }

bool HeadlessAudioDevice::Open(int sampleRate, int maxFramesPerCallback, FillCallback fill) {
  Close();
  if (!available_ || sampleRate <= 0 || !fill) return false;
  sampleRate_ = sampleRate;
  maxFrames_ = std::max(1, maxFramesPerCallback);
  fill_ = std::move(fill);
  buffer_.assign(2 * static_cast<size_t>(maxFrames_), 0);
  open_ = true;
  pulled_ = 0;
  if (clock_ != nullptr) {
    openMs_ = clock_->NowMs();
    timer_ = clock_->AddPeriodicTimer(1, [this] { PullToMs(clock_->NowMs()); });
  }
  return true;
}

void HeadlessAudioDevice::Close() {
  if (!open_) return;
  if (timer_ != 0) clock_->RemovePeriodicTimer(timer_);
  timer_ = 0;
  open_ = false;
  fill_ = nullptr;
}

void HeadlessAudioDevice::Pull(int64_t frameCount) {
  if (!open_) return;
  while (frameCount > 0) {
    const int n = static_cast<int>(std::min<int64_t>(frameCount, maxFrames_));
    fill_(buffer_.data(), n);
    if (sink_) sink_(buffer_.data(), n);
    pulled_ += n;
    frameCount -= n;
  }
}

void HeadlessAudioDevice::PullToMs(int64_t ms) {
  if (!open_) return;
  // Counted from the opening time, not tick by tick, so rounding does not add up: at 44100 Hz, 1
  // ms gives 44 frames but 10 ms give 441, not 440.
  const int64_t due = (ms - openMs_) * sampleRate_ / 1000;
  if (due > pulled_) Pull(due - pulled_);
}

}  // namespace golvin
