/*
 * Passes on ownership of a coroutine frame and records when it may go on: the awaiters write the
 * earliest time and frame, and a predicate if there is one, into the promise, where the World
 * reads them.
 */
#include "engine/core/routine.h"

#include "engine/core/world.h"

namespace engine {

Routine Routine::promise_type::get_return_object() noexcept {
  return Routine(Handle::from_promise(*this));
}

Routine& Routine::operator=(Routine&& other) noexcept {
  if (this != &other) {
    if (handle_) {
      handle_.destroy();
    }
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (handle_) {
    handle_.destroy();
  }
}

Routine::Handle Routine::Release() noexcept {
  Handle handle = handle_;
  handle_ = {};
  return handle;
}

void Wait::await_suspend(Routine::Handle handle) const noexcept {
  Routine::promise_type& promise = handle.promise();
  // Drops the predicate of an earlier WaitUntil, which would otherwise stay in the promise during
  // this wait.
  promise.until = nullptr;
  if (promise.world != nullptr) {
    promise.resumeTime = promise.world->TimePrecise() + seconds;
    promise.resumeFrame = promise.world->Frame() + 1;
  }
}

void WaitUntil::await_suspend(Routine::Handle handle) const {
  Routine::promise_type& promise = handle.promise();
  promise.until = predicate;
  if (promise.world != nullptr) {
    promise.resumeTime = promise.world->TimePrecise();
    promise.resumeFrame = promise.world->Frame() + 1;
  }
}

}  // namespace engine
