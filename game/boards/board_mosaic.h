#pragma once

#include <cstdint>
#include <memory>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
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

// The mosaic board: rectangular tiles of one cell each, shuffled into the grid. Set-up, baking
// and the shuffled first layout are here; swapping tiles comes with the mosaic play.
class Board_Mosaic : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<Board_Mosaic>& type);

  void OnCreate() override;
  void SetData();
  void BoardCreate();
  engine::Routine DrawingCells();
  void Tick() override;
  void CheckGameOver();
  engine::Routine GameOver();
  void SortgroupsUp();
  void OnDestroy() override;

  engine::Ref<engine::SceneObject> rootCells;
  engine::Ref<engine::SceneObject> pictBack;
  engine::Ref<engine::SceneObject> pictOver;
  engine::Ref<CellGroup> prefGroup;
  engine::Ref<engine::Camera> camDraw;
  GroupTable groups;
  int32_t sizeBoardX = 0;
  int32_t sizeBoardY = 0;
  bool guiOver = false;
  engine::Ref<CellGroup> curGroup;
  glm::vec3 mousePos{0.0f};
  int32_t sizeCellX = 0;
  int32_t sizeCellY = 0;
  std::shared_ptr<engine::RenderTarget> rTex;
  std::shared_ptr<engine::Texture> texPuzzle;
  float dockValue = 0;
  engine::Ref<CellGroup> curGroup2;
  glm::vec3 targetPos{0.0f};
  glm::vec3 targetPos2{0.0f};
  bool moveMouse = false;
  bool moveFree = false;
  bool gameover = false;
};
