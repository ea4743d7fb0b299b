#include "game/boards/board_view.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/boards/board_picking.h"

namespace boards {

CameraView FitView(const PlayArea& area, float aspect, const ScreenInsets& insets) {
  const glm::vec2 extent = area.max - area.min;
  const glm::vec2 centre = (area.max + area.min) * 0.5f;
  const float freeWidth = 1.0f - insets.left - insets.right;
  const float freeHeight = 1.0f - insets.top - insets.bottom;
  float size = std::max(extent.y / (2.0f * freeHeight), extent.x / (2.0f * aspect * freeWidth));
  // The free part of the screen lies off its centre by half the difference of the insets.
  const glm::vec2 shift{insets.right - insets.left, insets.top - insets.bottom};
  float centreY = centre.y + shift.y * size;
  if (area.hiddenBelow && centreY - size < *area.hiddenBelow) {
    // Raise the view until its bottom edge meets the limit, but never above the area's own
    // bottom: what must be in view comes first. Zoom out as far as the area's top then needs
    // to stay below the top inset.
    const float bottom = std::min(*area.hiddenBelow, area.min.y);
    size = std::max(size, (area.max.y - bottom) / (2.0f * (1.0f - insets.top)));
    centreY = std::max(centre.y + shift.y * size, bottom + size);
  }
  return {{centre.x + shift.x * size * aspect, centreY}, size};
}

float PixelsPerUnit(engine::World& world) {
  return static_cast<float>(world.Screen().Height()) / (2.0f * MainCamera(world).orthographicSize);
}

}  // namespace boards
