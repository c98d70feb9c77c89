/*
 * Opens an SDL output device and passes each request of its audio thread on to the fill callback
 * given to Open. That callback must outlast the open device, so it is stored before opening and
 * dropped after closing. The audio subsystem is shut down only if this object started it.
 */
#include "platform/sdl/sdl_audio_device.h"

#include <cstdio>

namespace golvin {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(int sampleRate, int maxFramesPerCallback, FillCallback fill) {
  Close();
  if (!fill) return false;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      std::fprintf(stderr, "audio: %s\n", SDL_GetError());
      return false;
    }
    initedSubsystem_ = true;
  }
  // The largest power of two that fits the limit: SDL wants one.
  int samples = 1;
  while (samples * 2 <= maxFramesPerCallback && samples < 4096) samples *= 2;
  fill_ = std::move(fill);
  SDL_AudioSpec want{};
  SDL_AudioSpec have{};
  want.freq = sampleRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = static_cast<Uint16>(samples);
  want.callback = &SdlAudioDevice::Callback;
  want.userdata = this;
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
  if (device_ == 0) {
    std::fprintf(stderr, "audio: %s\n", SDL_GetError());
    fill_ = nullptr;
    if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedSubsystem_ = false;
    return false;
  }
  // SDL may choose another rate than the one asked for, so SampleRate() is the one to mix at.
  sampleRate_ = have.freq;
  // The device opens paused, and the callback does not run before this call.
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SdlAudioDevice::Close() {
  if (device_ != 0) SDL_CloseAudioDevice(device_);  // waits for a running callback
  device_ = 0;
  fill_ = nullptr;
  if (initedSubsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  initedSubsystem_ = false;
}

void SdlAudioDevice::Lock() {
  if (device_ != 0) SDL_LockAudioDevice(device_);
}

void SdlAudioDevice::Unlock() {
  if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int length) {
  auto* device = static_cast<SdlAudioDevice*>(self);
  // A stereo frame of 16-bit samples takes 4 bytes: 4096 bytes are 1024 frames.
  device->fill_(reinterpret_cast<int16_t*>(stream), length / 4);
}

}  // namespace golvin
