#include "media/sound_mixer.h"

#include <algorithm>
#include <cmath>

namespace golvin {

namespace {

// Rounded to the nearest sample value, halves to even, and limited to 16 bits, without a library
// call: within the limits, adding and taking away 1.5 * 2^23 leaves a float whose last place is
// 1, which the addition rounds to even as nearbyint does. Limiting before rounding gives the same
// as after it (32767.5 and -32768.5 round to the limits either way).
inline int16_t ToSample(float x) {
  constexpr float kRound = 12582912.0f;
  const float limited = std::clamp(x, -32768.0f, 32767.0f);
  return static_cast<int16_t>(static_cast<int32_t>((limited + kRound) - kRound));
}

}  // namespace

float GainOfHundredthsDb(int32_t volume) {
  if (volume <= -10000) return 0.0f;
  if (volume >= 0) return 1.0f;
  return static_cast<float>(std::pow(10.0, volume / 2000.0));
}

int32_t HundredthsDbOfVolume(int32_t volume, int32_t fadeLevel) {
  const int32_t product = volume * fadeLevel;
  return product == 0 ? -10000 : (product / 100) * 35 - 3500;
}

void PanGains(int32_t pan, float& left, float& right) {
  left = pan > 0 ? GainOfHundredthsDb(-pan) : 1.0f;
  right = pan < 0 ? GainOfHundredthsDb(pan) : 1.0f;
}

SoundMixer::~SoundMixer() {
  Close();
  // A stream may belong to something that outlives the mixer (a movie while the game's audio is
  // freed): it must not reach back into it.
  for (AudioStream* stream : streams_) stream->MixerGone();
}

bool SoundMixer::Open(AudioDevice* device) {
  Close();
  if (device == nullptr) return false;
  if (!device->Open(kRate, kMaxFrames, [this](int16_t* frames, int count) { Mix(frames, count); }))
    return false;
  std::lock_guard<std::mutex> lock(mutex_);
  rate_ = device->SampleRate() > 0 ? device->SampleRate() : kRate;
  device_ = device;
  for (Voice& v : voices_) UpdateStep(v);
  return true;
}

void SoundMixer::Close() {
  if (device_ == nullptr) return;
  device_->Close();  // no callback runs after this
  device_ = nullptr;
}

SoundMixer::Voice* SoundMixer::Find(int id) {
  if (id <= 0 || id > static_cast<int>(voices_.size())) return nullptr;
  Voice& v = voices_[id - 1];
  return v.alive ? &v : nullptr;
}

void SoundMixer::UpdateStep(Voice& v) {
  v.step = (static_cast<uint64_t>(std::max(v.frequency, 1)) << 32) / static_cast<uint64_t>(rate_);
}

int SoundMixer::CreateVoice(std::shared_ptr<const PcmSound> sound) {
  if (!sound || sound->channels < 1 || sound->channels > 2) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
  size_t slot = 0;
  while (slot < voices_.size() && voices_[slot].alive) ++slot;
  if (slot == voices_.size()) voices_.emplace_back();
  Voice& v = voices_[slot];
  v = Voice{};
  v.sound = std::move(sound);
  v.alive = true;
  v.frequency = v.sound->sampleRate;
  UpdateStep(v);
  return static_cast<int>(slot) + 1;
}

void SoundMixer::DestroyVoice(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) *v = Voice{};
}

void SoundMixer::SetVolume(int id, int32_t hundredthsDb) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) v->gain = GainOfHundredthsDb(hundredthsDb);
}

void SoundMixer::SetPan(int id, int32_t pan) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) PanGains(pan, v->panLeft, v->panRight);
}

void SoundMixer::SetFrequency(int id, int32_t hz) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) {
    v->frequency = hz;
    UpdateStep(*v);
  }
}

void SoundMixer::Play(int id, bool loop) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) {
    v->playing = v->sound->Frames() > 0;
    v->loop = loop;
  }
}

void SoundMixer::Stop(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) v->playing = false;
}

void SoundMixer::SetPosition(int id, int64_t frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (Voice* v = Find(id)) {
    frame = std::clamp<int64_t>(frame, 0, v->sound->Frames());
    v->position = static_cast<uint64_t>(frame) << 32;
  }
}

