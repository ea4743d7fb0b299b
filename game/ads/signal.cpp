#include "game/ads/signal.h"

void Signal::AddListener(std::function<void()> listener) {
  listeners_.push_back(std::move(listener));
}

void Signal::RemoveAllListeners() {
  listeners_.clear();
}

void Signal::Invoke() {
  // A listener may change the list (a new show request); this call runs the ones it found.
  const std::vector<std::function<void()>> current = listeners_;
  for (const auto& listener : current) {
    listener();
  }
}
