#pragma once
// The sound output: a stream of interleaved signed 16-bit stereo frames that the player's own mixer
// fills. The real device pulls on an audio thread; the headless device pulls as virtual time
// advances.
#include <cstdint>
#include <functional>

namespace golvin {

class AudioDevice {
 public:
  using FillCallback = std::function<void(int16_t* frames, int frameCount)>;
  virtual ~AudioDevice() = default;
  // Opens the device; false when there is none. The callback may run on another thread.
  virtual bool Open(int sampleRate, int maxFramesPerCallback, FillCallback fill) = 0;
  virtual void Close() = 0;
  virtual int SampleRate() const = 0;
  // Held around changes the callback must not see half-made.
  virtual void Lock() = 0;
  virtual void Unlock() = 0;
};

}  // namespace golvin
