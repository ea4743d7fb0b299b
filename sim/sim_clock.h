#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <mutex>

namespace sim {

// The stand-ins' time, in seconds since start. Real: a steady clock. Driven: stands still until
// Advance, so scripted runs (--dt) and tests decide when an SDK delay has passed.
class SimClock {
 public:
  enum class Source { Real, Driven };
  explicit SimClock(Source source);

  Source GetSource() const { return source_; }
  double Now() const;
  // Driven only (ignored for a real clock); wakes every waiting thread.
  void Advance(double seconds);

  // Called after every Advance, from the advancing thread; returns a key for Unwatch.
  int Watch(std::function<void()> wake);
  void Unwatch(int key);

 private:
  Source source_;
  std::chrono::steady_clock::time_point start_;
  std::atomic<double> driven_{0.0};
  mutable std::mutex watchersMutex_;
  std::map<int, std::function<void()>> watchers_;
  int nextKey_ = 0;
};

}  // namespace sim
