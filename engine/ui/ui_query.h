#pragma once

#include <glm/glm.hpp>

namespace engine {

class World;
class Graphic;

struct UiQuery {
  // True when the pointer is over an active graphic that catches it: a raycast target whose
  // enclosing fade groups all catch the pointer, inside every clipping rect above it.
  static bool IsPointerOverUI(World& world);
  // The topmost such graphic at `screenPoint` (pixels, origin bottom-left), or null.
  static Graphic* GraphicAt(World& world, glm::vec2 screenPoint);
};

}  // namespace engine
