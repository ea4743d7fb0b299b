// The frame loop of World: one Step is one frame.
#include "engine/core/guard.h"
#include "engine/core/lifecycle.h"
#include "engine/core/log.h"
#include "engine/core/world.h"

namespace engine {

void World::CollectTickable(const SceneObject& node) {
  if (!node.active_) {
    return;
  }
  for (const auto& component : node.components_) {
    if (!component->started_ || !component->enabled_) {
      continue;
    }
    // Types the registry does not know are called, in case they have their own.
    const ComponentType* type = component->Type();
    if (type == nullptr || type->HasTick()) {
      ticked_.push_back(component.get());
    }
    if (type == nullptr || type->HasLateTick()) {
      lateTicked_.push_back(component.get());
    }
  }
  for (const auto& child : node.children_) {
    CollectTickable(*child);
  }
}

void World::Step(float dt) {
  if (inStep_) {
    LogError("World::Step called during a Step; ignored");
    return;
  }
  inStep_ = true;
  ++frame_;
  unscaledDeltaTime_ = dt;
  deltaTime_ = dt * timeScale_;
  time_ += static_cast<double>(deltaTime_);

  mainThread_.Drain();
  RunFirstFrameCalls();
  RunTicks(false);
  RunDueRoutines();
  RunTicks(true);
  if (renderHook_) {
    Guard([] { return std::string("the render hook"); }, [&] { renderHook_(*this); });
  }
  DestroyPending();
  RunPendingSceneLoads();
  input_.EndFrame();
  CollectFinishedRoutines();
  inStep_ = false;
}

void World::ScheduleStart(Component& component) {
  pendingStart_.emplace_back(&component);
}

void World::RunFirstFrameCalls() {
  std::vector<Ref<Component>> pending = std::move(pendingStart_);
  pendingStart_.clear();
  std::vector<Ref<Component>> waiting;
  for (const Ref<Component>& ref : pending) {
    Component* component = ref.Get();
    if (component == nullptr || component->IsStarted() || component->IsDestroyPending()) {
      continue;
    }
    if (!component->IsActiveAndEnabled() || !component->Owner().InScene()) {
      waiting.push_back(ref);  // starts in the first frame it is active and enabled
      continue;
    }
    component->started_ = true;
    tickablesStale_ = true;
    Guard([&] { return "OnStart of " + Lifecycle::Describe(*component); },
          [&] { component->OnStart(); });
  }
  // Components created by the calls above were appended meanwhile; keep both.
  waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
  pendingStart_ = std::move(waiting);
}

const std::vector<Component*>& World::Tickables(bool late) {
  if (tickablesStale_ || tickablesVersion_ != structureVersion_) {
    ticked_.clear();
    lateTicked_.clear();
    for (const auto& root : roots_) {
      CollectTickable(*root);
    }
    tickablesVersion_ = structureVersion_;
    tickablesStale_ = false;
  }
  return late ? lateTicked_ : ticked_;
}

void World::RunTicks(bool late) {
  // A snapshot: objects added during the ticks wait for the next frame, since only here, before
  // the loop, is the list rebuilt. Destruction is deferred, so the pointers stay valid; activity
  // is checked again before each call.
  for (Component* component : Tickables(late)) {
    if (!component->IsAlive() || !component->IsActiveAndEnabled() ||
        !component->Owner().InScene()) {
      continue;
    }
    if (late) {
      Guard([&] { return "LateTick of " + Lifecycle::Describe(*component); },
            [&] { component->LateTick(); });
    } else {
      Guard([&] { return "Tick of " + Lifecycle::Describe(*component); },
            [&] { component->Tick(); });
    }
  }
}

}  // namespace engine
