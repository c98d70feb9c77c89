#include "media/movie_graph.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "media/sound_mixer.h"
#include "platform/headless/headless_audio_device.h"
#include "tests/support/test_paths.h"

namespace golvin {
namespace {

std::string Fixture(const std::string& name) {
  return (test::SourceDir() / "tests/fixtures/movie" / name).string();
}

// Virtual time: a sleep advances the clock millisecond by millisecond, running the timers due.
class StepClock : public Clock {
 public:
  int64_t NowMs() override { return now_; }
  void SleepMs(int64_t ms) override {
    sleeps_ += 1;
    for (int64_t i = 0; i < ms; ++i) {
      ++now_;
      for (auto& [id, t] : timers_) {
        if (now_ >= t.due) {
          t.due += t.period;
          t.callback();
        }
      }
    }
  }
  int AddPeriodicTimer(int periodMs, std::function<void()> callback) override {
    timers_[++lastId_] = Timer{periodMs, now_ + periodMs, std::move(callback)};
    return lastId_;
  }
  void RemovePeriodicTimer(int id) override { timers_.erase(id); }
  int64_t sleeps_ = 0;

 private:
  struct Timer {
    int period;
    int64_t due;
    std::function<void()> callback;
  };
  int64_t now_ = 5000;
  int lastId_ = 0;
  std::map<int, Timer> timers_;
};

struct Shown {
  int64_t ms;
  uint16_t pixel;
};

int Red5(uint16_t p) { return p >> 11; }
int Green6(uint16_t p) { return (p >> 5) & 63; }
int Blue5(uint16_t p) { return p & 31; }

// Runs the graph to its end as the drawing object does, in waits of up to 100 ms, and returns
// the final event.
int32_t RunToEnd(TMovieGraph& graph, int maxWaits = 1000) {
  int32_t event = TMovieGraph::EventNone;
  for (int i = 0; i < maxWaits && event == TMovieGraph::EventNone; ++i) event = graph.WaitForCompletion(100);
  return event;
}

// Each frame is handed over at the clock time its movie time says, and the wait that sees the
// end returns right after the last frame's time.
TEST(MovieGraph, FramesFallDueOnTheClock) {
  StepClock clock;
  TMovieGraph graph(clock, nullptr);
  std::vector<Shown> shown;
  graph.OnFrame = [&] { shown.push_back({clock.NowMs(), graph.Player().FramePixel(40, 30)}); };
  graph.RenderFile(Fixture("clips.mpg"));
  EXPECT_TRUE(shown.empty());
  graph.Run();
  EXPECT_EQ(RunToEnd(graph), TMovieGraph::EventComplete);
  EXPECT_EQ(clock.NowMs(), 5000 + 600);
  ASSERT_EQ(shown.size(), 15u);
  for (size_t i = 0; i < shown.size(); ++i) {
    EXPECT_EQ(shown[i].ms, 5000 + 40 * static_cast<int64_t>(i)) << "frame " << i;
    const uint16_t p = shown[i].pixel;
    if (i < 5) EXPECT_TRUE(Red5(p) >= 29 && Green6(p) <= 3 && Blue5(p) <= 2) << i;
    else if (i < 10) EXPECT_TRUE(Red5(p) <= 2 && Green6(p) >= 60 && Blue5(p) <= 2) << i;
    else EXPECT_TRUE(Red5(p) <= 2 && Green6(p) <= 3 && Blue5(p) >= 29) << i;
  }
  // A finished graph keeps answering that it is complete.
  EXPECT_EQ(graph.WaitForCompletion(100), TMovieGraph::EventComplete);
}

// A wait ends after its timeout with no event while the movie goes on; paused, the movie time
// stands still and no frame falls due; run again, it goes on where it stopped.
TEST(MovieGraph, PauseHoldsTheMovieTime) {
  StepClock clock;
  TMovieGraph graph(clock, nullptr);
  std::vector<Shown> shown;
  graph.OnFrame = [&] { shown.push_back({clock.NowMs(), 0}); };
  graph.RenderFile(Fixture("clips.avi"));  // 6 frames, 100 ms each
  graph.Run();
  EXPECT_EQ(graph.WaitForCompletion(150), TMovieGraph::EventNone);
  EXPECT_EQ(clock.NowMs(), 5150);
  ASSERT_EQ(shown.size(), 2u);
  graph.Pause();
  EXPECT_EQ(graph.WaitForCompletion(100), TMovieGraph::EventNone);
  clock.SleepMs(10000);
  EXPECT_EQ(graph.StreamTimeUs(), 150000);
  EXPECT_EQ(shown.size(), 2u);
  graph.Run();
  EXPECT_EQ(RunToEnd(graph), TMovieGraph::EventComplete);
  std::vector<int64_t> times;
  for (const Shown& s : shown) times.push_back(s.ms);
  const int64_t resumed = 5150 + 100 + 10000;
  EXPECT_EQ(times, (std::vector<int64_t>{5000, 5100, resumed + 50, resumed + 150, resumed + 250,
                                         resumed + 350}));
  EXPECT_EQ(clock.NowMs(), resumed + 450);
}

// Stopped, the graph shows nothing more and reports no completion of its own.
TEST(MovieGraph, StopEndsTheShow) {
  StepClock clock;
  TMovieGraph graph(clock, nullptr);
  int frames = 0;
  graph.OnFrame = [&] { ++frames; };
  graph.RenderFile(Fixture("clips.mpg"));
  graph.Run();
  EXPECT_EQ(graph.WaitForCompletion(50), TMovieGraph::EventNone);
  graph.Stop();
  graph.Run();  // a stopped movie does not start again
  EXPECT_EQ(graph.WaitForCompletion(1000), TMovieGraph::EventNone);
  EXPECT_EQ(frames, 2);
}

// A movie of sound alone shows nothing and lasts as long as its sound: 12 frames of 1152 samples
// at 44100 Hz, 313.5 ms.
TEST(MovieGraph, SoundOnlyMovieLastsAsLongAsItsSound) {
  StepClock clock;
  TMovieGraph graph(clock, nullptr);
  int frames = 0;
  graph.OnFrame = [&] { ++frames; };
  graph.RenderFile(Fixture("sound_only.mpg"));
  EXPECT_FALSE(graph.Player().HasVideo());
  EXPECT_TRUE(graph.Player().HasAudio());
  graph.Run();
  EXPECT_EQ(RunToEnd(graph), TMovieGraph::EventComplete);
  EXPECT_EQ(graph.Player().AudioFramesRead(), 12 * 1152);
  EXPECT_EQ(clock.NowMs(), 5000 + 314);
  EXPECT_EQ(frames, 0);
}

TEST(MovieGraph, UnplayableFileRaises) {
  StepClock clock;
  TMovieGraph graph(clock, nullptr);
  EXPECT_THROW(graph.RenderFile(Fixture("garbage.mpg")), EDirectShowError);
  EXPECT_EQ(graph.WaitForCompletion(100), TMovieGraph::EventNone);
}

// The movie's sound reaches the mixer while it runs, at the movie's pace: the tone starts with
// the first frame, stops while paused and ends with the movie.
TEST(MovieGraph, SoundPlaysThroughTheMixer) {
  StepClock clock;
  HeadlessAudioDevice device(&clock);
  std::vector<int16_t> heard;
  device.SetSink([&](const int16_t* frames, int count) { heard.insert(heard.end(), frames, frames + count * 2); });
  SoundMixer mixer;
  ASSERT_TRUE(mixer.Open(&device));
  const int64_t openMs = clock.NowMs();
  {
    TMovieGraph graph(clock, &mixer);
    graph.RenderFile(Fixture("clips.avi"));  // a 1000 Hz tone for 600 ms
    clock.SleepMs(100);                      // rendered, not running: silence
    graph.Run();
    EXPECT_EQ(graph.WaitForCompletion(300), TMovieGraph::EventNone);
    graph.Pause();
    clock.SleepMs(200);
    graph.Run();
    EXPECT_EQ(RunToEnd(graph), TMovieGraph::EventComplete);
  }
  clock.SleepMs(300);  // after the graph is gone the mixer is quiet
  const int rate = mixer.SampleRate();
  auto loudAt = [&](int64_t fromMs, int64_t toMs) {
    int peak = 0;
    for (int64_t f = (fromMs - openMs) * rate / 1000; f < (toMs - openMs) * rate / 1000; ++f) {
      if (f * 2 + 1 < static_cast<int64_t>(heard.size())) peak = std::max(peak, std::abs(static_cast<int>(heard[f * 2])));
    }
    return peak;
  };
  const int64_t run = openMs + 100;
  EXPECT_EQ(loudAt(openMs, run - 2), 0) << "before Run";
  EXPECT_GT(loudAt(run + 2, run + 298), 3800) << "first part";
  EXPECT_EQ(loudAt(run + 302, run + 498), 0) << "paused";
  EXPECT_GT(loudAt(run + 502, run + 798), 3800) << "second part";
  EXPECT_EQ(loudAt(run + 806, clock.NowMs()), 0) << "after the end";
}

// The sound output may go before the movie does (the window closed while it plays frees the
// game's audio): the movie then runs on silently to its end, and lets go of nothing twice.
TEST(MovieGraph, OutlivesItsMixer) {
  StepClock clock;
  HeadlessAudioDevice device(&clock);
  auto mixer = std::make_unique<SoundMixer>();
  ASSERT_TRUE(mixer->Open(&device));
  int frames = 0;
  {
    TMovieGraph graph(clock, mixer.get());
    graph.OnFrame = [&] { ++frames; };
    graph.RenderFile(Fixture("clips.avi"));
    graph.Run();
    EXPECT_EQ(graph.WaitForCompletion(200), TMovieGraph::EventNone);
    mixer.reset();
    EXPECT_EQ(RunToEnd(graph), TMovieGraph::EventComplete);
    graph.Stop();
  }
  EXPECT_EQ(frames, 6);
}

}  // namespace
}  // namespace golvin
