#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class Cell;

// Pieces that move together. `index` is the group's key in the board's table and its drawing
// order (depth -2 * index; -1 once it takes no further part in play).
class CellGroup : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<CellGroup>& type);

  void UpdateIndex();
  // curPos of every piece = its local position + the group's, z = 0.
  void UpdateCellPos();
  // Moves onto the right place and leaves play: no collider, curPos untouched.
  void SetToRightPosition(glm::vec3 delta);
  // Moves by delta, the pieces' curPos with it.
  void SetToLinkPosition(glm::vec3 delta);
  // Takes over another group's pieces (the list is copied first: it may be that group's own).
  void AddCells(std::vector<engine::Ref<Cell>> addCells);
  void AddCell(engine::Ref<Cell> cell);

  int32_t index = 0;
  std::vector<engine::Ref<Cell>> cells;
  bool setted = false;
};
