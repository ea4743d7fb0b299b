#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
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

// The logic board: jigsaw pieces handed over one at a time at a staging position beside the
// picture. Set-up, baking and parking the pieces are here; presenting and placing them come
// with the logic play.
class Board_PuzzleLogic : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Board_PuzzleLogic>& type);

  void OnCreate() override;
  void SetData();
  void BoardCreate();
  DC_CellDraw SetJoints(int32_t posX, int32_t posY);
  engine::Routine DrawingCells();
  void Tick() override;
  void CheckGameOver();
  engine::Routine GameOver();
  void SortgroupsUp();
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
  glm::vec3 startPos{0.0f};
  engine::Ref<CellGroup> nextGroup;
  bool gameover = false;
  int32_t sizeBoardX = 0;
  int32_t sizeBoardY = 0;
};
