#pragma once
// Time and periodic timers. The real clock runs timers on a thread of their own; the headless clock
// is virtual and runs them inline as its time is advanced, so a headless run repeats exactly.
#include <cstdint>
#include <functional>

namespace golvin {

class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start.
  virtual int64_t NowMs() = 0;
  virtual void SleepMs(int64_t ms) = 0;
  // Calls callback every periodMs until removed; returns 0 when no timer can be had.
  virtual int AddPeriodicTimer(int periodMs, std::function<void()> callback) = 0;
  virtual void RemovePeriodicTimer(int id) = 0;
};

}  // namespace golvin
