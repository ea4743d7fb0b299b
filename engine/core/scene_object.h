#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {

class World;

// A node of the scene: name, active flag, layer, transform, ordered children, components.
// Owned by its parent (or by the World for roots, or by a Template for prototypes). Created
// through World::CreateObject; destroyed through World::Destroy at the end of the frame.
class SceneObject : public Object {
 public:
  // Use World::CreateObject; public only for the engine's own builders.
  SceneObject(World& world, std::string name);
  ~SceneObject() override;

  // '#' is reserved for paths: a name holding it is logged and cleaned.
  void SetName(std::string name) override;
  World& GetWorld() const { return *world_; }

  // Activation is immediate: deactivating stops ticks and routines of the whole subtree;
  // activating runs pending creation calls, first-frame calls follow in the next Step.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return Hierarchy().active; }
  void SetActive(bool active);

  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Transform. Local values are relative to the parent; setters mark the world changed.
  const glm::vec3& LocalPosition() const { return localPosition_; }
  void SetLocalPosition(const glm::vec3& position);
  const glm::quat& LocalRotation() const { return localRotation_; }
  void SetLocalRotation(const glm::quat& rotation);
  const glm::vec3& LocalScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& scale);
  glm::mat4 LocalMatrix() const;
  glm::mat4 WorldMatrix() const;
  // Changes whenever WorldMatrix() may have (a local value set here or up the chain, a new
  // parent), and only then: what is worked out from the world matrix can be kept while it
  // stays.
  std::uint64_t WorldStamp() const;
  glm::vec3 WorldPosition() const;
  void SetWorldPosition(const glm::vec3& position);
  glm::quat WorldRotation() const;
  void SetWorldRotation(const glm::quat& rotation);
  // Product of the scales up the chain (exact for unrotated hierarchies).
  glm::vec3 LossyScale() const;
  // Moves along the object's own axes, in world units.
  void Translate(const glm::vec3& delta);

  // Hierarchy. SetParent(nullptr) makes the object a root of its world. keepWorld keeps the
  // world placement (local values are recomputed); otherwise local values are kept.
  SceneObject* Parent() const { return parent_; }
  std::vector<SceneObject*> Children() const;
  std::size_t ChildCount() const { return children_.size(); }
  SceneObject* Child(std::size_t index) const;
  void SetParent(SceneObject* parent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  bool IsDescendantOf(const SceneObject& ancestor) const;
  SceneObject& Root();
  // Child path lookup "a/b#2/c" below this object (inactive ones included); "" is this object.
  // See object_path.h for the form.
  SceneObject* Find(std::string_view path);
  // The segments from the root down, joined by "/": unique within the world (object_path.h).
  std::string Path() const;

  // True for objects of the running scene; false for template prototypes.
  bool InScene() const { return Hierarchy().inScene; }
  bool IsDestroyPending() const { return destroyPending_; }
  bool DontDestroyOnLoad() const { return dontDestroyOnLoad_; }

  // Components. AddComponent runs OnCreate at once when the object is active in the scene.
  template <class T, class... A>
  T& AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T& result = *component;
    AttachComponent(std::move(component), typeid(T));
    return result;
  }
  template <class T>
  T* GetComponent() const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        return typed;
      }
    }
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> result;
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        result.push_back(typed);
      }
    }
    return result;
  }
  // GetComponents without the list, for what runs every frame. `visit` must not add or remove
  // components of this object.
  template <class T, class Visit>
  void ForEachComponent(Visit&& visit) const {
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        visit(*typed);
      }
    }
  }
  // This object and its descendants, depth first in child order.
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> result;
    CollectInChildren<T>(result, includeInactive);
    return result;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    auto all = GetComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  // This object or the nearest ancestor that has one.
  template <class T>
  T* GetComponentInParent() const {
    for (const SceneObject* node = this; node != nullptr; node = node->parent_) {
      if (T* found = node->GetComponent<T>()) {
        return found;
      }
    }
    return nullptr;
  }
  std::vector<Component*> Components() const;

  // Engine internals (cloning, templates, the World).
  void AttachComponent(std::unique_ptr<Component> component, const std::type_info& type,
                       bool runCreation = true);
  SceneObject& AddChild(std::unique_ptr<SceneObject> child);

 private:
  // This object's own segment of its path ("Group", "Group#2").
  std::string PathSegmentOf() const;
  friend class World;
  friend struct Lifecycle;

  template <class T>
  void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) {
      return;
    }
    for (const auto& component : components_) {
      if (auto* typed = dynamic_cast<T*>(component.get())) {
        out.push_back(typed);
      }
    }
    for (const auto& child : children_) {
      child->CollectInChildren<T>(out, includeInactive);
    }
  }
  // What the ancestors decide, asked every frame for every ticked component: kept until the
  // world's structure version moves (activation and parenting move it).
  struct HierarchyState {
    std::uint64_t version = ~std::uint64_t{0};
    bool active = false;
    bool inScene = false;
  };
  const HierarchyState& Hierarchy() const;
  void MarkChanged();
  // A change of the hierarchy, of activation or of the components: also a visible change.
  void StructureChanged();
  std::unique_ptr<SceneObject> DetachFromParent();

  World* world_;
  SceneObject* parent_ = nullptr;
  std::vector<std::unique_ptr<SceneObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  int layer_ = 0;
  bool active_ = true;
  bool sceneRoot_ = false;  // set on roots held by the World
  bool destroyPending_ = false;
  bool dontDestroyOnLoad_ = false;
  mutable HierarchyState hierarchy_;
  // Every quad asks for its world matrix every frame, and through it for its ancestors'. A
  // drag moves one group each frame: only the matrices under it are worked out again, and each
  // object is checked once per transform version.
  struct WorldCache {
    glm::mat4 matrix{1.0f};
    std::uint64_t checkedAt = ~std::uint64_t{0};  // transform version of the last check
    std::uint64_t stamp = 0;                      // the version it was last worked out at
    std::uint64_t localStamp = ~std::uint64_t{0};
    const SceneObject* parent = nullptr;
    std::uint64_t parentStamp = 0;
  };
  const WorldCache& CheckedWorld() const;
  std::uint64_t localStamp_ = 0;  // transform version of the last local value set
  mutable WorldCache worldCache_;
};

}  // namespace engine
