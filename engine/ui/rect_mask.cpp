/*
 * Tests the mask and the scroll view separately, so one enabled component clips even if the other
 * is disabled.
 */
#include "engine/ui/rect_mask.h"

#include "engine/core/scene_object.h"
#include "engine/ui/scroll_view.h"

namespace engine {

bool ClipsChildren(const SceneObject& object) {
  const auto* mask = object.GetComponent<RectMask>();
  const auto* scroll = object.GetComponent<ScrollView>();
  return (mask != nullptr && mask->Enabled()) || (scroll != nullptr && scroll->Enabled());
}

}  // namespace engine
