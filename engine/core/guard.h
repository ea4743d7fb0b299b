#pragma once

#include <exception>
#include <string>
#include <utility>

namespace engine {

// Logs an escaped exception: "Exception in <what>: <message>".
void LogGuardedException(const std::string& what, std::exception_ptr error);

// Runs fn; any exception is logged with what was being called (describe() is only evaluated
// on failure) and swallowed. Returns false if fn threw. Every lifecycle call, routine step,
// message by name and button binding goes through here.
template <class Describe, class Fn>
bool Guard(Describe&& describe, Fn&& fn) noexcept {
  try {
    std::forward<Fn>(fn)();
    return true;
  } catch (...) {
    try {
      LogGuardedException(describe(), std::current_exception());
    } catch (...) {
    }
    return false;
  }
}

}  // namespace engine
