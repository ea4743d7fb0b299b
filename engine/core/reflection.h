#pragma once

// Reflection of component types: each describes itself once (TypeBuilder, type_builder.h) and
// is registered by name in the World's ComponentRegistry. Templates, cloning, messages by
// name, button bindings and the inspector all read these descriptions.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/type_builder.h"

namespace engine {

// A registered component type: its name, how to make one, and its description.
class ComponentType {
 public:
  ComponentType(std::string name, std::type_index type,
                std::function<std::unique_ptr<Component>()> factory,
                std::function<void*(Component&)> self)
      : name_(std::move(name)), type_(type), factory_(std::move(factory)), self_(std::move(self)) {}

  const std::string& Name() const { return name_; }
  std::type_index Type() const { return type_; }
  std::unique_ptr<Component> Create() const { return factory_(); }
  void* Self(Component& component) const { return self_(component); }
  const void* Self(const Component& component) const {
    return self_(const_cast<Component&>(component));
  }
  TypeDescription& Description() { return description_; }
  const TypeDescription& Description() const { return description_; }
  // Whether the type has a Tick or LateTick of its own: the frame loop calls only those.
  bool HasTick() const { return hasTick_; }
  bool HasLateTick() const { return hasLateTick_; }
  void SetFrameCalls(bool tick, bool lateTick) {
    hasTick_ = tick;
    hasLateTick_ = lateTick;
  }

 private:
  std::string name_;
  std::type_index type_;
  std::function<std::unique_ptr<Component>()> factory_;
  std::function<void*(Component&)> self_;
  TypeDescription description_;
  bool hasTick_ = true;
  bool hasLateTick_ = true;
};

// Component types by name and by C++ type. Registered explicitly by each module's
// Register...Components(ComponentRegistry&) function; owned by the World.
class ComponentRegistry {
 public:
  template <class T>
  ComponentType& Register(std::string name) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    static_assert(std::is_default_constructible_v<T>, "components need a default constructor");
    auto type = std::make_unique<ComponentType>(
        std::move(name), std::type_index(typeid(T)),
        [] { return std::unique_ptr<Component>(std::make_unique<T>()); },
        [](Component& component) -> void* { return static_cast<T*>(&component); });
    if constexpr (Describable<T>) {
      TypeBuilder<T> builder(type->Description());
      T::Describe(builder);
    }
    // A type that declares neither inherits Component's, which does nothing.
    using FrameCall = void (Component::*)();
    type->SetFrameCalls(!std::is_same_v<decltype(&T::Tick), FrameCall>,
                        !std::is_same_v<decltype(&T::LateTick), FrameCall>);
    return Add(std::move(type));
  }

  const ComponentType* Find(std::string_view name) const;
  const ComponentType* Find(std::type_index type) const;
  std::vector<const ComponentType*> All() const;

 private:
  ComponentType& Add(std::unique_ptr<ComponentType> type);

  std::vector<std::unique_ptr<ComponentType>> types_;
  std::unordered_map<std::string, ComponentType*> byName_;
  std::unordered_map<std::type_index, ComponentType*> byType_;
};

// Field access by name on a live component (the --set override, the editor-style tools).
// Logs and returns false when the field is unknown or the value does not fit.
bool SetFieldFromJson(Component& component, std::string_view field, const nlohmann::json& value);

// Every field (editor and runtime) of a component as JSON, for the inspector.
nlohmann::json FieldsToJson(const Component& component, const WriteContext& context);

}  // namespace engine
