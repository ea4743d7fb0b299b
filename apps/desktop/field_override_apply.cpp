/*
 * Writes parsed --set values into a live world. For each override, Apply finds the object by path,
 * then the component by type name, then the field, and returns a message at the first step that
 * fails. The messages list the components or fields that do exist, so that a misspelt name can be
 * corrected from the output.
 */
#include "apps/desktop/field_override_apply.h"

#include "engine/core/world.h"

namespace app {
namespace {

std::string Describe(const FieldOverride& o) {
  return "--set " + o.objectPath + "." + o.component + "." + o.field;
}

std::string ComponentNames(const engine::SceneObject& object) {
  std::string names;
  for (const engine::Component* component : object.Components()) {
    names += (names.empty() ? "" : ", ") + component->TypeName();
  }
  return names.empty() ? "none" : names;
}

std::string EditorFieldNames(const engine::TypeDescription& description) {
  std::string names;
  for (const engine::FieldInfo& field : description.fields) {
    // Runtime fields are left out because Apply refuses to set them.
    if (!field.runtime) {
      names += (names.empty() ? "" : ", ") + field.name;
    }
  }
  return names.empty() ? "none" : names;
}

std::string Apply(engine::World& world, const FieldOverride& o) {
  engine::SceneObject* object = world.Find(o.objectPath);
  if (object == nullptr) {
    return Describe(o) + ": the scene has no object '" + o.objectPath + "'";
  }
  engine::Component* target = nullptr;
  // The first component with this type name is taken; a second one of the same type on the object
  // cannot be reached this way.
  for (engine::Component* component : object->Components()) {
    if (component->TypeName() == o.component) {
      target = component;
      break;
    }
  }
  if (target == nullptr) {
    return Describe(o) + ": '" + o.objectPath + "' has no " + o.component +
           " component (it has: " + ComponentNames(*object) + ")";
  }
  const engine::ComponentType* type = target->Type();
  const engine::FieldInfo* field =
      type != nullptr ? type->Description().FindField(o.field) : nullptr;
  // A runtime field is reported just like an unknown one. A component without a type description
  // ends up here too, with "none" as its field list.
  if (field == nullptr || field->runtime) {
    return Describe(o) + ": " + o.component + " has no editor field '" + o.field +
           "' (fields: " + (type ? EditorFieldNames(type->Description()) : "none") + ")";
  }
  // A text field keeps what was typed: text=42 means "42", not a number that does not fit.
  const nlohmann::json current = field->write(type->Self(*target), engine::WriteContext());
  // The field's current value shows whether it holds text. A bare 42 was parsed as a number, so
  // the typed "42" replaces it; a quoted "42" is already a string and is used without its quotes.
  const nlohmann::json value =
      current.is_string() && !o.value.is_string() ? nlohmann::json(o.text) : o.value;
  if (!engine::SetFieldFromJson(*target, o.field, value)) {
    return Describe(o) + ": the value " + value.dump() + " does not fit the field";
  }
  world.MarkChanged();
  return {};
}

}  // namespace

// Applied in the order given, so a later override of the same field wins. On an error the earlier
// ones stay in the world and the later ones are not tried; an empty result means that all were
// applied.
std::string ApplyFieldOverrides(engine::World& world, const std::vector<FieldOverride>& overrides) {
  for (const FieldOverride& o : overrides) {
    if (std::string error = Apply(world, o); !error.empty()) {
      return error;
    }
  }
  return {};
}

}  // namespace app
