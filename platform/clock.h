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
  // The local date and time as days since 1899-12-30, the fraction the time of day (what save
  // files store). The real clock reads the system's; the headless clock's can be set.
  virtual double LocalDateTime();
};

// The system's local date and time in the form of Clock::LocalDateTime.
double SystemLocalDateTime();
// A civil date and time (month 1-12, day 1-31) in that form.
double EncodeDateTime(int year, int month, int day, int hour, int minute, int second, int ms = 0);

}  // namespace golvin
