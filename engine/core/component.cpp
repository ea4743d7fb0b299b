/*
 * Connects a component to its object and world, which it reaches through owner_. GetWorld and the
 * routine calls need an attached component, while SetEnabled and IsActiveAndEnabled also work
 * without an owner.
 */
#include "engine/core/component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

Component::~Component() = default;

World& Component::GetWorld() const {
  return owner_->GetWorld();
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) {
    return;
  }
  enabled_ = enabled;
  // Before attachment there is no world to notify, so only the flag changes.
  if (owner_ != nullptr) {
    GetWorld().MarkChanged();
    GetWorld().TickablesChanged();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && owner_ != nullptr && owner_->ActiveInHierarchy();
}

bool Component::StartRoutine(Routine routine) {
  return GetWorld().StartRoutine(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  GetWorld().StopRoutines(*this);
}

std::string Component::TypeName() const {
  if (type_ != nullptr) {
    return type_->Name();
  }
  const char* mangled = typeid(*this).name();
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter; if it fails, the
  // mangled name is returned.
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

}  // namespace engine
