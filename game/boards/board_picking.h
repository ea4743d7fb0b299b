#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}  // namespace engine
class CellGroup;

namespace boards {

// The group whose piece is nearest under a screen point (pixels, origin bottom-left) as the
// main camera sees it: the hit collider's object must have "Cell" in its name; its parent
// carries the Cell, whose parent carries the group. Null when nothing qualifies.
CellGroup* PickGroup(engine::World& world, glm::vec2 screenPoint);

}  // namespace boards