bool SoundMixer::IsPlaying(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(id);
  return v != nullptr && v->playing;
}

int64_t SoundMixer::Position(int id) {
  std::lock_guard<std::mutex> lock(mutex_);
  Voice* v = Find(id);
  return v != nullptr ? static_cast<int64_t>(v->position >> 32) : 0;
}

void SoundMixer::AddStream(AudioStream* stream) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (std::find(streams_.begin(), streams_.end(), stream) == streams_.end()) streams_.push_back(stream);
}

void SoundMixer::RemoveStream(AudioStream* stream) {
  std::lock_guard<std::mutex> lock(mutex_);
  streams_.erase(std::remove(streams_.begin(), streams_.end(), stream), streams_.end());
}

// Linear interpolation between neighbouring frames; at the step of the device rate the fraction
// stays 0 and the samples pass unchanged. Frames come in runs that cannot reach the sound's last
// frame, which need neither the end test nor the wrap of the next frame, and single frames at the
// end, which take both; the arithmetic is the same in either.
template <int Channels>
void MixFrames(const int16_t* data, uint64_t frames, bool loop, uint64_t step, float gl, float gr, uint64_t& pos,
               bool& playing, float* left, float* right, int frameCount) {
  // Output frame i from sound frame f and the next one, g, at the fraction of pos.
  auto mix = [&](int i, uint64_t f, uint64_t g) {
    const float t = static_cast<float>(pos & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
    if constexpr (Channels == 1) {
      const float a = data[f];
      const float x = a + (data[g] - a) * t;
      left[i] += x * gl;
      right[i] += x * gr;
    } else {
      const float al = data[2 * f], ar = data[2 * f + 1];
      left[i] += (al + (data[2 * g] - al) * t) * gl;
      right[i] += (ar + (data[2 * g + 1] - ar) * t) * gr;
    }
    pos += step;
  };
  const uint64_t end = frames << 32;
  // Below this, frame f and f + 1 are both inside the sound.
  const uint64_t safe = (frames - 1) << 32;
  int i = 0;
  while (i < frameCount) {
    if (pos < safe) {
      const uint64_t run = std::min<uint64_t>(static_cast<uint64_t>(frameCount - i), (safe - pos + step - 1) / step);
      for (const int last = i + static_cast<int>(run); i < last; ++i) mix(i, pos >> 32, (pos >> 32) + 1);
      continue;
    }
    if (pos >= end) {
      if (!loop) {
        playing = false;
        break;
      }
      pos %= end;
      continue;
    }
    const uint64_t f = pos >> 32;
    uint64_t g = f + 1;
    if (g >= frames) g = loop ? 0 : f;
    mix(i, f, g);
    ++i;
  }
}

void SoundMixer::MixVoice(Voice& v, float* left, float* right, int frameCount) {
  const PcmSound& s = *v.sound;
  const uint64_t frames = static_cast<uint64_t>(s.Frames());
  const float gl = v.gain * v.panLeft;
  const float gr = v.gain * v.panRight;
  uint64_t pos = v.position;
  if (s.channels == 1) {
    MixFrames<1>(s.samples.data(), frames, v.loop, v.step, gl, gr, pos, v.playing, left, right, frameCount);
  } else {
    MixFrames<2>(s.samples.data(), frames, v.loop, v.step, gl, gr, pos, v.playing, left, right, frameCount);
  }
  v.position = std::min(pos, frames << 32);
}

void SoundMixer::Mix(int16_t* out, int frameCount) {
  std::lock_guard<std::mutex> lock(mutex_);
  while (frameCount > 0) {
    const int n = std::min(frameCount, kMaxFrames);
    std::fill(left_, left_ + n, 0.0f);
    std::fill(right_, right_ + n, 0.0f);
    for (Voice& v : voices_)
      if (v.alive && v.playing) MixVoice(v, left_, right_, n);
    for (AudioStream* s : streams_) s->Render(left_, right_, n);
    for (int i = 0; i < n; ++i) {
      out[2 * i] = ToSample(left_[i]);
      out[2 * i + 1] = ToSample(right_[i]);
    }
    out += 2 * n;
    frameCount -= n;
  }
}

}  // namespace golvin
