/*
 * Collects work under a mutex and runs it after unlocking, so a posted call may itself Post.
 */
#include "engine/core/main_thread_queue.h"

#include "engine/core/guard.h"

namespace engine {

void MainThreadQueue::Post(std::function<void()> work) {
  std::function<void()> wakeUp;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(work));
    // Copied under the lock but called outside it, after the work is queued, so the callback can
    // use the queue without deadlock.
    wakeUp = wakeUp_;
  }
  if (wakeUp) {
    wakeUp();
  }
}

void MainThreadQueue::SetWakeUp(std::function<void()> wakeUp) {
  std::lock_guard lock(mutex_);
  wakeUp_ = std::move(wakeUp);
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> work;
  {
    std::lock_guard lock(mutex_);
    work.swap(pending_);
  }
  for (auto& call : work) {
    Guard([] { return std::string("work posted to the main thread"); }, [&] { call(); });
  }
}

bool MainThreadQueue::Empty() const {
  std::lock_guard lock(mutex_);
  return pending_.empty();
}

}  // namespace engine
