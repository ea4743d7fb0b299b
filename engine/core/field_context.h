#pragma once

#include <stdexcept>
#include <string>
#include <unordered_map>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class SceneObject;
class Component;
class ResourceStore;
class World;

// A field value that does not fit its field; the template loader logs it with the location.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// How references are written when fields become JSON (inspector dump): a scene object as its
// path, a component as its object's path, nothing as null.
class WriteContext {
 public:
  virtual ~WriteContext() = default;
  virtual nlohmann::json ObjectRef(const SceneObject* object) const;
  virtual nlohmann::json ComponentRef(const Component* component) const;
};

// Resolves references while fields are read from JSON (templates, --set overrides).
//   object reference:    "Panel/Play"  (path below the base; "" is the base itself),
//                        {"template": "Boards/Board_Puzzle", "path": "Cells"} (inside another
//                        template asset), or null;
//   component reference: the same, optionally with "component": "TypeName";
//   asset reference:     "pictures/cat" (store path) or null.
// A base of nullptr resolves paths from the roots of `world` (first segment = root name).
class ReadContext {
 public:
  // baseIsHolder: the base only holds the top-level objects (a scene), so "" names nothing.
  ReadContext(World& world, ResourceStore& store, SceneObject* base, std::string source,
              bool baseIsHolder = false)
      : world_(&world),
        store_(&store),
        base_(base),
        source_(std::move(source)),
        baseIsHolder_(baseIsHolder) {}

  // The object a reference names; nullptr for JSON null; throws FieldError if not found.
  SceneObject* ResolveObject(const nlohmann::json& ref) const;
  // The component named by a reference: the "component" type name if given, else the first
  // component accepted by `accepts`.
  Component* ResolveComponent(const nlohmann::json& ref, bool (*accepts)(Component*)) const;

  ResourceStore& Store() const { return *store_; }
  World& GetWorld() const { return *world_; }
  const std::string& Source() const { return source_; }

 private:
  World* world_;
  ResourceStore* store_;
  SceneObject* base_;
  std::string source_;
  bool baseIsHolder_;
};

// Maps originals to copies while a hierarchy is cloned; references outside stay as they are.
class CloneContext {
 public:
  void Map(const Object* original, Object* copy) { map_[original] = copy; }
  template <class T>
  T* Remap(T* original) const {
    auto found = map_.find(original);
    return found == map_.end() ? original : dynamic_cast<T*>(found->second);
  }

 private:
  std::unordered_map<const Object*, Object*> map_;
};

}  // namespace engine
