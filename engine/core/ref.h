#pragma once

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/core/object.h"

namespace engine {

// Thrown when a dead or empty Ref is dereferenced; the engine guard logs it like any error.
class NullReference : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Weak handle to an engine object. Reads as empty once the target is destroyed; never owns.
// T may be incomplete where a Ref is only declared (editor fields in headers).
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : ptr_(target) {
    if (target != nullptr) {
      control_ = static_cast<const Object*>(target)->Control();
    }
  }
  Ref(T& target) : Ref(&target) {}
  template <class U>
  requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>) Ref(const Ref<U>& other)
      : ptr_(other.Get()) {
    if (ptr_ != nullptr) {
      control_ = other.Control();
    }
  }

  T* Get() const { return control_ && control_->alive ? ptr_ : nullptr; }
  explicit operator bool() const { return Get() != nullptr; }
  T* operator->() const { return &Checked(); }
  T& operator*() const { return Checked(); }
  void Reset() {
    ptr_ = nullptr;
    control_.reset();
  }

  // "null" for an empty or dead handle, else the target's own text form.
  std::string ToString() const {
    T* target = Get();
    return target != nullptr ? static_cast<const Object*>(target)->ToString() : "null";
  }

  const std::shared_ptr<ObjectControl>& Control() const { return control_; }

  // Compared by target, so every dead handle equals null (and each other).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
  }
  bool operator==(std::nullptr_t) const { return Get() == nullptr; }
  bool operator==(const T* other) const { return Get() == other; }

 private:
  T& Checked() const {
    T* target = Get();
    if (target == nullptr) {
      throw NullReference("null reference: the object was destroyed or never set");
    }
    return *target;
  }

  T* ptr_ = nullptr;
  std::shared_ptr<ObjectControl> control_;
};

}  // namespace engine
