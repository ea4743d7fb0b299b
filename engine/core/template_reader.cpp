// Builds a Template's prototype hierarchy from its JSON document (format: engine/README.md).
// Every problem is logged with the source and the object's path; a bad value keeps the
// default, an unknown component is skipped, only an unusable document fails the whole load.
#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/template.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// The fields of one component, held back until the hierarchy is complete. `component` points into
// the prototype and `fields` into the parsed document, so both must stay alive until ReadFields is
// done; FromJson holds both that long.
struct PendingFields {
  Component* component;
  const nlohmann::json* fields;
  std::string where;
};

// Reads one document in two passes: ReadNode builds objects and components depth first and queues
// their fields, then ReadFields fills the queued fields in.
class TemplateReader {
 public:
  TemplateReader(World& world, ResourceStore& store, const std::string& source)
      : world_(world), store_(store), source_(source) {}

  void Problem(const std::string& where, const std::string& text) const {
    LogError("Template " + source_ + ": " + where + ": " + text);
  }

  // A missing key leaves `value` alone and an exception from the codec is only logged, so callers
  // set the default before the call. The context has no base object: the values read this way are
  // names, flags and numbers, not references.
  template <class V>
  void ReadValue(const nlohmann::json& node, const char* key, const std::string& where, V& value) {
    auto found = node.find(key);
    if (found == node.end()) {
      return;
    }
    ReadContext context(world_, store_, nullptr, source_);
    try {
      FieldCodec<V>::Read(value, *found, context);
    } catch (const std::exception& e) {
      Problem(where, std::string("\"") + key + "\": " + e.what());
    }
  }

  // Deeper hierarchies are refused: every level costs stack here and in cloning, and paths
  // grow with depth.
  static constexpr int kMaxDepth = 128;

  // Adds one object below `parent`, then its components, then its children by recursion.
  // `parentPath` is empty for top-level entries; below them the names are joined, so "Title"
  // inside "Window" is reported as "Window/Title".
  void ReadNode(const nlohmann::json& node, SceneObject& parent, const std::string& parentPath,
                int depth = 0) {
    if (!node.is_object()) {
      Problem(parentPath.empty() ? "top level" : parentPath,
              "an object entry must be a JSON object");
      return;
    }
    std::string name = "Object";
    ReadValue(node, "name", parentPath.empty() ? "top level" : parentPath, name);
    const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    const std::string where = "object '" + path + "'";

    SceneObject& object = parent.AddChild(std::make_unique<SceneObject>(world_, name));
    bool active = true;
    int layer = 0;
    glm::vec3 position(0.0f);
    // GLM's constructor takes w first, so this is the identity rotation.
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    glm::vec3 scale(1.0f);
    ReadValue(node, "active", where, active);
    ReadValue(node, "layer", where, layer);
    ReadValue(node, "position", where, position);
    ReadValue(node, "rotation", where, rotation);
    ReadValue(node, "scale", where, scale);
    object.SetActive(active);
    object.SetLayer(layer);
    object.SetLocalPosition(position);
    object.SetLocalRotation(rotation);
    object.SetLocalScale(scale);

    if (auto components = node.find("components"); components != node.end()) {
      if (!components->is_array()) {
        Problem(where, "\"components\" must be an array");
      } else {
        for (const nlohmann::json& entry : *components) {
          ReadComponent(entry, object, where);
        }
      }
    }
    if (auto children = node.find("children"); children != node.end()) {
      if (!children->is_array()) {
        Problem(where, "\"children\" must be an array");
      } else if (!children->empty() && depth + 1 >= kMaxDepth) {
        // Top-level objects have depth 0, so one at depth 127 is on the 128th level: 127 + 1 >=
        // 128 drops its children, while the object itself and its components stay.
        Problem(where, "objects nested deeper than " + std::to_string(kMaxDepth) +
                           " levels; the children here are left out");
      } else {
        for (const nlohmann::json& child : *children) {
          ReadNode(child, object, path, depth + 1);
        }
      }
    }
  }

