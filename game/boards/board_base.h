#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>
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
}  // namespace engine
class CellGroup;

// How a board kind differs in set-up.
struct BoardRules {
  int32_t dockDivisor = 4;           // dockValue = min(cell x, cell y) / dockDivisor
  bool pictureBehindPieces = false;  // pictBack shows the picture (logic board)
};

// Pieces (or tiles) in their place, of all the board's pieces.
struct BoardProgress {
  int32_t placed = 0;
  int32_t all = 0;
};

// The part of board space a board's play needs in view: its picture, where pieces lie or wait
// for the player, with room for the largest piece around them.
struct PlayArea {
  glm::vec2 min{0};
  glm::vec2 max{0};
  // Pieces waiting out of play lie below this height; the view must not reach down to it.
  std::optional<float> hiddenBelow;
};

// What the three boards share: the template parts, the sizes, the drawing target and atlas,
// the group table and the pointer state. Each board component derives from it and describes
// these fields itself, in its own order; set-up, baking and stacking are free functions over
// it (board_setup.h, board_baking.h, board_stacking.h).
class BoardBase : public engine::Component {
 public:
  // Play is over: the whole picture shown, the game-over announcement started.
  void FinishGame();
  // The game-over pause, then the announcement; dropped once the player has left the board.
  engine::Routine GameOver();
  // Keeps the main camera fitted to the play area when the screen changes size.
  void LateTick() override;
  void OnDestroy() override;

  // The main camera fitted to this board's play area (after a successful set-up).
  void FitMainCamera();
  // Set once set-up has run to its end; a board without it is half-made.
  bool IsSetUp() const { return setUp_; }

  // The whole picture, faint, under the pieces where it belongs; off at the start.
  void SetReferenceShown(bool shown);
  bool ReferenceShown() const;
  virtual BoardProgress Progress() const;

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
  bool gameover = false;

 protected:
  // Board space the play needs in view (in rootCells' space).
  virtual PlayArea PlayAreaOf() const = 0;
  // Called after the main camera has been fitted (the jigsaw's drag bounds follow the view).
  virtual void OnViewFitted() {}
  void MarkSetUp() { setUp_ = true; }

  // The frame's pointer in screen pixels (z = 0); records in guiOver whether it is over a
  // window element.
  glm::vec3 ReadPointer();
  // Moves curGroup by the pointer's movement since mousePos, converted with the main camera's
  // own scale so that the group stays exactly under the pointer; mousePos follows.
  void DragCurrentGroup(glm::vec3 pointer);

 private:
  bool setUp_ = false;
  engine::Ref<engine::SceneObject> reference_;
  glm::ivec2 fittedScreen_{0};
};
