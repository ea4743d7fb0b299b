#pragma once

#include <glm/vec2.hpp>

namespace engine {
class Camera;
class World;
}  // namespace engine
class CellGroup;

namespace boards {

// The camera the player looks through; a scene without one is an error naming it.
const engine::Camera& MainCamera(engine::World& world);

// The group whose piece is nearest under a screen point (pixels, origin bottom-left) as the
// main camera sees it, counting only pieces whose shape covers the point: the hit collider's
// object must have "Cell" in its name; its parent carries the Cell, whose parent carries the
// group. Null when nothing qualifies.
CellGroup* PickGroup(engine::World& world, glm::vec2 screenPoint);

}  // namespace boards
