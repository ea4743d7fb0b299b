/*
 * Brings components to life: RunCreationCalls gathers the uncreated ones of an active subtree as
 * weak refs, then checks each again and passes it to Create.
 */
#include "engine/core/lifecycle.h"

#include <vector>

#include "engine/core/component.h"
#include "engine/core/guard.h"
#include "engine/core/ref.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {
namespace {

void CollectUncreated(SceneObject& node, std::vector<Ref<Component>>& out) {
  // An inactive object cuts off its whole subtree.
  if (!node.ActiveSelf()) {
    return;
  }
  for (Component* component : node.Components()) {
    if (!component->IsCreated()) {
      out.emplace_back(component);
    }
  }
  for (SceneObject* child : node.Children()) {
    CollectUncreated(*child, out);
  }
}

}  // namespace

void Lifecycle::Create(Component& component) {
  // Set before OnCreate runs, so a nested RunCreationCalls skips this component; it stays set if
  // OnCreate throws, so there is no second attempt.
  component.created_ = true;
  component.GetWorld().ScheduleStart(component);
  component.GetWorld().MarkChanged();
  Guard([&] { return "OnCreate of " + Describe(component); }, [&] { component.OnCreate(); });
}

void Lifecycle::RunCreationCalls(SceneObject& root) {
  if (!root.InScene() || !root.ActiveInHierarchy()) {
    return;
  }
  // Collected first: creation calls may add, move or deactivate objects.
  std::vector<Ref<Component>> pending;
  CollectUncreated(root, pending);
  for (const Ref<Component>& ref : pending) {
    Component* component = ref.Get();
    // An earlier OnCreate may have destroyed, created, deactivated or detached this component
    // since it was collected.
    if (component != nullptr && !component->IsCreated() && component->Owner().ActiveInHierarchy() &&
        component->Owner().InScene()) {
      Create(*component);
    }
  }
}

std::string Lifecycle::Describe(const Component& component) {
  return component.TypeName() + " on '" + component.Owner().Path() + "'";
}

}  // namespace engine
