#include "game/boards/board_picking.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/boards/required.h"

namespace boards {

CellGroup* PickGroup(engine::World& world, glm::vec2 screenPoint) {
  const engine::Camera& main = Required(engine::Camera::Main(world), "a main camera in the scene");
  const auto hit = engine::Physics::Raycast(world, main.ScreenPointToRay(screenPoint));
  if (!hit || hit->collider == nullptr) {
    return nullptr;
  }
  engine::SceneObject& quad = hit->collider->Owner();
  if (quad.Name().find("Cell") == std::string::npos) {
    return nullptr;
  }
  engine::SceneObject& pieceObject = Required(quad.Parent(), "a piece above the display quad");
  Cell& piece = Required(pieceObject.GetComponent<Cell>(), "a Cell above the display quad");
  engine::SceneObject& groupObject = Required(piece.Owner().Parent(), "a group above the piece");
  return &Required(groupObject.GetComponent<CellGroup>(), "a CellGroup above the piece");
}

}  // namespace boards
