#pragma once
// The MP3 player: decodes the file as a mixer stream, rewinds it at its end (and notes that it has
// looped), with volume, balance, tempo and fades like the other music players.
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "media/direct_show_error.h"
#include "media/sound_mixer.h"
#include "platform/clock.h"
#include "platform/exceptions.h"

namespace golvin {

class MP3Player {
 public:
  // Raises EDirectShowError when the mixer has no sound output.
  MP3Player(SoundMixer& mixer, Clock& clock);
  ~MP3Player();
  MP3Player(const MP3Player&) = delete;
  MP3Player& operator=(const MP3Player&) = delete;

  void Play(const std::string& fileName);
  void Stop();
  void FadeIn(int32_t ms);
  void FadeOut(int32_t ms);
  void SetBalance(int32_t b);
  void SetVolume(int32_t v);
  void SetTempo(int32_t t);
  void UpdateVolume();
  double PositionSeconds();

  bool Playing();
  bool Looped();
  int32_t FadeLevelNow();
  // The volume last given to the stream, in hundredths of a decibel.
  int32_t OutputVolume();

  class Stream;

 private:
  // Volume, fade level and balance onto the stream.
  void ApplyGains();

  std::recursive_mutex mutex_;
  SoundMixer& mixer_;
  Clock& clock_;
  std::unique_ptr<Stream> Graph;
  bool Playing_ = false;
  int32_t Balance = 50;
  int32_t Volume = 0;
  int32_t Tempo = 100;
  bool FadingIn = false, FadingOut = false;
  int32_t FadeTime = 0;
  int32_t FadeLevel = 0;
  int64_t FadeStart = 0;
  int Timer = 0;
  int32_t OutputVolume_ = 0;
};

}  // namespace golvin
