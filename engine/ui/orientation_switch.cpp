/*
 * Derives the target's active state from the screen size alone. OnCreate and Tick both go through
 * Apply, which remembers nothing between calls and does nothing without a target.
 */
#include "engine/ui/orientation_switch.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

void OrientationSwitch::Describe(TypeBuilder<OrientationSwitch>& type) {
  type.Field("target", &OrientationSwitch::target)
      .Field("whenPortrait", &OrientationSwitch::whenPortrait);
}

void OrientationSwitch::OnCreate() {
  Apply();
}

void OrientationSwitch::Tick() {
  Apply();
}

void OrientationSwitch::Apply() {
  SceneObject* object = target.Get();
  if (object == nullptr) {
    return;
  }
  const Screen& screen = GetWorld().Screen();
  // A square screen counts as landscape.
  const bool portrait = screen.Height() > screen.Width();
  const bool active = portrait == whenPortrait;
  // Compares the object's own flag, so SetActive is called only when the state has to change.
  if (object->ActiveSelf() != active) {
    object->SetActive(active);
  }
}

}  // namespace engine
