/*
 * Runs tasks on one thread from a map sorted by due time and then posting number. Callers add
 * tasks under the mutex and wake the loop, which waits for the earliest to come due, runs it
 * outside the lock and then reports idle. The clock's watch callback wakes the loop and the idle
 * waiters alike, because what is due depends on the time as well as on the map.
 */
#include "sim/task_thread.h"

#include <chrono>
#include <exception>

#include "engine/core/log.h"

namespace sim {

TaskThread::TaskThread(std::string name, SimClock& clock, std::atomic<int64_t>* activity)
    : name_(std::move(name)), clock_(clock), activity_(activity) {
  watchKey_ = clock_.Watch([this] {
    std::lock_guard lock(mutex_);
    wake_.notify_all();
    idle_.notify_all();
  });
  // Started last, since Loop reads the other members at once.
  thread_ = std::thread([this] { Loop(); });
}

TaskThread::~TaskThread() {
  Stop();
}

void TaskThread::Stop() {
  {
    std::lock_guard lock(mutex_);
    if (stop_) {
      return;
    }
    stop_ = true;
    tasks_.clear();
  }
  // Called without the mutex, which the watch callback takes itself.
  clock_.Unwatch(watchKey_);
  wake_.notify_all();
  idle_.notify_all();
  if (thread_.joinable()) {
    if (IsCurrent()) {
      thread_.detach();  // a task stopping its own thread: the loop ends after it
    } else {
      thread_.join();
    }
  }
}

void TaskThread::Post(std::function<void()> task) {
  PostAfter(0.0, std::move(task));
}

void TaskThread::PostAfter(double seconds, std::function<void()> task) {
  PostAt(clock_.Now() + (seconds > 0 ? seconds : 0.0), std::move(task));
}

void TaskThread::PostAt(double time, std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    if (stop_) {
      return;
    }
    // The posting number keeps keys unique: two tasks due at 2.0 become (2.0, 4) and (2.0, 5), and
    // neither replaces the other.
    tasks_.emplace(Key{time, ++posted_}, std::move(task));
  }
  wake_.notify_all();
}

bool TaskThread::IdleLocked() const {
  return stop_ ||
         (!running_ && (held_ || tasks_.empty() || tasks_.begin()->first.first > clock_.Now()));
}

void TaskThread::SetHeld(bool held) {
  {
    std::lock_guard lock(mutex_);
    held_ = held;
  }
  wake_.notify_all();
}

void TaskThread::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return IdleLocked(); });
}

std::vector<double> TaskThread::PendingDue() const {
  std::lock_guard lock(mutex_);
  std::vector<double> due;
  for (const auto& [key, task] : tasks_) {
    due.push_back(key.first);
  }
  return due;
}

void TaskThread::Loop() {
  std::unique_lock lock(mutex_);
  while (!stop_) {
    if (tasks_.empty() || held_) {
      wake_.wait(lock);
      continue;
    }
    const double due = tasks_.begin()->first.first;
    const double now = clock_.Now();
    if (due > now) {
      // Real seconds say nothing about a driven clock, so only a notify ends that wait. On a real
      // clock, due 5.0 at 3.5 waits at most 1.5 s. Either way the loop starts over and reads its
      // state afresh.
      if (clock_.GetSource() == SimClock::Source::Driven) {
        wake_.wait(lock);
      } else {
        wake_.wait_for(lock, std::chrono::duration<double>(due - now));
      }
      continue;
    }
    std::function<void()> task = std::move(tasks_.begin()->second);
    tasks_.erase(tasks_.begin());
    running_ = true;
    if (activity_ != nullptr) {
      // Counted before the task runs, so whoever WaitIdle releases afterwards sees it.
      ++*activity_;
    }
    lock.unlock();
    try {
      task();
    } catch (const std::exception& e) {
      engine::LogError(name_ + " thread: uncaught exception: " + e.what());
    }
    task = nullptr;  // captured state goes on this thread, before idle is reported
    lock.lock();
    running_ = false;
    idle_.notify_all();
  }
}

}  // namespace sim
