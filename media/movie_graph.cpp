/*
 * Plays one movie in step with the clock. After RenderFile and Run the caller keeps calling
 * WaitForCompletion, which moves the picture on, hands out changed frames and queues sound 250 ms
 * ahead. Movie time is the clock time between Run and Pause; the sound queue only follows it.
 * MovieSound passes the samples on under its own mutex, since the mixer may take them while more
 * are added.
 */
#include "media/movie_graph.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "media/sound_mixer.h"

namespace golvin {

// The movie's sound as a mixer stream: the main thread queues decoded stereo frames, the mixer
// takes them as it renders. Paused, it renders nothing and keeps what is queued.
class MovieSound : public AudioStream {
 public:
  // When fewer frames are queued than asked for, the rest of the buffers is left as it was.
  void Render(float* left, float* right, int frameCount) override {
    std::lock_guard<std::mutex> lock(mutex_);
    if (paused_) return;
    const size_t available = (queue_.size() - head_) / 2;
    const size_t n = std::min(available, static_cast<size_t>(std::max(frameCount, 0)));
    const int16_t* s = queue_.data() + head_;
    for (size_t i = 0; i < n; ++i) {
      left[i] += s[i * 2];
      right[i] += s[i * 2 + 1];
    }
    head_ += n * 2;
  }

  void Push(const int16_t* stereo, int frameCount) {
    std::lock_guard<std::mutex> lock(mutex_);
    // Waiting until half of the queue has been played saves moving the rest on each call.
    if (head_ > 0 && head_ * 2 >= queue_.size()) {  // drop what was played before growing
      queue_.erase(queue_.begin(), queue_.begin() + static_cast<std::ptrdiff_t>(head_));
      head_ = 0;
    }
    queue_.insert(queue_.end(), stereo, stereo + static_cast<size_t>(frameCount) * 2);
  }

  void SetPaused(bool paused) {
    std::lock_guard<std::mutex> lock(mutex_);
    paused_ = paused;
  }

  void Clear() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    head_ = 0;
  }

  void MixerGone() override {
    if (OnMixerGone) OnMixerGone();
  }
  std::function<void()> OnMixerGone;

 private:
  std::mutex mutex_;
  std::vector<int16_t> queue_;
  size_t head_ = 0;
  bool paused_ = true;
};

TMovieGraph::TMovieGraph(Clock& clock, SoundMixer* mixer) : clock_(clock), mixer_(mixer) {}

TMovieGraph::~TMovieGraph() {
  // The mixer was given a bare pointer, so the stream must leave it before sound_ is destroyed.
  if (sound_ && mixer_) mixer_->RemoveStream(sound_.get());
}

void TMovieGraph::RenderFile(const std::string& fileName) {
  const bool withSound = mixer_ && mixer_->IsOpen();
  soundRate_ = withSound ? mixer_->SampleRate() : SoundMixer::kRate;
  player_.Open(fileName, soundRate_);
  rendered_ = true;
  if (withSound && player_.HasAudio() && !sound_) {
    sound_ = std::make_unique<MovieSound>();
    sound_->OnMixerGone = [this] { mixer_ = nullptr; };  // the movie runs on without sound
    mixer_->AddStream(sound_.get());
  }
}

void TMovieGraph::Run() {
  if (!rendered_ || stopped_ || running_) return;
  running_ = true;
  runStartMs_ = clock_.NowMs();
  if (sound_) sound_->SetPaused(false);
}

void TMovieGraph::Pause() {
  if (!running_) return;
  runMs_ += clock_.NowMs() - runStartMs_;
  running_ = false;
  if (sound_) sound_->SetPaused(true);
}

void TMovieGraph::Stop() {
  // Pausing first adds the current run to runMs_, so StreamTimeUs keeps the time reached.
  Pause();
  stopped_ = true;
  if (sound_) sound_->Clear();
}

int64_t TMovieGraph::StreamTimeUs() const {
  int64_t ms = runMs_;
  if (running_) ms += clock_.NowMs() - runStartMs_;
  return ms * 1000;
}

void TMovieGraph::FeedSound(int64_t timeUs) {
  if (!player_.HasAudio()) return;
  // At 1 second and a rate of 44100 the target is 1250 * 44100 / 1000 = 55125 frames. They are
  // read even without a mixer stream, and then dropped.
  const int64_t target = (timeUs / 1000 + SoundLeadMs) * soundRate_ / 1000;
  int16_t chunk[1024 * 2];
  while (player_.AudioFramesRead() < target) {
    const int32_t want = static_cast<int32_t>(std::min<int64_t>(1024, target - player_.AudioFramesRead()));
    const int32_t n = player_.ReadAudio(chunk, want);
    if (n > 0 && sound_) sound_->Push(chunk, n);
    if (n < want) break;
  }
}

int32_t TMovieGraph::WaitForCompletion(int32_t timeoutMs) {
  if (!rendered_) return EventNone;
  const int64_t deadline = clock_.NowMs() + std::max(timeoutMs, 0);
  for (;;) {
    if (running_) {
      const int64_t t = StreamTimeUs();
      if (player_.AdvanceVideo(t) && OnFrame) OnFrame();
      FeedSound(t);
      if (player_.Finished(t)) return player_.Failed() ? EventErrorAbort : EventComplete;
    }
    const int64_t now = clock_.NowMs();
    // Tested after the work, so a timeout of 0 still makes one pass.
    if (now >= deadline) return EventNone;
    int64_t wake = deadline;
    if (running_) {
      const int64_t next = std::min(player_.NextVideoTimeUs(), player_.EndTimeUs());
      if (next != INT64_MAX) {
        const int64_t untilUs = std::max<int64_t>(next - StreamTimeUs(), 0);
        // Rounded up to whole milliseconds, so that the frame is due on waking: 1500 microseconds
        // become 2 ms.
        wake = std::min(wake, now + (untilUs + 999) / 1000);
      }
    }
    clock_.SleepMs(std::max<int64_t>(wake - now, 1));
  }
}

}  // namespace golvin
