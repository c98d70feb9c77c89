/*
 * Plays an MP3 file through the mixer with volume, balance, tempo and timed fades. Play builds a
 * Stream that has already decoded its first frame, then hands it to the mixer, which pulls sound
 * through Render. The setters work out gains and speed under mutex_ and pass them to Render
 * through atomics. A 50 ms timer drives the fades by calling UpdateVolume. The mutex is recursive
 * because public methods holding it call others that lock it again.
 */
#include "media/mp3_player.h"

#include <mpg123.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <vector>

#include "media/mul_div.h"
#include "platform/regular_file.h"

namespace golvin {

namespace {

void InitDecoder() {
  static std::once_flag once;
  std::call_once(once, [] { mpg123_init(); });
}

EDirectShowError RenderError() {
  return EDirectShowError("DirectShow Error\r(VFW_E_UNSUPPORTED_STREAM)", movie_error::UnsupportedStream);
}

}  // namespace

// One decoded file feeding the mixer. Settings change from the main thread through atomics; the
// decoder itself runs only inside Render (with the mixer locked) once the stream is added.
class MP3Player::Stream : public AudioStream {
 public:
  Stream(const std::string& fileName, int outputRate) : outputRate_(outputRate) {
    InitDecoder();
    int error = MPG123_OK;
    handle_ = mpg123_new(nullptr, &error);
    if (handle_ == nullptr) throw RenderError();
    mpg123_param(handle_, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Decode at the file's own rate to 16 bits; the stream resamples.
    mpg123_format_none(handle_);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    // Every rate is admitted again, but only as 16-bit samples, because NextFrame reads the buffer
    // as int16_t.
    for (size_t i = 0; i < rateCount; ++i)
      mpg123_format(handle_, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    long rate = 0;
    int channels = 0, encoding = 0;
    // The decoder reads through a descriptor of ours, so that only a regular file is opened.
    fd_ = OpenRegularFile(fileName).Descriptor;
    if (fd_ < 0 || mpg123_open_fd(handle_, fd_) != MPG123_OK ||
        mpg123_getformat(handle_, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        (channels != 1 && channels != 2)) {
      // The destructor does not run when the constructor throws, so the handle and descriptor are
      // released by hand.
      Release();
      throw RenderError();
    }
    rate_ = static_cast<int>(rate);
    channels_ = channels;
    buffer_.resize(4608);
    // A file that yields no sound at all cannot be played.
    if (!NextFrame(false)) {
      Release();
      throw RenderError();
    }
    // NextFrame has moved the initial zeros into prev. Copying the first frame over them makes
    // playback start on that frame instead of ramping up from silence.
    prevL_ = curL_;
    prevR_ = curR_;
    SetRate(1.0);
  }
  ~Stream() override { Release(); }

  // Source frames to advance per output frame: a 44100 Hz file on a 48000 Hz output gives 0.91875
  // at rate 1.0 and 1.8375 at 2.0. Pitch therefore shifts with tempo.
  void SetRate(double rate) { step_ = rate * rate_ / outputRate_; }
  void SetGains(float left, float right) {
    gainLeft_ = left;
    gainRight_ = right;
  }
  bool Looped() const { return looped_; }
  double PositionSeconds() const { return static_cast<double>(consumed_.load()) / rate_; }

  // Adds to the buffers instead of overwriting them. Each output sample lies on the line from prev
  // to cur at frac_. A step above 1 makes the inner loop consume several source frames. If no
  // frame can be had, the rest of the block is left as it was.
  void Render(float* left, float* right, int frameCount) override {
    const float gl = gainLeft_, gr = gainRight_;
    const double step = step_;
    for (int i = 0; i < frameCount; ++i) {
      while (frac_ >= 1.0) {
        if (!NextFrame(true)) return;
        frac_ -= 1.0;
      }
      const auto t = static_cast<float>(frac_);
      left[i] += (prevL_ + (curL_ - prevL_) * t) * gl;
      right[i] += (prevR_ + (curR_ - prevR_) * t) * gr;
      frac_ += step;
    }
  }

 private:
  void Release() {
    mpg123_delete(handle_);  // closes nothing opened with mpg123_open_fd
    if (fd_ >= 0) ::close(fd_);
  }
  // Moves to the next frame of the file; at its end, rewinds when loop is set.
  bool NextFrame(bool loop) {
    if (at_ >= available_) {
      bool rewound = false;
      for (;;) {
        size_t done = 0;
        const int result = mpg123_read(handle_, reinterpret_cast<unsigned char*>(buffer_.data()),
                                       buffer_.size() * sizeof(int16_t), &done);
        available_ = done / sizeof(int16_t) / channels_;
        at_ = 0;
        if (available_ > 0) break;
        if (result == MPG123_NEW_FORMAT) continue;
        // One rewind per call: a file that still gives nothing after it returns false here instead
        // of spinning forever.
        if (!loop || rewound || mpg123_seek(handle_, 0, SEEK_SET) < 0) return false;
        rewound = true;
        looped_ = true;
        // The count restarts with the file, so PositionSeconds is the place within the current
        // pass, in file time whatever the tempo.
        consumed_ = 0;
      }
    }
    prevL_ = curL_;
    prevR_ = curR_;
    const int16_t* f = buffer_.data() + at_ * channels_;
    curL_ = f[0];
    curR_ = channels_ == 2 ? f[1] : f[0];
    ++at_;
    ++consumed_;
    return true;
  }

  mpg123_handle* handle_ = nullptr;
  int fd_ = -1;
  int outputRate_;
  int rate_ = 44100;
  int channels_ = 2;
  std::vector<int16_t> buffer_;
  size_t available_ = 0, at_ = 0;
  float prevL_ = 0, prevR_ = 0, curL_ = 0, curR_ = 0;
  double frac_ = 0.0;
  std::atomic<double> step_{1.0};
  std::atomic<float> gainLeft_{1.0f}, gainRight_{1.0f};
  std::atomic<bool> looped_{false};
  std::atomic<int64_t> consumed_{0};
};

MP3Player::MP3Player(SoundMixer& mixer, Clock& clock) : mixer_(mixer), clock_(clock) {
  if (!mixer.IsOpen())
    throw EDirectShowError("DirectShow Error\r(VFW_E_NO_AUDIO_HARDWARE)", movie_error::NoAudioHardware);
  Timer = clock_.AddPeriodicTimer(50, [this] { UpdateVolume(); });
}

MP3Player::~MP3Player() {
  // The timer goes first because its callback uses this object.
  if (Timer != 0) clock_.RemovePeriodicTimer(Timer);
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Stop();
}

void MP3Player::Play(const std::string& fileName) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // The old stream ends before the new file is opened, so if opening throws, nothing is left
  // playing.
  Stop();
  Graph = std::make_unique<Stream>(fileName, mixer_.SampleRate());
  mixer_.AddStream(Graph.get());
  Playing_ = true;
}

void MP3Player::Stop() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (Graph) {
    // The mixer was given a plain pointer, so it must let go of the stream before the stream is
    // destroyed.
    mixer_.RemoveStream(Graph.get());
    Graph.reset();
  }
  Playing_ = false;
}

void MP3Player::FadeIn(int32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (FadingIn) return;
  FadingIn = true;
  FadingOut = false;
  FadeTime = ms;
  FadeLevel = 0;
  FadeStart = clock_.NowMs();
  // Clearing the flag before UpdateVolume also keeps a zero FadeTime from being used as a divisor.
  if (ms <= 0) {  // a negative time from a script ends the fade at once too
    FadingIn = false;
    FadeLevel = 100;
  }
  UpdateVolume();
}

// Starts from full level even if a fade-in was only partly done. Reaching level 0 does not stop
// the stream, which goes on being rendered.
void MP3Player::FadeOut(int32_t ms) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (FadingOut) return;
  FadingIn = false;
  FadingOut = true;
  FadeTime = ms;
  FadeLevel = 100;
  FadeStart = clock_.NowMs();
  if (ms <= 0) {  // a negative time from a script ends the fade at once too
    FadingOut = false;
    FadeLevel = 0;
  }
  UpdateVolume();
}

void MP3Player::SetBalance(int32_t b) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Balance = std::clamp(b, 0, 100);
  if (Graph) ApplyGains();
}

