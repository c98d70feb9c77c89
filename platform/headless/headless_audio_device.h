#pragma once
// The audio device of headless runs: nothing is heard; the mixer is pulled as virtual time
// advances (a 1 ms timer of the given clock renders every frame due by the clock's time), so music
// positions, loops and fades follow the virtual clock exactly. Rendered frames may go to a sink.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/audio_device.h"
#include "platform/clock.h"

namespace golvin {

class HeadlessAudioDevice : public AudioDevice {
 public:
  using Sink = std::function<void(const int16_t* frames, int frameCount)>;
  // Without a clock, frames are pulled only by Pull and PullToMs. available false: Open fails, as
  // on a machine without sound.
  explicit HeadlessAudioDevice(Clock* clock = nullptr, bool available = true);
  ~HeadlessAudioDevice() override;

  bool Open(int sampleRate, int maxFramesPerCallback, FillCallback fill) override;
  void Close() override;
  int SampleRate() const override { return sampleRate_; }
  void Lock() override {}
  void Unlock() override {}

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  // Renders frameCount frames now.
  void Pull(int64_t frameCount);
  // Renders every frame due by ms of the clock, counted from Open.
  void PullToMs(int64_t ms);

 private:
  Clock* clock_;
  bool available_;
  bool open_ = false;
  int sampleRate_ = 44100;
  int maxFrames_ = 1024;
  FillCallback fill_;
  // Kept from Open on: the clock pulls every millisecond.
  std::vector<int16_t> buffer_;
  Sink sink_;
  int timer_ = 0;
  int64_t openMs_ = 0;
  int64_t pulled_ = 0;
};

}  // namespace golvin
