// End-of-frame destruction of World.
#include <algorithm>

#include "engine/core/guard.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {
namespace {

// Pre-order walk: a node's own components come before those of its children, so DestroyNow calls
// OnDestroy from the top of the subtree downwards.
void CollectComponents(SceneObject& node, std::vector<Component*>& out) {
  for (Component* component : node.Components()) {
    out.push_back(component);
  }
  for (SceneObject* child : node.Children()) {
    CollectComponents(*child, out);
  }
}

// A component that does not count as created is skipped, so its OnDestroy never runs without a
// creation before it.
void CallOnDestroy(Component& component) {
  if (component.IsCreated()) {
    Guard([&] { return "OnDestroy of " + Lifecycle::Describe(component); },
          [&] { component.OnDestroy(); });
  }
}

}  // namespace

void World::Destroy(SceneObject* object) {
  if (object != nullptr) {
    Destroy(*object);
  }
}

void World::Destroy(Object& object) {
  if (auto* sceneObject = dynamic_cast<SceneObject*>(&object)) {
    if (!sceneObject->InScene()) {
      LogError("Destroy: '" + sceneObject->Path() + "' is not part of the scene");
      return;
    }
    sceneObject->destroyPending_ = true;
  } else if (auto* component = dynamic_cast<Component*>(&object)) {
    if (!component->Owner().InScene()) {
      LogError("Destroy: " + Lifecycle::Describe(*component) + " is not part of the scene");
      return;
    }
    component->destroyPending_ = true;
  } else {
    LogError("Destroy: '" + object.Name() + "' is neither a scene object nor a component");
    return;
  }
  // Nothing is freed here; the object lives on until DestroyPending. If one object is queued
  // twice, the first entry frees it and the second Ref gives null.
  pendingDestroy_.emplace_back(&object);
}

void World::ProcessDestroyed() {
  if (inStep_ || switchingScene_) {
    LogError("World::ProcessDestroyed called during a frame; the frame's end does it");
    return;
  }
  DestroyPending();
}

void World::DestroyPending() {
  // OnDestroy calls may destroy more: keep going until nothing is left.
  while (!pendingDestroy_.empty()) {
    // Taking the batch out lets OnDestroy append to pendingDestroy_ without disturbing this loop;
    // those additions form the next batch.
    std::vector<Ref<Object>> batch = std::move(pendingDestroy_);
    pendingDestroy_.clear();
    for (const Ref<Object>& ref : batch) {
      Object* object = ref.Get();
      if (object == nullptr) {
        continue;  // went with an ancestor
      }
      if (auto* sceneObject = dynamic_cast<SceneObject*>(object)) {
        DestroyNow(*sceneObject);
      } else if (auto* component = dynamic_cast<Component*>(object)) {
        DestroyNow(*component);
      }
    }
    MarkChanged();
  }
}

void World::DestroyNow(SceneObject& object) {
  StructureChanged();
  std::vector<Component*> components;
  CollectComponents(object, components);
  // Refs instead of raw pointers, because one OnDestroy may make a later component in the list go
  // away.
  std::vector<Ref<Component>> refs(components.begin(), components.end());
  for (const Ref<Component>& ref : refs) {
    if (Component* component = ref.Get()) {
      CallOnDestroy(*component);
    }
  }
  if (!object.IsAlive()) {
    return;
  }
  // Must come before the detach: the search finds routines through their live owners and the
  // parent chain, and destroying a coroutine frame runs destructors of locals that may still point
  // at these objects.
  StopRoutinesInSubtree(object);
  CollectFinishedRoutines();
  std::unique_ptr<SceneObject> owned = object.DetachFromParent();
  owned.reset();
}

void World::DestroyNow(Component& component) {
  StructureChanged();
  CallOnDestroy(component);
  // Matches routines by the component's address, so it has to run before the erase below.
  StopRoutines(component);
  CollectFinishedRoutines();
  auto& list = component.Owner().components_;
  auto found = std::find_if(list.begin(), list.end(),
                            [&](const auto& candidate) { return candidate.get() == &component; });
  if (found != list.end()) {
    // Drops the list's owning pointer; `component` must not be used after this.
    list.erase(found);
  }
  // Again: the OnDestroy calls above may have filled caches while it was still there.
  StructureChanged();
}

}  // namespace engine
