#include "game/boards/board_picking.h"

#include <stdexcept>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/boards/required.h"

namespace boards {

const engine::Camera& MainCamera(engine::World& world) {
  const engine::Camera* main = engine::Camera::Main(world);
  if (main == nullptr) {
    throw std::runtime_error("board: the scene has no main camera");
  }
  return *main;
}

CellGroup* PickGroup(engine::World& world, glm::vec2 screenPoint) {
  const auto hits =
      engine::Physics::RaycastAll(world, MainCamera(world).ScreenPointToRay(screenPoint));
  // A piece's box holds its tabs and the table around them: only where its picture shows does
  // the press belong to it, else to the next piece behind.
  for (const engine::RaycastHit& hit : hits) {
    engine::SceneObject& quad = hit.collider->Owner();
    if (quad.Name().find("Cell") == std::string::npos) {
      continue;
    }
    engine::SceneObject& pieceObject = Required(quad.Parent(), "a piece above the display quad");
    Cell& piece = Required(pieceObject.GetComponent<Cell>(), "a Cell above the display quad");
    if (!piece.ShowsAt(hit.point)) {
      continue;
    }
    engine::SceneObject& groupObject = Required(piece.Owner().Parent(), "a group above the piece");
    return &Required(groupObject.GetComponent<CellGroup>(), "a CellGroup above the piece");
  }
  return nullptr;
}

}  // namespace boards
