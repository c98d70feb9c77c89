#pragma once
// The sound output on SDL: signed 16-bit stereo, pulled by SDL's audio thread.
#include <SDL.h>

#include "platform/audio_device.h"

namespace golvin {

class SdlAudioDevice : public AudioDevice {
 public:
  SdlAudioDevice() = default;
  ~SdlAudioDevice() override;

  bool Open(int sampleRate, int maxFramesPerCallback, FillCallback fill) override;
  void Close() override;
  int SampleRate() const override { return sampleRate_; }
  void Lock() override;
  void Unlock() override;

 private:
  static void Callback(void* self, Uint8* stream, int length);

  SDL_AudioDeviceID device_ = 0;
  bool initedSubsystem_ = false;
  int sampleRate_ = 44100;
  FillCallback fill_;
};

}  // namespace golvin
