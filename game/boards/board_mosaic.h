#pragma once

#include <glm/vec3.hpp>

#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/boards/board_base.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine
class CellGroup;

// The mosaic board: rectangular tiles of one cell each, shuffled into the grid. A tile dropped
// onto another swaps places with it; both glide to their new slots. Complete when every tile
// is back in its own slot.
class Board_Mosaic : public BoardBase {
 public:
  static void Describe(engine::TypeBuilder<Board_Mosaic>& type);

  void OnCreate() override;
  void SetData();
  void BoardCreate();
  engine::Routine DrawingCells();
  void Tick() override;
  void CheckGameOver();
  // Tiles lying on their own slot.
  BoardProgress Progress() const override;
  void SortgroupsUp();

  engine::Ref<CellGroup> curGroup2;
  glm::vec3 targetPos{0.0f};
  glm::vec3 targetPos2{0.0f};
  bool moveMouse = false;
  bool moveFree = false;

 protected:
  PlayArea PlayAreaOf() const override;

 private:
  void Press(glm::vec3 pointer);
  // True when the dropped tile found a partner: the glide then starts next frame.
  bool Release();
  void Glide();
  // Each group into the slot of its stacking key.
  void LayOutInStackOrder();
  // The first tile other than the dropped one within dockValue of `p` (x and y only).
  CellGroup* SwapPartnerAt(glm::vec3 p) const;
};
