/*
 * Keeps the tree of scene objects: names, paths, parent links, components and activation. Parents
 * hold their children by unique_ptr, so moving an object means taking that pointer out of one list
 * and putting it into another. Changes to the tree or to activation go through StructureChanged,
 * which makes the answers cached by Hierarchy stale. SetActive and SetParent compare the state
 * before and after to decide whether creation calls run or routines stop.
 */
#include "engine/core/scene_object.h"

#include <glm/gtx/matrix_decompose.hpp>

#include <algorithm>
#include <stdexcept>

#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/object_path.h"
#include "engine/core/world.h"

namespace engine {

namespace {

// A name with '#' would make paths ambiguous: it is logged and cleaned.
std::string CheckedName(std::string name) {
  std::string clean = CleanObjectName(name);
  if (clean != name) {
    LogError("Object name '" + name + "' holds '#', which object paths reserve: named '" + clean +
             "'");
  }
  return clean;
}

}  // namespace

SceneObject::SceneObject(World& world, std::string name)
    : Object(CheckedName(std::move(name))), world_(&world) {}

SceneObject::~SceneObject() {
  // Components first: they may still look at their object's children while going away.
  components_.clear();
  children_.clear();
}

// Components carry their object's name, so it is passed on to each of them. The base call comes
// last because it moves the string away.
void SceneObject::SetName(std::string name) {
  name = CheckedName(std::move(name));
  for (auto& component : components_) {
    component->SetName(name);
  }
  Object::SetName(std::move(name));
}

// An object is active when it and all its ancestors are; the topmost node's sceneRoot_ decides
// whether it is in the scene. The walk can stop at an ancestor with a current version because that
// cache covers everything above it. A change of active_, parent_ or sceneRoot_ must therefore move
// the version, or stale answers stay.
const SceneObject::HierarchyState& SceneObject::Hierarchy() const {
  const std::uint64_t version = world_->StructureVersion();
  if (hierarchy_.version == version) {
    return hierarchy_;
  }
  // Up to the root or to the nearest ancestor that already knows; a loop, since chains can be
  // deep.
  bool active = true;
  bool inScene = false;
  for (const SceneObject* node = this;; node = node->parent_) {
    active = active && node->active_;
    const SceneObject* up = node->parent_;
    if (up == nullptr) {
      inScene = node->sceneRoot_;
      break;
    }
    if (up->hierarchy_.version == version) {
      active = active && up->hierarchy_.active;
      inScene = up->hierarchy_.inScene;
      break;
    }
  }
  hierarchy_ = {version, active, inScene};
  return hierarchy_;
}

void SceneObject::SetActive(bool active) {
  if (active_ == active) {
    return;
  }
  // Read before the flag changes. Under an inactive ancestor both readings are false, so neither
  // creation calls nor a stop of routines follows.
  const bool wasActive = ActiveInHierarchy();
  active_ = active;
  StructureChanged();
  const bool nowActive = ActiveInHierarchy();
  if (!InScene() || wasActive == nowActive) {
    return;
  }
  if (nowActive) {
    Lifecycle::RunCreationCalls(*this);
  } else {
    world_->StopRoutinesInSubtree(*this);
  }
}

std::vector<SceneObject*> SceneObject::Children() const {
  std::vector<SceneObject*> result;
  result.reserve(children_.size());
  for (const auto& child : children_) {
    result.push_back(child.get());
  }
  return result;
}

SceneObject* SceneObject::Child(std::size_t index) const {
  return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Component*> SceneObject::Components() const {
  std::vector<Component*> result;
  result.reserve(components_.size());
  for (const auto& component : components_) {
    result.push_back(component.get());
  }
  return result;
}

bool SceneObject::IsDescendantOf(const SceneObject& ancestor) const {
  for (const SceneObject* node = parent_; node != nullptr; node = node->parent_) {
    if (node == &ancestor) {
      return true;
    }
  }
  return false;
}

SceneObject& SceneObject::Root() {
  SceneObject* node = this;
  while (node->parent_ != nullptr) {
    node = node->parent_;
  }
  return *node;
}

// Takes one segment per pass: "a/b#2/c" looks for "a" among the children, then "b#2" below it,
// then "c". A segment without a match ends the walk with null. A trailing slash has no effect,
// since "a/" leaves an empty rest.
SceneObject* SceneObject::Find(std::string_view path) {
  SceneObject* node = this;
  while (!path.empty() && node != nullptr) {
    const auto slash = path.find(kPathSeparator);
    const std::string_view segment = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    node = FindSegment(node->children_, segment);
  }
  return node;
}

std::string SceneObject::PathSegmentOf() const {
  if (parent_ != nullptr) {
    return SegmentAmong(parent_->children_, *this);
  }
  return sceneRoot_ ? SegmentAmong(world_->roots_, *this) : Name();
}

std::string SceneObject::Path() const {
  std::string path = PathSegmentOf();
  for (const SceneObject* node = parent_; node != nullptr; node = node->parent_) {
    path = node->PathSegmentOf() + kPathSeparator + path;
  }
  return path;
}

// Owner, type and name are set and the component is in the list before Create runs, so creation
// code can already reach its object. The reference outlives the move, which hands over the pointer
// and leaves the component in place.
void SceneObject::AttachComponent(std::unique_ptr<Component> component, const std::type_info& type,
                                  bool runCreation) {
  Component& attached = *component;
  attached.owner_ = this;
  attached.type_ = world_->Registry().Find(std::type_index(type));
  attached.SetName(Name());
  components_.push_back(std::move(component));
  StructureChanged();
  if (runCreation && InScene() && ActiveInHierarchy()) {
    Lifecycle::Create(attached);
  }
}

SceneObject& SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
  child->parent_ = this;
  children_.push_back(std::move(child));
  StructureChanged();
  return *children_.back();
}

// The returned pointer is the sole owner: a caller that drops it destroys the object.
std::unique_ptr<SceneObject> SceneObject::DetachFromParent() {
  if (parent_ == nullptr) {
    if (!sceneRoot_) {
      throw std::logic_error("'" + Path() + "' has no parent to leave");
    }
    return world_->TakeRoot(*this);
  }
  auto& siblings = parent_->children_;
  auto found = std::find_if(siblings.begin(), siblings.end(),
                            [this](const auto& child) { return child.get() == this; });
  // Moved out first, since erasing a filled slot would delete this object.
  std::unique_ptr<SceneObject> self = std::move(*found);
  siblings.erase(found);
  parent_ = nullptr;
  StructureChanged();
  return self;
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorld) {
  if (parent == parent_ && (parent != nullptr || sceneRoot_)) {
    return;
  }
  if (parent == this || (parent != nullptr && parent->IsDescendantOf(*this))) {
    throw std::invalid_argument("cannot parent '" + Path() + "' under itself or a descendant");
  }
  if (parent != nullptr && parent->world_ != world_) {
    throw std::invalid_argument("cannot parent '" + Path() + "' into another world");
  }
  // Placement and activity are read while the object still hangs in its old place; once detached,
  // its old ancestors no longer count.
  const glm::mat4 worldBefore = WorldMatrix();
  const bool wasActive = InScene() && ActiveInHierarchy();
  std::unique_ptr<SceneObject> self = DetachFromParent();
  if (parent != nullptr) {
    parent->AddChild(std::move(self));
  } else {
    world_->AddRoot(std::move(self));
  }
  // Solves parent * local = old world for local: an object at x = 5 put under an unrotated,
  // unscaled parent at x = 2 gets local x = 3. Skew and perspective are discarded, so a shape
  // sheared by rotated, unevenly scaled parents is not kept exactly.
  if (keepWorld) {
    const glm::mat4 parentWorld = parent != nullptr ? parent->WorldMatrix() : glm::mat4(1.0f);
    const glm::mat4 local = glm::inverse(parentWorld) * worldBefore;
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(local, localScale_, localRotation_, localPosition_, skew, perspective);
    localStamp_ = world_->TransformChanged();
  }
  StructureChanged();
  const bool nowActive = InScene() && ActiveInHierarchy();
  if (nowActive && !wasActive) {
    Lifecycle::RunCreationCalls(*this);
  } else if (wasActive && !nowActive) {
    world_->StopRoutinesInSubtree(*this);
  }
}

int SceneObject::SiblingIndex() const {
  if (parent_ == nullptr) {
    const auto roots = world_->Roots();
    return static_cast<int>(std::find(roots.begin(), roots.end(), this) - roots.begin());
  }
  const auto& siblings = parent_->children_;
  for (std::size_t i = 0; i < siblings.size(); ++i) {
    if (siblings[i].get() == this) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

// The index counts in the list after this object is taken out and is clamped to it. Moving A to 1
// in A, B, C leaves B, C and then gives B, A, C; 9 means the end and -1 the front.
void SceneObject::SetSiblingIndex(int index) {
  if (parent_ == nullptr) {
    if (!sceneRoot_) {
      return;
    }
    std::unique_ptr<SceneObject> self = world_->TakeRoot(*this);
    auto& roots = world_->roots_;
    const auto at = std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(roots.size()));
    // Hierarchy reads this flag to tell whether the object is in the scene, so it must be set
    // before StructureChanged below.
    self->sceneRoot_ = true;
    roots.insert(roots.begin() + at, std::move(self));
  } else {
    auto& siblings = parent_->children_;
    auto found = std::find_if(siblings.begin(), siblings.end(),
                              [this](const auto& child) { return child.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*found);
    siblings.erase(found);
    const auto at =
        std::clamp<std::ptrdiff_t>(index, 0, static_cast<std::ptrdiff_t>(siblings.size()));
    siblings.insert(siblings.begin() + at, std::move(self));
  }
  StructureChanged();
}

void SceneObject::SetAsLastSibling() {
  SetSiblingIndex(1 << 30);
}

// Template prototypes are not in the scene, so changing them leaves the world unmarked.
void SceneObject::MarkChanged() {
  if (InScene()) {
    world_->MarkChanged();
  }
}

void SceneObject::StructureChanged() {
  // The version moves first, because MarkChanged asks InScene, which caches an answer for the new
  // version. Fields that Hierarchy reads must be set before this method is called, or that fresh
  // cache holds their old values.
  world_->StructureChanged();
  MarkChanged();
}

}  // namespace engine
