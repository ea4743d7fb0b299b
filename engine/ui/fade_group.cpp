/*
 * Holds the opacity and pointer setting of a group and combines them from an object up through its
 * parents: alphas multiply, while a single enabled group that does not catch the pointer is enough
 * to refuse it.
 */
#include "engine/ui/fade_group.h"

#include <algorithm>

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace engine {

void FadeGroup::Describe(TypeBuilder<FadeGroup>& type) {
  type.Field("alpha", &FadeGroup::alpha).Field("catchPointer", &FadeGroup::catchPointer);
}

void FadeGroup::SetAlpha(float value) {
  value = std::clamp(value, 0.0f, 1.0f);
  // Compared after clamping, so setting 1.5 on a group already at 1 marks no change.
  if (value != alpha) {
    alpha = value;
    GetWorld().MarkChanged();
  }
}

void FadeGroup::SetCatchPointer(bool value) {
  catchPointer = value;
}

float SubtreeAlpha(const SceneObject& object) {
  float alpha = 1.0f;
  for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
    node->ForEachComponent<FadeGroup>([&alpha](const FadeGroup& group) {
      if (group.Enabled()) {
        // Clamped again because the public field can be set without SetAlpha. Two nested groups at
        // 0.5 give 0.25.
        alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
      }
    });
  }
  return alpha;
}

bool SubtreeCatchesPointer(const SceneObject& object) {
  for (const SceneObject* node = &object; node != nullptr; node = node->Parent()) {
    bool catches = true;
    node->ForEachComponent<FadeGroup>([&catches](const FadeGroup& group) {
      // A disabled group has no say, whatever its catchPointer.
      catches = catches && !(group.Enabled() && !group.catchPointer);
    });
    if (!catches) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
