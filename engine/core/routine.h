#pragma once

#include <cstdint>
#include <exception>
#include <functional>

#include "engine/core/coroutine.h"

namespace engine {

class World;

// A timed routine: a C++20 coroutine owned by a component and resumed by the World.
//
//   engine::Routine Board::GameOverRoutine() {
//     co_await engine::Wait(0.5f);   // game time: stands still at time scale 0
//     ...
//   }
//   StartRoutine(GameOverRoutine());
//
// The first step runs inside StartRoutine; every wait resumes at the earliest in the next
// frame (a 0 s wait too). The routine stops (its frame is destroyed) when its owner is
// destroyed or deactivated. Errors escaping a step are logged by the engine guard and end
// the routine. Member coroutines capture `this`; coroutine lambdas must not capture locals
// by reference.
class Routine {
 public:
  struct promise_type {
    Routine get_return_object() noexcept;
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // Scheduling state: written by the awaiters below, read by the World.
    World* world = nullptr;
    double resumeTime = 0.0;
    std::int64_t resumeFrame = 0;
    std::function<bool()> until;
    std::exception_ptr exception;
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle handle) noexcept : handle_(handle) {}
  Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  Routine& operator=(Routine&& other) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

  bool Valid() const { return static_cast<bool>(handle_); }
  // Hands the coroutine frame to the scheduler, which destroys it when done.
  Handle Release() noexcept;

 private:
  Handle handle_{};
};

// co_await Wait(seconds): resumes once `seconds` of game time have passed, never in the frame
// it was issued.
struct Wait {
  explicit Wait(double waitSeconds) : seconds(waitSeconds) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const noexcept;
  void await_resume() const noexcept {}
  double seconds;
};

// co_await NextFrame(): resumes in the next frame.
struct NextFrame : Wait {
  NextFrame() : Wait(0.0) {}
};

// co_await WaitUntil(pred): checks pred once a frame from the next frame on; resumes when true.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> pred) : predicate(std::move(pred)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle handle) const;
  void await_resume() const noexcept {}
  std::function<bool()> predicate;
};

}  // namespace engine
