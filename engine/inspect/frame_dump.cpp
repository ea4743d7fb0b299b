#include "engine/inspect/frame_dump.h"

#include <charconv>
#include <cmath>
#include <exception>
#include <string>

#include "engine/core/guard.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

nlohmann::json Vec3(const glm::vec3& v) {
  return nlohmann::json::array({v.x, v.y, v.z});
}

// Fields and extras are game code: a throw becomes an entry, not a lost dump.
template <class Fn>
nlohmann::json Guarded(const std::string& what, Fn fn) {
  try {
    return fn();
  } catch (const std::exception& e) {
    LogError("Inspector dump: " + what + ": " + e.what());
    return {{"error", e.what()}};
  } catch (...) {
    LogError("Inspector dump: " + what + ": unknown exception");
    return {{"error", "unknown exception"}};
  }
}

nlohmann::json DumpComponent(const Component& component, const WriteContext& context) {
  nlohmann::json entry = {{"type", component.TypeName()}, {"enabled", component.Enabled()}};
  const std::string what = component.Owner().Path() + " " + component.TypeName();
  entry["fields"] = Guarded(what, [&] { return FieldsToJson(component, context); });
  if (const ComponentType* type = component.Type()) {
    for (const DumpExtraFn& extra : type->Description().extras) {
      nlohmann::json added = Guarded(what + " extra", [&] {
        nlohmann::json scratch = nlohmann::json::object();
        extra(type->Self(component), scratch, context);
        return scratch;
      });
      entry.update(added);
    }
  }
  return entry;
}

void DumpObject(const SceneObject& object, const WriteContext& context, nlohmann::json& out) {
  nlohmann::json components = nlohmann::json::array();
  for (const Component* component : object.Components()) {
    components.push_back(DumpComponent(*component, context));
  }
  out.push_back({{"path", object.Path()},
                 {"active", object.ActiveSelf()},
                 {"activeInHierarchy", object.ActiveInHierarchy()},
                 {"layer", object.Layer()},
                 {"localPosition", Vec3(object.LocalPosition())},
                 {"worldPosition", Vec3(object.WorldPosition())},
                 {"localScale", Vec3(object.LocalScale())},
                 {"components", std::move(components)}});
  for (const SceneObject* child : object.Children()) {
    DumpObject(*child, context, out);
  }
}

}  // namespace

nlohmann::json DumpFrame(World& world, const RenderStats* render) {
  nlohmann::json dump;
  dump["frame"] = world.Frame();
  dump["time"] = world.TimePrecise();
  dump["timeScale"] = world.TimeScale();
  dump["screen"] = {{"width", world.Screen().Width()},
                    {"height", world.Screen().Height()},
                    {"dpi", world.Screen().Dpi()}};
  dump["statics"] = Guarded("statics", [&] { return world.Inspector().Statics(); });
  if (render != nullptr) {
    dump["render"] = {{"textures", render->textures},      {"framebuffers", render->framebuffers},
                      {"buffers", render->buffers},        {"programs", render->programs},
                      {"drawCalls", render->drawCalls},    {"quads", render->quads},
                      {"framesDrawn", render->framesDrawn}};
  }
  const WriteContext context;
  nlohmann::json objects = nlohmann::json::array();
  for (const SceneObject* root : world.Roots()) {
    DumpObject(*root, context, objects);
  }
  dump["objects"] = std::move(objects);
  TidyFloats(dump);
  return dump;
}

void TidyFloats(nlohmann::json& value) {
  if (value.is_structured()) {
    for (nlohmann::json& element : value) {
      TidyFloats(element);
    }
    return;
  }
  if (!value.is_number_float()) {
    return;
  }
  const double number = value.get<double>();
  const auto single = static_cast<float>(number);
  if (!std::isfinite(number) || static_cast<double>(single) != number) {
    return;
  }
  char text[32];
  const auto [end, error] = std::to_chars(text, text + sizeof text, single);
  if (error != std::errc()) {
    return;
  }
  double shortest = number;
  std::from_chars(text, end, shortest);
  value = shortest;
}

}  // namespace engine
