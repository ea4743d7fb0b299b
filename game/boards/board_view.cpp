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
  if (area.hiddenBelow) {
    // The view's bottom edge lies (1 - shift.y) sizes below the area's centre.
    const float tallest = (centre.y - *area.hiddenBelow) / (1.0f - shift.y);
    size = std::min(size, tallest);
  }
  return {{centre.x + shift.x * size * aspect, centre.y + shift.y * size}, size};
}

float PixelsPerUnit(engine::World& world) {
  return static_cast<float>(world.Screen().Height()) / (2.0f * MainCamera(world).orthographicSize);
}

}  // namespace boards
