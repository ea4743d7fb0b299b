#pragma once

#include <stdexcept>
#include <string>

// Board set-up relies on well-formed templates; a missing piece of one ends the operation with
// an error naming it (the engine's guard logs it) instead of a crash.
template <class T>
T& Required(T* value, const std::string& what) {
  if (value == nullptr) {
    throw std::runtime_error("board template is missing " + what);
  }
  return *value;
}
