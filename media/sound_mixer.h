#pragma once
// The player's own mixer on the audio device: voices of decoded sounds (each with volume in
// hundredths of a decibel, pan, playback frequency, looping, status and position) and streams that
// render themselves (the MIDI synthesizer, the MP3 decoder). Every call may come from another thread
// than the device's callback; one lock keeps them apart.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/audio_device.h"

namespace golvin {

// A sound decoded to signed 16-bit PCM, interleaved when stereo.
struct PcmSound {
  int channels = 1;
  int sampleRate = 22050;
  std::vector<int16_t> samples;
  int64_t Frames() const { return channels > 0 ? static_cast<int64_t>(samples.size()) / channels : 0; }
};

// A source that renders itself at the mixer's rate (called with the mixer locked).
class AudioStream {
 public:
  virtual ~AudioStream() = default;
  // Adds frameCount frames into left and right (full scale is 32768).
  virtual void Render(float* left, float* right, int frameCount) = 0;
  // The mixer is being destroyed with this stream still in it: forget the mixer.
  virtual void MixerGone() {}
};

// Gain of a volume in hundredths of a decibel; -10000 and below is silence.
float GainOfHundredthsDb(int32_t volume);
// The players' volume (0 to 100) at a fade level (0 to 100) in hundredths of a decibel: -3500 to 0,
// or -10000 (silence) when either is 0.
int32_t HundredthsDbOfVolume(int32_t volume, int32_t fadeLevel);
// The gains of the two sides for a pan in hundredths of a decibel: below 0 attenuates the right
// side, above 0 the left.
void PanGains(int32_t pan, float& left, float& right);

class SoundMixer {
 public:
  static constexpr int kMaxFrames = 1024;  // at most 1024 frames a callback: latency near 20 ms
  static constexpr int kRate = 44100;

  SoundMixer() = default;
  ~SoundMixer();
  SoundMixer(const SoundMixer&) = delete;
  SoundMixer& operator=(const SoundMixer&) = delete;

  // Starts the device pulling this mixer; false when there is no device or it cannot be opened.
  bool Open(AudioDevice* device);
  void Close();
  bool IsOpen() const { return device_ != nullptr; }
  int SampleRate() const { return rate_; }

  // Voices; id 0 is never a voice. Voices sharing one sound share its samples.
  int CreateVoice(std::shared_ptr<const PcmSound> sound);
  void DestroyVoice(int id);
  void SetVolume(int id, int32_t hundredthsDb);
  // Pan in hundredths of a decibel: below 0 attenuates the right side, above 0 the left.
  void SetPan(int id, int32_t pan);
  void SetFrequency(int id, int32_t hz);
  void Play(int id, bool loop);
  void Stop(int id);
  void SetPosition(int id, int64_t frame);
  bool IsPlaying(int id);
  int64_t Position(int id);

  void AddStream(AudioStream* stream);
  // After it returns the stream is never called again.
  void RemoveStream(AudioStream* stream);

  // The device's fill: frameCount interleaved stereo frames.
  void Mix(int16_t* out, int frameCount);

 private:
  struct Voice {
    std::shared_ptr<const PcmSound> sound;
    bool alive = false;
    bool playing = false;
    bool loop = false;
    uint64_t position = 0;  // frames in 32.32 fixed point
    uint64_t step = uint64_t{1} << 32;
    int32_t frequency = kRate;
    float gain = 1.0f;
    float panLeft = 1.0f, panRight = 1.0f;
  };
  Voice* Find(int id);
  void UpdateStep(Voice& v);
  void MixVoice(Voice& v, float* left, float* right, int frameCount);

  std::mutex mutex_;
  AudioDevice* device_ = nullptr;
  int rate_ = kRate;
  std::vector<Voice> voices_;
  std::vector<AudioStream*> streams_;
  float left_[kMaxFrames];
  float right_[kMaxFrames];
};

}  // namespace golvin
