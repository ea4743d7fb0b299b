#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/boards/board_rect.h"
#include "game/boards/dc_cell_draw.h"
#include "game/boards/group_table.h"

namespace engine {
class Camera;
class RenderTarget;
class SceneObject;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine
class CellGroup;

// The jigsaw board: pieces with tabs, scattered beside the picture, dragged freely; a dropped
// group snaps onto its place or joins a neighbouring loose group.
class Board_Puzzle : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Board_Puzzle>& type);

  void OnCreate() override;
  void SetData();
  void BoardCreate();
  DC_CellDraw SetJoints(int32_t posX, int32_t posY);
  engine::Routine DrawingCells();
  void Tick() override;
  void CheckGameOver();
  engine::Routine GameOver();
  void SortGroupsUp();
  void SortgroupsDown();
  void OnDestroy() override;

  engine::Ref<engine::SceneObject> rootCells;
  engine::Ref<engine::SceneObject> pictBack;
  engine::Ref<engine::SceneObject> pictOver;
  engine::Ref<CellGroup> prefGroup;
  engine::Ref<engine::Camera> camDraw;
  GroupTable groups;
  bool guiOver = false;
  engine::Ref<CellGroup> curGroup;
  glm::vec3 mousePos{0.0f};
  int32_t sizeCellX = 0;
  int32_t sizeCellY = 0;
  std::shared_ptr<engine::RenderTarget> rTex;
  std::shared_ptr<engine::Texture> texPuzzle;
  float dockValue = 0;
  bool gameover = false;
  int32_t sizeBoardX = 0;
  int32_t sizeBoardY = 0;
  BoardRect rectScreen;

 private:
  void Press(glm::vec3 pointer);
  void Drag(glm::vec3 pointer);
  void Release();
  // The join of the dropped group to a loose neighbour, if one lies within dockValue.
  bool TryJoin();
};
