/*
 * Owns the music buffer and the effect channels, and drives their fades from a periodic clock
 * callback. The callback and the buffers share one mutex.
 */
#include "media/wave_player.h"

namespace golvin {

WavePlayer::WavePlayer(SoundMixer& mixer, Clock& clock) : mixer_(mixer), clock_(clock) {
  if (!mixer.IsOpen()) throw EDirectSoundError("Unable to use DirectSound");
  Music_ = std::make_unique<WaveBuffer>(*this);
  // The timer starts last because a tick dereferences Music_.
  Timer = clock_.AddPeriodicTimer(50, [this] { TimerTick(); });
}

WavePlayer::~WavePlayer() {
  if (Timer != 0) clock_.RemovePeriodicTimer(Timer);  // unlocked: it may wait for a running tick
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Music_.reset();
  Channels.clear();
}

void WavePlayer::SetChannelCount(int n) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (n < 0) n = 0;
  while (static_cast<int>(Channels.size()) < n) Channels.push_back(std::make_unique<WaveBuffer>(*this));
  // Shrinking destroys the surplus buffers, so references to them from GetChannel become invalid;
  // the remaining ones stay put.
  Channels.resize(static_cast<size_t>(n));
}

void WavePlayer::TimerTick() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Music_->UpdateFade();
  for (auto& channel : Channels) channel->UpdateFade();
}

}  // namespace golvin
