#pragma once
// The real clock: a steady millisecond count, real sleeps, and periodic timers that run on one
// timer thread of their own.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/clock.h"

namespace golvin {

class SdlClock : public Clock {
 public:
  SdlClock();
  ~SdlClock() override;
  int64_t NowMs() override;
  void SleepMs(int64_t ms) override;
  int AddPeriodicTimer(int periodMs, std::function<void()> callback) override;
  // Returns once the callback can no longer run (unless called from the callback itself).
  void RemovePeriodicTimer(int id) override;

 private:
  struct Timer {
    int id;
    int periodMs;
    int64_t dueMs;
    std::function<void()> callback;
  };
  void TimerThread();

  const std::chrono::steady_clock::time_point start_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<Timer> timers_;
  int nextId_ = 1;
  int runningId_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace golvin
