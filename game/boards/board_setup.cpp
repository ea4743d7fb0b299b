/*
 * Turns the chosen picture and the piece counts into a board ready for baking. SetUpSizes stores
 * counts, scales and cell sizes on the board; SetUpDrawing reads the picture scale back from
 * pictBack to size the drawing target; CloneGroups fills the groups table from the template;
 * CutEdges then shapes the pieces through that table. The steps share no other state than the
 * board and GameChoice, so they must run in this order. Bad counts, a missing picture or an
 * unsuitable picture size end in an exception.
 */
#include "game/boards/board_setup.h"

#include <stdexcept>

#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "game/base/game_choice.h"
#include "game/base/lib.h"
#include "game/boards/board_geometry.h"
#include "game/boards/cell.h"
#include "game/boards/cell_draw.h"
#include "game/boards/cell_group.h"
#include "game/boards/required.h"

namespace boards {

void HideTemplateParts(BoardBase& board) {
  board.pictOver->SetActive(false);
  board.prefGroup->Owner().SetActive(false);
}

// Checks renderer and material separately, so the error tells which of the two is missing; what
// serves only for that text.
engine::Material& MaterialOf(engine::SceneObject& object, const std::string& what) {
  auto& quad = Required(object.GetComponent<engine::QuadRenderer>(), "a renderer on " + what);
  return Required(quad.GetMaterial().get(), "a material on " + what);
}

// Hands out a reference to the shared pointer, not a copy, so code that must keep the texture
// across a change of picture needs its own shared_ptr.
const std::shared_ptr<engine::Texture>& ChosenPictureTexture() {
  if (GameChoice::image == nullptr) {
    throw std::runtime_error("board: no picture chosen (Game.image is empty)");
  }
  const std::shared_ptr<engine::Texture>& texture = GameChoice::image->GetTexture();
  if (texture == nullptr) {
    throw std::runtime_error("board: the chosen picture '" + GameChoice::image->Name() +
                             "' has no texture");
  }
  return texture;
}

void SetUpSizes(BoardBase& board, const BoardRules& rules) {
  board.sizeBoardX = GameChoice::piecesX;
  board.sizeBoardY = GameChoice::piecesY;
  // Stops zero or negative counts before they reach CellSizes and before either picture part is
  // rescaled.
  if (board.sizeBoardX < 1 || board.sizeBoardY < 1) {
    throw std::runtime_error("board: piece counts must be at least 1, got " +
                             std::to_string(board.sizeBoardX) + " x " +
                             std::to_string(board.sizeBoardY));
  }
  const std::shared_ptr<engine::Texture>& texture = ChosenPictureTexture();

  const glm::vec2 scale = PictureScale(texture->Width(), texture->Height());
  // From here on pictBack's scale is the picture size that SetUpDrawing and CloneGroups read.
  board.pictBack->SetLocalScale({scale.x, scale.y, 1.0f});
  board.pictOver->SetLocalScale(board.pictBack->LocalScale());

  const CellSize cell = CellSizes(scale, board.sizeBoardX, board.sizeBoardY);
  // Too many pieces for the picture leave a cell side below 1. Throwing here keeps such a size out
  // of sizeCellX, sizeCellY and dockValue.
  if (cell.x < 1 || cell.y < 1) {
    throw std::runtime_error("board: a picture of " + std::to_string(texture->Width()) + " x " +
                             std::to_string(texture->Height()) + " pixels is too small for " +
                             std::to_string(board.sizeBoardX) + " x " +
                             std::to_string(board.sizeBoardY) + " pieces");
  }
  board.sizeCellX = cell.x;
  board.sizeCellY = cell.y;
  board.dockValue = DockValue(cell, rules.dockDivisor);
}

void SetUpDrawing(BoardBase& board, const BoardRules& rules) {
  const std::shared_ptr<engine::Texture>& texture = ChosenPictureTexture();
  // The picture goes onto the template's first cell, so it is already in place when CloneGroups
  // copies the template.
  CellDraw& draw = Required(board.prefGroup->cells.at(0)->draw.Get(), "the group's CellDraw");
  engine::QuadRenderer& pictureLayer = Required(draw.mesh.Get(), "the picture layer");
  Required(pictureLayer.GetMaterial().get(), "the picture layer's material")
      .SetMainTexture(texture);

  const glm::vec2 scale{board.pictBack->LocalScale()};
  board.camDraw->orthographicSize = static_cast<float>(Trunc(scale.y));
  const glm::ivec2 targetSize = RenderTargetSize(scale);
  // Checked before creation so the player's message can name the sizes; a side of exactly kMaxSide
  // still passes. A target that fails for another reason is caught by the null check below.
  if (targetSize.x > engine::Texture::kMaxSide || targetSize.y > engine::Texture::kMaxSide) {
    throw std::runtime_error(
        "board: a picture of " + std::to_string(texture->Width()) + " x " +
        std::to_string(texture->Height()) + " pixels is too large: its drawing target would be " +
        std::to_string(targetSize.x) + " x " + std::to_string(targetSize.y) +
        " pixels, more than " + std::to_string(engine::Texture::kMaxSide) + " on a side");
  }
  board.rTex = engine::RenderTarget::Create(targetSize.x, targetSize.y, "rTex");
  if (board.rTex == nullptr) {
    throw std::runtime_error("board: no drawing target of " + std::to_string(targetSize.x) + " x " +
                             std::to_string(targetSize.y) + " pixels could be made");
  }
  board.camDraw->target = board.rTex;
  board.camDraw->MarkChanged();

  // Without a picture behind the pieces the texture is set to null, which replaces one the
  // material already carried.
  MaterialOf(*board.pictBack, "pictBack")
      .SetMainTexture(rules.pictureBehindPieces ? texture : nullptr);
  MaterialOf(*board.pictOver, "pictOver").SetMainTexture(texture);
}

void CloneGroups(BoardBase& board) {
  // The table is emptied before the old objects are removed, so a repeated set-up keeps no entry
  // for an earlier piece.
  board.groups.clear();
  Lib::RemoveObjects(board.rootCells.Get());
  const int32_t bX = board.sizeBoardX;
  const int32_t bY = board.sizeBoardY;
  const glm::vec3 pictureSize = board.pictBack->LocalScale();
  for (int32_t posY = 0; posY < bY; ++posY) {
    for (int32_t posX = 0; posX < bX; ++posX) {
      CellGroup& group =
          Required(Lib::AddObject<CellGroup>(board.prefGroup.Get(), board.rootCells.Get(), true),
                   "a CellGroup on the group template");
      // Keys run from 0 without gaps, as the stacking needs: on a board 4 wide, the piece at (1,
      // 2) gets 1 + 4 * 2 = 9.
      group.index = posX + bX * posY;
      DC_Cell data;
      data.posX = posX;
      data.posY = posY;
      data.sizeBoardX = bX;
      data.sizeBoardY = bY;
      data.sizePictX = pictureSize.x;
      data.sizePictY = pictureSize.y;
      data.sizeCellX = board.sizeCellX;
      data.sizeCellY = board.sizeCellY;
      Cell& piece = *group.cells.at(0);
      piece.SetData(data);
      piece.draw->SetData(data);
      group.UpdateIndex();
      board.groups[group.index] = &group;
      piece.mesh->Owner().SetActive(false);
    }
  }
}

// Finds pieces by their cloning key, so it must run before any shuffle or raise changes the keys.
void CutEdges(BoardBase& board, const JointCutter& cut) {
  for (int32_t posY = 0; posY < board.sizeBoardY; ++posY) {
    for (int32_t posX = 0; posX < board.sizeBoardX; ++posX) {
      Cell& piece = *board.groups.at(posX + posY * board.sizeBoardX)->cells.at(0);
      CellDraw& draw = *piece.draw;
      // Stored before the next cut, because CutJointsOf reads the finished edges of the upper and
      // left neighbours from dataDraw.
      draw.dataDraw = cut(posX, posY);
      draw.UpdateJoints();
      piece.SetShape(draw.dataDraw);
    }
  }
}

// The first row has no piece above and the first column none to the left, so those pointers are
// null. On a board 4 wide, (2, 1) looks at key 2 above and key 5 to the left.
DC_CellDraw CutJointsOf(BoardBase& board, int32_t posX, int32_t posY) {
  const int32_t bX = board.sizeBoardX;
  const DC_CellDraw* above =
      posY == 0 ? nullptr : &board.groups.at(posX + bX * (posY - 1))->cells.at(0)->draw->dataDraw;
  const DC_CellDraw* left =
      posX == 0 ? nullptr : &board.groups.at(posY * bX + posX - 1)->cells.at(0)->draw->dataDraw;
  const auto maskCount =
      static_cast<int32_t>(board.prefGroup->cells.at(0)->draw->jointMasks.size());
  engine::Random& random = board.GetWorld().Random();
  // Each draw advances the world's generator, so the shapes depend on the order of the cuts and on
  // earlier draws elsewhere.
  return CutJoints(posX, posY, bX, board.sizeBoardY, above, left, maskCount,
                   [&random](int32_t min, int32_t max) { return random.Range(min, max); });
}

}  // namespace boards
