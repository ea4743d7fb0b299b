#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/routine.h"
#include "game/boards/board_base.h"
#include "game/boards/board_rect.h"
#include "game/boards/dc_cell_draw.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

// The jigsaw board: pieces with tabs, scattered beside the picture, dragged freely; a dropped
// group snaps onto its place or joins a neighbouring loose group.
class Board_Puzzle : public BoardBase {
 public:
  static void Describe(engine::TypeBuilder<Board_Puzzle>& type);

  void OnCreate() override;
  void SetData();
  void BoardCreate();
  DC_CellDraw SetJoints(int32_t posX, int32_t posY);
  engine::Routine DrawingCells();
  void Tick() override;
  void CheckGameOver();
  void SortGroupsUp();
  void SortgroupsDown();

  BoardRect rectScreen;

 protected:
  PlayArea PlayAreaOf() const override;
  void OnViewFitted() override;

 private:
  void Press(glm::vec3 pointer);
  void Drag(glm::vec3 pointer);
  void Release();
  // The join of the dropped group to a loose neighbour, if one lies within dockValue.
  bool TryJoin();
  // rectScreen = what the main camera shows.
  void TakeViewAsBounds();
};
