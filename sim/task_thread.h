#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "sim/sim_clock.h"

namespace sim {

// A real thread running tasks one at a time: posted ones in posting order, delayed ones when
// the clock reaches their time (ties in posting order). An exception escaping a task is logged.
// Destruction (or Stop) drops what is still pending and joins.
class TaskThread {
 public:
  // `activity` (optional) counts every task started, shared by threads that feed each other.
  TaskThread(std::string name, SimClock& clock, std::atomic<int64_t>* activity = nullptr);
  ~TaskThread();
  TaskThread(const TaskThread&) = delete;
  TaskThread& operator=(const TaskThread&) = delete;

  void Post(std::function<void()> task);
  void PostAfter(double seconds, std::function<void()> task);
  // At a time of the clock: steps of a countdown keep to their schedule however late each ran.
  void PostAt(double time, std::function<void()> task);
  void Stop();

  bool IsCurrent() const { return std::this_thread::get_id() == thread_.get_id(); }
  std::thread::id Id() const { return thread_.get_id(); }
  const std::string& Name() const { return name_; }

  // While held the thread starts no task. A run on a driven clock holds its threads while the
  // world steps, so that what the game posts during a frame runs between frames, the same way
  // on every run, instead of racing the rest of the frame.
  void SetHeld(bool held);

  // Blocks until no task is running and none is due on the clock's present time (or, held, until
  // the running one is done).
  void WaitIdle();
  // Due times of the waiting tasks, soonest first.
  std::vector<double> PendingDue() const;

 private:
  using Key = std::pair<double, uint64_t>;  // due time, posting number
  void Loop();
  bool IdleLocked() const;

  std::string name_;
  SimClock& clock_;
  std::atomic<int64_t>* activity_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::map<Key, std::function<void()>> tasks_;
  uint64_t posted_ = 0;
  bool running_ = false;
  bool held_ = false;
  bool stop_ = false;
  int watchKey_ = 0;
  std::thread thread_;
};

}  // namespace sim
