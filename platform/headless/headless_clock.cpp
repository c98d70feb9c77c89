#include "platform/headless/headless_clock.h"

#include <algorithm>

namespace golvin {

HeadlessClock::HeadlessClock() : dateTimeBase_(EncodeDateTime(2000, 1, 1, 0, 0, 0)) {}

int HeadlessClock::AddPeriodicTimer(int periodMs, std::function<void()> callback) {
  const int period = std::max(periodMs, 1);
  const int id = nextId_++;
  timers_.push_back({id, period, now_ + period, std::move(callback)});
  return id;
}

void HeadlessClock::RemovePeriodicTimer(int id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

double HeadlessClock::LocalDateTime() { return dateTimeBase_ + static_cast<double>(now_) / 86400000.0; }

void HeadlessClock::SetLocalDateTime(double dateTime) {
  dateTimeBase_ = dateTime - static_cast<double>(now_) / 86400000.0;
}

void HeadlessClock::Advance(int64_t ms) {
  if (ms <= 0) return;
  const int64_t target = now_ + ms;
  for (;;) {
    // The earliest due timer; on a tie the one added first. Looked up afresh each time, since a
    // callback may add or remove timers.
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->dueMs <= target && (next == timers_.end() || it->dueMs < next->dueMs)) next = it;
    }
    if (next == timers_.end()) break;
    now_ = std::max(now_, next->dueMs);
    next->dueMs += next->periodMs;
    std::function<void()> callback = next->callback;  // the timer may be removed while it runs
    callback();
  }
  now_ = std::max(now_, target);
}

}  // namespace golvin
