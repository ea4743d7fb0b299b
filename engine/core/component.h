#pragma once

#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace engine {

class SceneObject;
class World;
class ComponentType;

// Behaviour attached to a scene object. Lifecycle, all called by the engine inside a guard:
//   OnCreate   once, when the component is made on an active object (AddComponent, cloning),
//              or at the first activation of its object;
//   OnStart    once, in the first frame in which it is active and enabled, before its Tick;
//   Tick       every frame while active and enabled, in scene order;
//   LateTick   every frame after all Ticks and due routines;
//   OnDestroy  at end-of-frame destruction (only if OnCreate ran).
// A component's name is its object's name.
class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  SceneObject& Owner() const { return *owner_; }
  // The world its object lives in (templates' prototypes belong to the world that loaded them).
  World& GetWorld() const;

  virtual void OnCreate() {}
  virtual void OnStart() {}
  virtual void Tick() {}
  virtual void LateTick() {}
  virtual void OnDestroy() {}

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its object active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Runs the first step now. Refused (with a log line, returns false) when the object is not
  // active in the hierarchy of the scene.
  bool StartRoutine(Routine routine);
  void StopAllRoutines();

  // The registered type name ("Board_Puzzle"); unregistered types give their C++ name.
  std::string TypeName() const;
  const ComponentType* Type() const { return type_; }

  bool IsCreated() const { return created_; }
  bool IsStarted() const { return started_; }
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class SceneObject;
  friend class World;
  friend struct Lifecycle;

  SceneObject* owner_ = nullptr;
  const ComponentType* type_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool destroyPending_ = false;
};

}  // namespace engine
