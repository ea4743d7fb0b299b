/*
 * Builds a JSON snapshot of the world by walking each root depth first and adding one entry per
 * object, with its components' reflected fields. Callbacks registered through AddStatic contribute
 * named values from outside the object tree. A std::exception thrown by an extra or a static
 * reader becomes error text in the output, so the rest of the dump survives.
 */
#include "engine/core/inspector.h"

#include <algorithm>

#include "engine/core/world.h"

namespace engine {
namespace {

nlohmann::json Vec3(const glm::vec3& v) {
  return {v.x, v.y, v.z};
}

void DumpObject(const SceneObject& object, const WriteContext& context, nlohmann::json& out) {
  nlohmann::json components = nlohmann::json::array();
  for (Component* component : object.Components()) {
    nlohmann::json entry = {{"type", component->TypeName()},
                            {"enabled", component->Enabled()},
                            {"fields", FieldsToJson(*component, context)}};
    // With a null type there are no extras to run, and FieldsToJson has given an empty object.
    if (const ComponentType* type = component->Type()) {
      for (const DumpExtraFn& extra : type->Description().extras) {
        try {
          extra(type->Self(*component), entry, context);
        } catch (const std::exception& e) {
          entry["extraError"] = e.what();  // one broken extra must not take the dump down
        }
      }
    }
    components.push_back(std::move(entry));
  }
  out.push_back({{"path", object.Path()},
                 {"active", object.ActiveSelf()},
                 {"activeInHierarchy", object.ActiveInHierarchy()},
                 {"layer", object.Layer()},
                 {"localPosition", Vec3(object.LocalPosition())},
                 {"worldPosition", Vec3(object.WorldPosition())},
                 {"localScale", Vec3(object.LocalScale())},
                 {"components", std::move(components)}});
  // Children go into the same flat array after their parent, so nesting shows only in the paths.
  // Inactive objects are dumped too.
  for (SceneObject* child : object.Children()) {
    DumpObject(*child, context, out);
  }
}

}  // namespace

void Inspector::AddStatic(std::string name, StaticFn read) {
  // Names are kept unique because Statics uses them as JSON keys, where a duplicate would
  // overwrite the earlier value.
  auto found = std::find_if(statics_.begin(), statics_.end(),
                            [&](const auto& entry) { return entry.first == name; });
  if (found != statics_.end()) {
    found->second = std::move(read);
  } else {
    statics_.emplace_back(std::move(name), std::move(read));
  }
}

nlohmann::json Inspector::Statics() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& [name, read] : statics_) {
    try {
      out[name] = read();
    } catch (const std::exception& e) {
      // The error text takes the value's place under the same key, so a reader may find a string
      // there.
      out[name] = std::string("<error: ") + e.what() + ">";
    }
  }
  return out;
}

nlohmann::json DumpWorld(World& world) {
  WriteContext context;
  nlohmann::json objects = nlohmann::json::array();
  for (SceneObject* root : world.Roots()) {
    DumpObject(*root, context, objects);
  }
  return {{"frame", world.Frame()},
          {"time", world.TimePrecise()},
          {"timeScale", world.TimeScale()},
          {"screen",
           {{"width", world.Screen().Width()},
            {"height", world.Screen().Height()},
            {"dpi", world.Screen().Dpi()}}},
          {"statics", world.Inspector().Statics()},
          {"objects", std::move(objects)}};
}

}  // namespace engine
