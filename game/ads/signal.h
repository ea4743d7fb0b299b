#pragma once

#include <functional>
#include <vector>

// An ordered list of listeners without arguments. Invoking keeps the listeners: only
// RemoveAllListeners drops them.
class Signal {
 public:
  void AddListener(std::function<void()> listener);
  void RemoveAllListeners();
  void Invoke();
  std::size_t ListenerCount() const { return listeners_.size(); }

 private:
  std::vector<std::function<void()>> listeners_;
};
