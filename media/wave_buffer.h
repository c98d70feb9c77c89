#pragma once
// One wave file decoded to PCM in four mixer voices that share the data and play in turn, so that
// a sound can overlap itself four times. Volume, pan and tempo are kept per voice.
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "media/sound_mixer.h"
#include "platform/exceptions.h"

namespace golvin {

class WavePlayer;

class EInvalidWaveFile : public Exception {
 public:
  EInvalidWaveFile() : Exception("Invalid wave file") {}
};

// The sound output cannot be used.
class EDirectSoundError : public Exception {
 public:
  using Exception::Exception;
};

struct WaveFormat {
  uint16_t FormatTag = 1;
  uint16_t Channels = 0;
  uint32_t SamplesPerSec = 0;
  uint32_t AvgBytesPerSec = 0;
  uint16_t BlockAlign = 0;
  uint16_t BitsPerSample = 0;
};

// Reads a RIFF/WAVE file held in memory: 8- or 16-bit PCM with one or two channels, or MS-ADPCM.
// Raises EInvalidWaveFile (or EAcmError) for anything else. format is the PCM format of the result.
std::shared_ptr<PcmSound> ReadWaveData(const uint8_t* data, size_t size, WaveFormat& format);

class WaveBuffer {
 public:
  static constexpr int kCopies = 4;
  explicit WaveBuffer(WavePlayer& player);
  ~WaveBuffer();
  WaveBuffer(const WaveBuffer&) = delete;
  WaveBuffer& operator=(const WaveBuffer&) = delete;

  void LoadFromFile(const std::string& fileName);
  void Unload();
  void Play(int32_t volume, int32_t tempo, int32_t pan, bool loop);
  void Stop();
  void FadeIn(int32_t ms);
  void FadeOut(int32_t ms);
  // Index -1: all four voices.
  void SetPan(int index, int32_t pan);
  void SetVolume(int index, int32_t volume);
  void SetTempo(int index, int32_t tempo);
  bool IsPlaying();
  double PositionSeconds();
  void UpdateFade();

  const std::string& FileName() const { return FileName_; }
  int NextIndex() const { return NextIndex_; }
  bool Loaded() const { return Buffers[0] != 0; }
  // What the voice of copy i was last given, in the units of the sound output.
  int32_t OutputVolume(int i) const { return OutputVolume_[i]; }
  int32_t OutputPan(int i) const { return Pan[i] * 60 - 3000; }
  int32_t OutputFrequency(int i) const;
  bool CopyPlaying(int i);
  int32_t FadeLevelOf(int i) const { return FadeLevel[i]; }

 private:
  template <typename F>
  void ForEach(int index, F f);

  WavePlayer& Player;
  std::array<int, kCopies> Buffers{};  // mixer voices; 0 when nothing is loaded
  std::string FileName_;
  int NextIndex_ = 0;
  WaveFormat Format;
  int32_t SampleRate = 0, BytesPerSecond = 0;
  std::array<int32_t, kCopies> Pan{50, 50, 50, 50}, Volume{100, 100, 100, 100},
      Tempo{100, 100, 100, 100};
  std::array<bool, kCopies> FadingIn{}, FadingOut{};
  std::array<int32_t, kCopies> FadeTime{}, FadeLevel{100, 100, 100, 100};
  std::array<int64_t, kCopies> FadeStart{};
  std::array<int32_t, kCopies> OutputVolume_{};
};

}  // namespace golvin
