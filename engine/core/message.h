#pragma once

#include <any>
#include <string_view>

namespace engine {

class SceneObject;
class Component;

// Calls `operation` on every component of the object that has it (each inside a guard);
// none having it is no error. Returns how many components received it.
int SendMessage(SceneObject& target, std::string_view operation, const std::any& argument = {});

// Calls one component's operation inside a guard (button bindings). False when the component
// has no such operation (logged) or the call threw (logged).
bool InvokeOperation(Component& target, std::string_view operation, const std::any& argument = {});

bool HasOperation(const Component& target, std::string_view operation);

}  // namespace engine
