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
  const auto hit = engine::Physics::Raycast(world, MainCamera(world).ScreenPointToRay(screenPoint));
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
