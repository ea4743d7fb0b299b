/*
 * Moves a set of pieces as one. The pieces are children of the group's object, so shifting the
 * group shifts them on screen, while their curPos is a separate record that a move has to update
 * itself or leave alone.
 */
#include "game/boards/cell_group.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/physics/box_collider.h"
#include "engine/render/quad_renderer.h"
#include "game/boards/cell.h"

void CellGroup::Describe(engine::TypeBuilder<CellGroup>& type) {
  type.Field("index", &CellGroup::index)
      .Field("cells", &CellGroup::cells)
      .RuntimeField("setted", &CellGroup::setted);
}

void CellGroup::UpdateIndex() {
  glm::vec3 position = Owner().LocalPosition();
  // Smaller z lies nearer the viewer: index 3 gives -6 and covers index 2 at -4, while a finished
  // group at -1 lies behind every group from index 1 up.
  position.z = setted ? -1.0f : static_cast<float>(-2 * index);
  Owner().SetLocalPosition(position);
}

void CellGroup::UpdateCellPos() {
  const glm::vec3 groupPosition = Owner().LocalPosition();
  for (const engine::Ref<Cell>& cell : cells) {
    // Only positions are added, so a rotation or scale on the group would not show in curPos. A
    // piece at (3, 4) in a group at (10, 0) gets (13, 4).
    cell->curPos = cell->Owner().LocalPosition() + groupPosition;
    cell->curPos.z = 0.0f;
  }
}

void CellGroup::SetToRightPosition(glm::vec3 delta) {
  // The depth changes only when UpdateIndex next runs.
  setted = true;
  Owner().SetLocalPosition(Owner().LocalPosition() + delta);
  for (const engine::Ref<Cell>& cell : cells) {
    if (auto* collider = cell->mesh->Owner().GetComponent<engine::BoxCollider>()) {
      collider->SetEnabled(false);
    }
  }
}

void CellGroup::SetToLinkPosition(glm::vec3 delta) {
  Owner().SetLocalPosition(Owner().LocalPosition() + delta);
  for (const engine::Ref<Cell>& cell : cells) {
    cell->curPos += delta;
  }
}

void CellGroup::AddCells(std::vector<engine::Ref<Cell>> addCells) {
  for (engine::Ref<Cell>& cell : addCells) {
    AddCell(cell);
  }
}

void CellGroup::AddCell(engine::Ref<Cell> cell) {
  cells.push_back(cell);
  engine::SceneObject& piece = cell->Owner();
  piece.SetParent(&Owner(), true);
  glm::vec3 position = piece.LocalPosition();
  // The group alone carries the depth, so its pieces stay flat within it.
  position.z = 0.0f;
  piece.SetLocalPosition(position);
}