void MP3Player::SetVolume(int32_t v) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  Volume = std::clamp(v, 0, 100);
  UpdateVolume();
}

void MP3Player::SetTempo(int32_t t) {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  // A percentage: 100 is normal speed, and the limits allow 0.01 to 100 times that.
  Tempo = std::clamp(t, 1, 10000);
  if (Graph) Graph->SetRate(Tempo / 100.0);
}

// The level comes from the time elapsed, not from counting ticks, so late ticks do not stretch a
// fade. With FadeTime 2000, after 500 ms a fade-in stands at 25 and a fade-out at 75.
void MP3Player::UpdateVolume() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  if (FadingIn) {
    FadeLevel = MulDiv(clock_.NowMs() - FadeStart, 100, FadeTime);
    if (FadeLevel > 99) {
      FadeLevel = 100;
      FadingIn = false;
    }
  } else if (FadingOut) {
    FadeLevel = 100 - MulDiv(clock_.NowMs() - FadeStart, 100, FadeTime);
    if (FadeLevel <= 0) {
      FadeLevel = 0;
      FadingOut = false;
    }
  }
  if (Graph) ApplyGains();
}

// Callers hold mutex_ and have checked Graph. OutputVolume_ changes only here, so it keeps its
// last value while no stream is loaded.
void MP3Player::ApplyGains() {
  OutputVolume_ = HundredthsDbOfVolume(Volume, FadeLevel);
  const float gain = GainOfHundredthsDb(OutputVolume_);
  float left, right;
  // Maps balance 0..100 to -3000..3000, with 50 giving 0, the middle.
  PanGains(Balance * 60 - 3000, left, right);
  Graph->SetGains(gain * left, gain * right);
}

double MP3Player::PositionSeconds() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return Graph ? Graph->PositionSeconds() : 0.0;
}

// Follows Play and Stop only, since the stream loops at the end of its file.
bool MP3Player::Playing() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return Playing_;
}

bool MP3Player::Looped() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return Graph && Graph->Looped();
}

int32_t MP3Player::FadeLevelNow() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return FadeLevel;
}

int32_t MP3Player::OutputVolume() {
  std::lock_guard<std::recursive_mutex> lock(mutex_);
  return OutputVolume_;
}

}  // namespace golvin