  // Creates the component and applies "enabled" at once, but only queues "fields". An entry that
  // is malformed or of an unknown type adds nothing, and the caller goes on with the next one.
  void ReadComponent(const nlohmann::json& entry, SceneObject& object, const std::string& where) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
      Problem(where, "a component entry needs a \"type\" text");
      return;
    }
    const std::string typeName = entry["type"].get<std::string>();
    const ComponentType* type = world_.Registry().Find(typeName);
    if (type == nullptr) {
      Problem(where, "unknown component type '" + typeName + "'; skipped");
      return;
    }
    std::unique_ptr<Component> made = type->Create();
    // The raw pointer is taken before ownership moves to the object; the steps below and the
    // queued entry use it.
    Component* component = made.get();
    object.AttachComponent(std::move(made), typeid(*component), false);
    bool enabled = true;
    ReadValue(entry, "enabled", where + " component '" + typeName + "'", enabled);
    component->SetEnabled(enabled);
    if (auto fields = entry.find("fields"); fields != entry.end()) {
      if (!fields->is_object()) {
        Problem(where, "\"fields\" of '" + typeName + "' must be an object");
      } else {
        // `&*fields` is the address of the JSON node inside the document, not of a copy.
        pending_.push_back({component, &*fields, where + " component '" + typeName + "'"});
      }
    }
  }

  // Fields are read once every object exists, so that references by path resolve.
  void ReadFields(SceneObject* base, bool baseIsHolder) {
    // One context serves the whole queue, so references in every component are resolved from the
    // same base, however deep the component sits.
    ReadContext context(world_, store_, base, source_, baseIsHolder);
    for (const PendingFields& pending : pending_) {
      const ComponentType* type = pending.component->Type();
      for (const auto& [key, value] : pending.fields->items()) {
        const FieldInfo* field = type->Description().FindField(key);
        // TypeBuilder gives runtime fields no `read` function, so a document that tries to set one
        // gets the same message as for a misspelled name.
        if (field == nullptr || !field->read) {
          Problem(pending.where, "unknown editor field '" + key + "'");
          continue;
        }
        try {
          // The field functions cast their void pointer straight back to the described type, so
          // they need the pointer from Self, not the plain Component pointer. The catch below
          // limits a bad value to its own field.
          field->read(type->Self(*pending.component), value, context);
        } catch (const std::exception& e) {
          Problem(pending.where, "field '" + key + "': " + e.what());
        }
      }
    }
  }

 private:
  World& world_;
  ResourceStore& store_;
  // A reference, not a copy: the string given to the constructor must outlive the reader.
  const std::string& source_;
  std::vector<PendingFields> pending_;
};

}  // namespace

// Accepts two shapes: a document with an "objects" key is a scene with a list of top-level
// objects, any other object is itself the single top-level entry.
std::shared_ptr<Template> Template::FromJson(World& world, ResourceStore& store,
                                             const nlohmann::json& document,
                                             const std::string& source,
                                             const std::string& storePath) {
  if (!document.is_object()) {
    LogError("Template " + source + ": the document must be a JSON object");
    return nullptr;
  }
  // With the store path "scenes/main" the holder is named "[scenes/main]"; the source text stands
  // in only when no store path is given.
  auto container =
      std::make_unique<SceneObject>(world, "[" + (storePath.empty() ? source : storePath) + "]");
  SceneObject& top = *container;
  TemplateReader reader(world, store, source);
  auto objects = document.find("objects");
  const bool isScene = objects != document.end();
  if (isScene) {
    if (!objects->is_array()) {
      LogError("Template " + source + ": \"objects\" must be an array");
      return nullptr;
    }
    for (const nlohmann::json& node : *objects) {
      reader.ReadNode(node, top, "");
    }
  } else {
    reader.ReadNode(document, top, "");
  }
  // Entries that are not JSON objects add no child, so a scene made up only of such entries ends
  // here, just like an empty "objects" list.
  if (top.ChildCount() == 0) {
    LogError("Template " + source + ": no objects");
    return nullptr;
  }
  // In a scene, paths start with a top-level object's name; in a single-object template they
  // are relative to its root ("" is the root itself).
  reader.ReadFields(isScene ? &top : top.Child(0), isScene);
  // The template takes its name from the first top-level object. Moving the container passes on
  // ownership without moving the holder itself, so `top` still refers to a live object here.
  return std::make_shared<Template>(top.Child(0)->Name(), std::move(container));
}

}  // namespace engine
