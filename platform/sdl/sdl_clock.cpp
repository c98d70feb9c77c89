/*
 * Runs periodic callbacks on one thread, started with the first timer, that sleeps until the
 * earliest due time. The mutex guards the timer list, the running id and the stop flag. Callbacks
 * run with it released, so they may add or remove timers themselves.
 */
#include "platform/sdl/sdl_clock.h"

#include <algorithm>

namespace golvin {

SdlClock::SdlClock() : start_(std::chrono::steady_clock::now()) {}

SdlClock::~SdlClock() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

int64_t SdlClock::NowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
      .count();
}

void SdlClock::SleepMs(int64_t ms) {
  if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int SdlClock::AddPeriodicTimer(int periodMs, std::function<void()> callback) {
  std::lock_guard lock(mutex_);
  const int period = std::max(periodMs, 1);
  const int id = nextId_++;
  timers_.push_back({id, period, NowMs() + period, std::move(callback)});
  if (!thread_.joinable()) thread_ = std::thread([this] { TimerThread(); });
  changed_.notify_all();
  return id;
}

void SdlClock::RemovePeriodicTimer(int id) {
  std::unique_lock lock(mutex_);
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
  // On the timer thread, the wait below would be for its own callback and never end.
  if (std::this_thread::get_id() == thread_.get_id()) return;
  changed_.wait(lock, [&] { return runningId_ != id; });
}

void SdlClock::TimerThread() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    auto next = std::min_element(timers_.begin(), timers_.end(),
                                 [](const Timer& a, const Timer& b) { return a.dueMs < b.dueMs; });
    if (next == timers_.end()) {
      changed_.wait(lock);
      continue;
    }
    const int64_t now = NowMs();
    if (now < next->dueMs) {
      changed_.wait_for(lock, std::chrono::milliseconds(next->dueMs - now));
      continue;
    }
    // A timer that fell far behind (the machine slept) picks up from now instead of firing a
    // burst.
    next->dueMs += next->periodMs;
    // With period 100 and due time 1000, a run at 1030 is next due at 1100, but one at 1500 is
    // next due at 1600.
    if (next->dueMs < now) next->dueMs = now + next->periodMs;
    runningId_ = next->id;
    // This is a copy because the entry may move or be erased once the lock is released.
    std::function<void()> callback = next->callback;
    lock.unlock();
    callback();
    lock.lock();
    runningId_ = 0;
    changed_.notify_all();
  }
}

}  // namespace golvin
