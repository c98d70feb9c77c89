#pragma once
// Virtual time: it stands still until it is advanced, and every sleep advances it by exactly the
// time slept. Periodic timers fire inline, in order of their due times, as time passes them, so a
// headless run repeats exactly.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/clock.h"

namespace golvin {

class HeadlessClock : public Clock {
 public:
  HeadlessClock();
  int64_t NowMs() override { return now_; }
  void SleepMs(int64_t ms) override { Advance(ms); }
  int AddPeriodicTimer(int periodMs, std::function<void()> callback) override;
  void RemovePeriodicTimer(int id) override;
  // The start date set by SetLocalDateTime plus the virtual time passed since.
  double LocalDateTime() override;
  void SetLocalDateTime(double dateTime);

  // Moves time on by ms (nothing for ms <= 0), firing the timers that fall due.
  void Advance(int64_t ms);
  // Test hook: time jumps as if the program had been held up for ms (a slow frame, a dragged
  // window).
  void Stall(int64_t ms) { Advance(ms); }
  int TimerCount() const { return static_cast<int>(timers_.size()); }

 private:
  struct Timer {
    int id;
    int periodMs;
    int64_t dueMs;
    std::function<void()> callback;
  };
  int64_t now_ = 0;
  double dateTimeBase_;
  int nextId_ = 1;
  std::vector<Timer> timers_;
};

}  // namespace golvin
