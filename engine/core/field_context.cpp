/*
 * Turns references to objects and components into JSON paths and back. Reading first settles the
 * base to search from, then looks up the path below it; component lookup builds on object lookup
 * and picks among the components of the object found. JSON null gives nullptr, while a target that
 * cannot be found throws FieldError.
 */
#include "engine/core/field_context.h"

#include "engine/core/component.h"
#include "engine/core/resource_store.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {

nlohmann::json WriteContext::ObjectRef(const SceneObject* object) const {
  return object != nullptr ? nlohmann::json(object->Path()) : nlohmann::json(nullptr);
}

nlohmann::json WriteContext::ComponentRef(const Component* component) const {
  // Only the owner's path is written, so the output does not say which of the object's components
  // was meant.
  return component != nullptr ? ObjectRef(&component->Owner()) : nlohmann::json(nullptr);
}

SceneObject* ReadContext::ResolveObject(const nlohmann::json& ref) const {
  if (ref.is_null()) {
    return nullptr;
  }
  std::string path;
  SceneObject* base = base_;
  if (ref.is_string()) {
    path = ref.get<std::string>();
  } else if (ref.is_object()) {
    // Without "path" the text stays empty and names the base, so {"template":
    // "Boards/Board_Puzzle"} alone means that template's root.
    auto pathField = ref.find("path");
    if (pathField != ref.end()) {
      if (!pathField->is_string()) {
        throw FieldError("\"path\" must be a string");
      }
      path = pathField->get<std::string>();
    }
    auto templateField = ref.find("template");
    if (templateField != ref.end()) {
      if (!templateField->is_string()) {
        throw FieldError("\"template\" must be a store path");
      }
      const std::string templatePath = templateField->get<std::string>();
      std::shared_ptr<Template> other = store_->Load<Template>(templatePath);
      if (!other || other->Root() == nullptr) {
        throw FieldError("template '" + templatePath + "' could not be loaded");
      }
      base = other->Root();
    }
  } else {
    throw FieldError("expected an object path, {\"path\": ...} or null, got " + ref.dump());
  }
  SceneObject* found = base != nullptr ? base->Find(path) : world_->Find(path);
  // Compares with base_, not the local `base`, so an empty path is refused for a scene holder but
  // still works for the root of another template.
  if (found == nullptr || (found == base_ && baseIsHolder_)) {
    throw FieldError("no object at path '" + path + "'");
  }
  return found;
}

Component* ReadContext::ResolveComponent(const nlohmann::json& ref,
                                         bool (*accepts)(Component*)) const {
  SceneObject* object = ResolveObject(ref);
  if (object == nullptr) {
    return nullptr;
  }
  std::string typeName;
  if (ref.is_object() && ref.contains("component")) {
    if (!ref["component"].is_string()) {
      throw FieldError("\"component\" must be a type name");
    }
    typeName = ref["component"].get<std::string>();
  }
  for (Component* component : object->Components()) {
    // Both conditions must hold: a component with the requested name but an unfit type is passed
    // over. Without a name, the first accepted one in component order wins.
    if ((typeName.empty() || component->TypeName() == typeName) && accepts(component)) {
      return component;
    }
  }
  throw FieldError("object '" + object->Name() + "' has no fitting component" +
                   (typeName.empty() ? std::string() : " '" + typeName + "'"));
}

}  // namespace engine
