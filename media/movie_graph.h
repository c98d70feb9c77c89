#pragma once
// The drawing object's movie graph: renders one movie file, runs, pauses and stops it on the
// platform clock, reports completion, and plays its sound through the mixer. Its time is the
// clock's, so a headless run on the virtual clock shows every frame at its exact time.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "media/movie_player.h"
#include "platform/clock.h"

namespace golvin {

class SoundMixer;
class MovieSound;

class TMovieGraph {
 public:
  // Event codes of WaitForCompletion: none (the wait timed out), the movie is complete, the user
  // aborted it, damaged data aborted it.
  static constexpr int32_t EventNone = 0;
  static constexpr int32_t EventComplete = 1;
  static constexpr int32_t EventUserAbort = 2;
  static constexpr int32_t EventErrorAbort = 3;
  // Sound decoded ahead of the clock, so the device never runs dry.
  static constexpr int64_t SoundLeadMs = 250;

  // mixer may be null or closed: the movie then plays without sound.
  TMovieGraph(Clock& clock, SoundMixer* mixer);
  ~TMovieGraph();
  TMovieGraph(const TMovieGraph&) = delete;
  TMovieGraph& operator=(const TMovieGraph&) = delete;

  // Opens the file and shows nothing yet; raises EDirectShowError when it cannot be played.
  void RenderFile(const std::string& fileName);
  void Run();
  void Pause();
  // Stops and rewinds nothing: a stopped graph is done with its movie.
  void Stop();
  bool Running() const { return running_; }

  // Waits up to timeoutMs of the clock, handing each frame that falls due to OnFrame, and
  // returns the event that ended the wait (EventNone on timeout).
  int32_t WaitForCompletion(int32_t timeoutMs);

  // Movie time: the clock's time spent running since Run.
  int64_t StreamTimeUs() const;
  const TMoviePlayer& Player() const { return player_; }

  // Called when the shown frame changed; the drawing object presents it.
  std::function<void()> OnFrame;

 private:
  void FeedSound(int64_t timeUs);

  Clock& clock_;
  SoundMixer* mixer_;  // null once the mixer is gone
  int32_t soundRate_ = 0;
  TMoviePlayer player_;
  std::unique_ptr<MovieSound> sound_;
  bool rendered_ = false;
  bool running_ = false;
  bool stopped_ = false;
  int64_t runStartMs_ = 0;
  int64_t runMs_ = 0;  // running time before the last Run
};

}  // namespace golvin
