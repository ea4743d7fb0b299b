/*
 * Calls operations by name: the name is looked up in the component's type description and the
 * match is invoked inside a guard with a type-erased argument. SendMessage passes over components
 * without the operation, while InvokeOperation treats that as an error.
 */
#include "engine/core/message.h"

#include "engine/core/guard.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"

namespace engine {
namespace {

const OperationInfo* FindOperation(const Component& target, std::string_view operation) {
  const ComponentType* type = target.Type();
  return type != nullptr ? type->Description().FindOperation(operation) : nullptr;
}

bool Call(Component& target, const OperationInfo& operation, const std::any& argument) {
  return Guard(
      [&] { return "operation '" + operation.name + "' of " + Lifecycle::Describe(target); },
      [&] { operation.invoke(target.Type()->Self(target), argument); });
}

}  // namespace

int SendMessage(SceneObject& target, std::string_view operation, const std::any& argument) {
  int received = 0;
  for (Component* component : target.Components()) {  // a snapshot: receivers may add more
    if (const OperationInfo* found = FindOperation(*component, operation)) {
      // The result is ignored, so a receiver that threw still counts: two receivers, one of them
      // throwing, give 2.
      Call(*component, *found, argument);
      ++received;
    }
  }
  return received;
}

bool InvokeOperation(Component& target, std::string_view operation, const std::any& argument) {
  const OperationInfo* found = FindOperation(target, operation);
  if (found == nullptr) {
    LogError(Lifecycle::Describe(target) + " has no operation '" + std::string(operation) + "'");
    return false;
  }
  return Call(target, *found, argument);
}

bool HasOperation(const Component& target, std::string_view operation) {
  return FindOperation(target, operation) != nullptr;
}

}  // namespace engine
