#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/boards/board_base.h"
#include "game/boards/dc_cell_draw.h"

namespace engine {
class Material;
class SceneObject;
class Texture;
}  // namespace engine

// The set-up the three boards share: sizes, drawing target and picture, one group per piece,
// edge cutting. Each board's own file calls these in the order its set-up follows.
namespace boards {

// Creation call: the full picture and the group template start hidden.
void HideTemplateParts(BoardBase& board);

// The material of a template part's renderer; a part without one is a template error.
engine::Material& MaterialOf(engine::SceneObject& object, const std::string& what);

// The chosen picture's texture; a missing one is the player's input, not the template's fault.
const std::shared_ptr<engine::Texture>& ChosenPictureTexture();

// Piece counts, picture and cell sizes and the snapping distance.
void SetUpSizes(BoardBase& board, const BoardRules& rules);

// The picture into the group template, the drawing camera's size and target, the picture
// behind and over the pieces.
void SetUpDrawing(BoardBase& board, const BoardRules& rules);

// One group per piece, row by row: set up, stacked by index, display quad hidden until baked.
void CloneGroups(BoardBase& board);

// The edge shapes of the piece at (posX, posY): the board's SetJoints.
using JointCutter = std::function<DC_CellDraw(int32_t posX, int32_t posY)>;

// Tabs and sockets (jigsaw and logic boards), row by row, each piece's from `cut`.
void CutEdges(BoardBase& board, const JointCutter& cut);

// SetJoints over the board's groups and the world's shared generator.
DC_CellDraw CutJointsOf(BoardBase& board, int32_t posX, int32_t posY);

}  // namespace boards
