/*
 * Gives the time since construction, or in driven mode a time that moves with Advance, which then
 * calls the registered watchers.
 */
#include "sim/sim_clock.h"

namespace sim {

SimClock::SimClock(Source source) : source_(source), start_(std::chrono::steady_clock::now()) {}

double SimClock::Now() const {
  if (source_ == Source::Driven) {
    return driven_.load();
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SimClock::Advance(double seconds) {
  if (source_ != Source::Driven || seconds <= 0) {
    return;
  }
  // Stored before the watchers run, so a thread they wake reads the new time.
  driven_.store(driven_.load() + seconds);
  std::lock_guard lock(watchersMutex_);
  // The mutex is held during these calls, so a watcher must not call Watch, Unwatch or Advance.
  for (const auto& [key, wake] : watchers_) {
    wake();
  }
}

int SimClock::Watch(std::function<void()> wake) {
  std::lock_guard lock(watchersMutex_);
  watchers_.emplace(++nextKey_, std::move(wake));
  return nextKey_;
}

void SimClock::Unwatch(int key) {
  std::lock_guard lock(watchersMutex_);
  watchers_.erase(key);
}

}  // namespace sim
