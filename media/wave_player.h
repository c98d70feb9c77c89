#pragma once
// The wave player: one buffer object for wave music and a list of sound-effect channels on the
// mixer; fades advance on a 50 ms timer.
#include <memory>
#include <mutex>
#include <vector>

#include "media/sound_mixer.h"
#include "media/wave_buffer.h"
#include "platform/clock.h"

namespace golvin {

class WavePlayer {
 public:
  // Raises EDirectSoundError when the mixer has no sound output.
  WavePlayer(SoundMixer& mixer, Clock& clock);
  ~WavePlayer();
  WavePlayer(const WavePlayer&) = delete;
  WavePlayer& operator=(const WavePlayer&) = delete;

  WaveBuffer& Music() { return *Music_; }
  WaveBuffer& GetChannel(int index) { return *Channels.at(static_cast<size_t>(index)); }
  int ChannelCount() const { return static_cast<int>(Channels.size()); }
  void SetChannelCount(int n);
  void TimerTick();

  SoundMixer& Mixer() { return mixer_; }
  Clock& GetClock() { return clock_; }
  // Held by the fade timer and by every operation of the buffers.
  std::recursive_mutex& Mutex() { return mutex_; }

 private:
  std::recursive_mutex mutex_;
  SoundMixer& mixer_;
  Clock& clock_;
  std::unique_ptr<WaveBuffer> Music_;
  std::vector<std::unique_ptr<WaveBuffer>> Channels;
  int Timer = 0;
};

}  // namespace golvin
