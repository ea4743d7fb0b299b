#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main thread by other threads (SDK listener callbacks): Post from any
// thread; the World runs everything posted at the start of its next Step, in order, each call
// inside a guard.
class MainThreadQueue {
 public:
  void Post(std::function<void()> work);
  // Runs what was posted before the call; work posted meanwhile waits for the next drain.
  void Drain();
  bool Empty() const;
  // Called (on the posting thread) after every Post, so that a loop sleeping until something is
  // due wakes for the work; it must be thread-safe. Empty: nobody is woken.
  void SetWakeUp(std::function<void()> wakeUp);

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> pending_;
  std::function<void()> wakeUp_;
};

}  // namespace engine
