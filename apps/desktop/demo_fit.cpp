/*
 * Recomputes the fit at start and on each tick, writing to the object and camera only when a value
 * differs, so an unchanged screen marks nothing as changed.
 */
#include "apps/desktop/demo_fit.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"

namespace app {

void DemoFit::Fit() {
  const glm::vec2 screen = GetWorld().Screen().Size();
  if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) {
    return;
  }
  // The smaller ratio keeps both sides inside the screen: 1920x1440 against 1280x720 gives
  // min(1.5, 2) = 1.5, and the camera's half height becomes 1440 / 3 = 480.
  const float fitted = std::min(screen.x / referenceSize.x, screen.y / referenceSize.y);
  if (fitted != scale || Owner().LocalScale() != glm::vec3(fitted, fitted, 1)) {
    scale = fitted;
    Owner().SetLocalScale({fitted, fitted, 1});
  }
  if (engine::Camera* view = camera.Get()) {
    const float size = screen.y / (2 * fitted);
    if (view->orthographicSize != size) {
      view->orthographicSize = size;
      view->MarkChanged();
    }
  }
}

}  // namespace app
