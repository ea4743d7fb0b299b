/*
 * Looks up component types, fields and operations, and carries field values to and from JSON.
 * ComponentRegistry owns the types in a vector and indexes them by name and by C++ type through
 * raw pointers. The JSON functions reach a field through the component's type and its Self
 * pointer.
 */
#include "engine/core/reflection.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

const FieldInfo* TypeDescription::FindField(std::string_view name) const {
  for (const FieldInfo& field : fields) {
    if (field.name == name) {
      return &field;
    }
  }
  return nullptr;
}

const OperationInfo* TypeDescription::FindOperation(std::string_view name) const {
  for (const OperationInfo& operation : operations) {
    if (operation.name == name) {
      return &operation;
    }
  }
  return nullptr;
}

ComponentType& ComponentRegistry::Add(std::unique_ptr<ComponentType> type) {
  if (auto existing = byName_.find(type->Name()); existing != byName_.end()) {
    // Registering the same type again under its name quietly returns the first entry and drops the
    // new one; a different type also gets the first entry back, with an error logged.
    if (existing->second->Type() != type->Type()) {
      LogError("ComponentRegistry: the name '" + type->Name() +
               "' is already taken by another type; kept the first");
    }
    return *existing->second;
  }
  // The type lives on the heap, so this pointer stays valid when types_ grows.
  ComponentType* raw = type.get();
  types_.push_back(std::move(type));
  byName_[raw->Name()] = raw;
  // emplace keeps an existing entry: a type registered under two names is found by type as the
  // first.
  byType_.emplace(raw->Type(), raw);
  return *raw;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
  auto found = byName_.find(std::string(name));
  return found == byName_.end() ? nullptr : found->second;
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
  auto found = byType_.find(type);
  return found == byType_.end() ? nullptr : found->second;
}

std::vector<const ComponentType*> ComponentRegistry::All() const {
  std::vector<const ComponentType*> result;
  for (const auto& type : types_) {
    result.push_back(type.get());
  }
  return result;
}

bool SetFieldFromJson(Component& component, std::string_view field, const nlohmann::json& value) {
  const ComponentType* type = component.Type();
  const FieldInfo* info = type != nullptr ? type->Description().FindField(field) : nullptr;
  const std::string where =
      component.TypeName() + "." + std::string(field) + " on '" + component.Owner().Path() + "'";
  // A field without a read function can be dumped but not set, so it is refused like an unknown
  // one.
  if (info == nullptr || !info->read) {
    LogError("Cannot set " + where + ": no such editor field");
    return false;
  }
  World& world = component.GetWorld();
  ReadContext context(world, world.Store(), nullptr, "field override");
  try {
    info->read(type->Self(component), value, context);
  } catch (const std::exception& e) {
    LogError("Cannot set " + where + ": " + e.what());
    return false;
  }
  world.MarkChanged();
  return true;
}

nlohmann::json FieldsToJson(const Component& component, const WriteContext& context) {
  nlohmann::json fields = nlohmann::json::object();
  const ComponentType* type = component.Type();
  if (type == nullptr) {
    return fields;
  }
  for (const FieldInfo& field : type->Description().fields) {
    try {
      fields[field.name] = field.write(type->Self(component), context);
    } catch (const std::exception& e) {
      // Caught per field, so a failure replaces just that field's value.
      fields[field.name] = std::string("<error: ") + e.what() + ">";
    }
  }
  return fields;
}

}  // namespace engine
