#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/boards/board_base.h"
#include "game/boards/dc_cell_draw.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class CellGroup;

// The logic board: jigsaw pieces handed over one at a time. The presented piece glides to a
// staging position beside the picture; dropped within reach of its place it is fixed there,
// otherwise it glides back.
class Board_PuzzleLogic : public BoardBase {
 public:
  static void Describe(engine::TypeBuilder<Board_PuzzleLogic>& type);

  void OnCreate() override;
  void SetData();
  void BoardCreate();
  DC_CellDraw SetJoints(int32_t posX, int32_t posY);
  engine::Routine DrawingCells();
  void Tick() override;
  void CheckGameOver();
  void SortgroupsUp();
  void SortgroupsDown();

  glm::vec3 startPos{0.0f};
  engine::Ref<CellGroup> nextGroup;

 protected:
  PlayArea PlayAreaOf() const override;

 private:
  void Press(glm::vec3 pointer);
  void Present();
  void Release();
};
