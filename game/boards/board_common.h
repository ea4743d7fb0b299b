#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "game/boards/board_geometry.h"
#include "game/boards/cell.h"
#include "game/boards/cell_draw.h"
#include "game/boards/cell_group.h"
#include "game/boards/required.h"
#include "game/core/game.h"
#include "game/core/lib.h"

// The set-up, baking and stacking steps the three boards share. The boards keep the same
// field names, so each step is written once over the board type; each board's own file calls
// them in its operations, in the order its set-up and play follow.
namespace boards {

// How a board kind differs in set-up.
struct SetupRules {
  int32_t dockDivisor = 4;           // dockValue = min(cell x, cell y) / dockDivisor
  bool pictureBehindPieces = false;  // pictBack shows the picture (logic board)
};

// Creation call: the full picture and the group template start hidden.
template <class B>
void HideTemplateParts(B& board) {
  board.pictOver->SetActive(false);
  board.prefGroup->Owner().SetActive(false);
}

inline engine::Material& MaterialOf(engine::SceneObject& object, const std::string& what) {
  auto& quad = Required(object.GetComponent<engine::QuadRenderer>(), "a renderer on " + what);
  return Required(quad.GetMaterial().get(), "a material on " + what);
}

// SetData steps 1 to 9: sizes from the picture and the piece counts, render target, picture.
template <class B>
void SetUpSizes(B& board, const SetupRules& rules) {
  board.sizeBoardX = Game::piecesX;
  board.sizeBoardY = Game::piecesY;
  if (board.sizeBoardX < 1 || board.sizeBoardY < 1) {
    throw std::runtime_error("board: piece counts must be at least 1, got " +
                             std::to_string(board.sizeBoardX) + " x " +
                             std::to_string(board.sizeBoardY));
  }
  engine::Picture& picture = Required(Game::image.get(), "a chosen picture (Game.image)");
  const std::shared_ptr<engine::Texture>& texture = picture.GetTexture();
  Required(texture.get(), "the picture's texture");

  const glm::vec2 scale = PictureScale(texture->Width(), texture->Height());
  board.pictBack->SetLocalScale({scale.x, scale.y, 1.0f});
  board.pictOver->SetLocalScale(board.pictBack->LocalScale());

  const CellSize cell = CellSizes(scale, board.sizeBoardX, board.sizeBoardY);
  if (cell.x < 1 || cell.y < 1) {
    throw std::runtime_error("board: a picture of " + std::to_string(texture->Width()) + " x " +
                             std::to_string(texture->Height()) + " pixels is too small for " +
                             std::to_string(board.sizeBoardX) + " x " +
                             std::to_string(board.sizeBoardY) + " pieces");
  }
  board.sizeCellX = cell.x;
  board.sizeCellY = cell.y;
  board.dockValue = DockValue(cell, rules.dockDivisor);

  CellDraw& draw = *board.prefGroup->cells.at(0)->draw;
  MaterialOf(Required(draw.mesh.Get(), "the picture layer").Owner(), "the picture layer")
      .SetMainTexture(texture);

  board.camDraw->orthographicSize = static_cast<float>(Trunc(scale.y));
  const glm::ivec2 targetSize = RenderTargetSize(scale);
  board.rTex = engine::RenderTarget::Create(targetSize.x, targetSize.y, "rTex");
  Required(board.rTex.get(), "a render target of " + std::to_string(targetSize.x) + " x " +
                                 std::to_string(targetSize.y) + " pixels (picture too large)");
  board.camDraw->target = board.rTex;
  board.camDraw->MarkChanged();

  MaterialOf(*board.pictBack, "pictBack")
      .SetMainTexture(rules.pictureBehindPieces ? texture : nullptr);
  MaterialOf(*board.pictOver, "pictOver").SetMainTexture(texture);
}

// BoardCreate steps 1 to 3: one group per piece, set up, stacked by index, display quad hidden.
template <class B>
void CloneGroups(B& board) {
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

// BoardCreate step 4 (jigsaw and logic boards): tabs and sockets, row by row.
template <class B>
void CutEdges(B& board) {
  for (int32_t posY = 0; posY < board.sizeBoardY; ++posY) {
    for (int32_t posX = 0; posX < board.sizeBoardX; ++posX) {
      CellDraw& draw = *board.groups.at(posX + posY * board.sizeBoardX)->cells.at(0)->draw;
      draw.dataDraw = board.SetJoints(posX, posY);
      draw.UpdateJoints();
    }
  }
}

// SetJoints over the board's groups and the world's shared generator.
template <class B>
DC_CellDraw CutJointsOf(B& board, int32_t posX, int32_t posY) {
  const int32_t bX = board.sizeBoardX;
  const DC_CellDraw* above =
      posY == 0 ? nullptr : &board.groups.at(posX + bX * (posY - 1))->cells.at(0)->draw->dataDraw;
  const DC_CellDraw* left =
      posX == 0 ? nullptr : &board.groups.at(posY * bX + posX - 1)->cells.at(0)->draw->dataDraw;
  const auto maskCount =
      static_cast<int32_t>(board.prefGroup->cells.at(0)->draw->jointMasks.size());
  engine::Random& random = board.GetWorld().Random();
  return CutJoints(posX, posY, bX, board.sizeBoardY, above, left, maskCount,
                   [&random](int32_t min, int32_t max) { return random.Range(min, max); });
}

// DrawingCells step 1, before the wait: the bake layout in front of the drawing camera.
template <class B>
void LayOutForBake(B& board) {
  board.camDraw->SetEnabled(true);
  if (board.texPuzzle) {
    board.texPuzzle->ReleaseGpu();
    board.texPuzzle.reset();
  }
  const int32_t camX = Trunc(board.camDraw->Owner().LocalPosition().x);
  const CellSize cell{board.sizeCellX, board.sizeCellY};
  for (auto& [key, group] : board.groups) {
    const DC_Cell& d = group->cells.at(0)->data;
    group->Owner().SetLocalPosition(
        BakePosition(camX, d.posX, d.posY, d.sizeBoardX, d.sizeBoardY, cell));
  }
}

// DrawingCells step 2.1 to 2.6: the rendered pieces into the atlas, display quads on.
template <class B>
void ReadBackAtlas(B& board) {
  const CellSize cell{board.sizeCellX, board.sizeCellY};
  const glm::ivec2 size = AtlasSize(board.sizeBoardX, board.sizeBoardY, cell);
  board.texPuzzle = engine::Texture::Create(size.x, size.y, "texPuzzle");
  Required(board.texPuzzle.get(), "a piece atlas of " + std::to_string(size.x) + " x " +
                                      std::to_string(size.y) + " pixels");
  const glm::vec3 pictureSize = board.pictBack->LocalScale();
  const glm::ivec2 origin =
      BakeReadOrigin({pictureSize.x, pictureSize.y}, board.sizeBoardX, board.sizeBoardY, cell);
  board.texPuzzle->ReadPixels(*board.rTex, {origin.x, origin.y, size.x, size.y}, 0, 0);
  board.texPuzzle->Apply();
  board.camDraw->SetEnabled(false);
  for (auto& [key, group] : board.groups) {
    Cell& piece = *group->cells.at(0);
    board.GetWorld().Destroy(piece.draw->Owner());
    piece.mesh->Owner().SetActive(true);
    piece.mesh->GetMaterial()->SetMainTexture(board.texPuzzle);
  }
}

// Raise: `curGroup` to the top key, every group above its old key down by one.
template <class B>
void RaiseCurrentGroup(B& board) {
  const int32_t last = static_cast<int32_t>(board.groups.size()) - 1;
  for (int32_t i = board.curGroup->index; i < last; ++i) {
    board.groups[i] = board.groups.at(i + 1);
    board.groups[i]->index = i;
    board.groups[i]->UpdateIndex();
  }
  board.groups[last] = board.curGroup;
  board.curGroup->index = last;
  board.curGroup->UpdateIndex();
}

// Lower after placing: `curGroup` (at the top) exchanges keys with the bottom group.
template <class B>
void ExchangeTopAndBottom(B& board) {
  const int32_t last = static_cast<int32_t>(board.groups.size()) - 1;
  board.groups[last] = board.groups.at(0);
  board.groups[last]->index = last;
  board.groups[last]->UpdateIndex();
  board.groups[0] = board.curGroup;
  board.curGroup->index = 0;
  board.curGroup->UpdateIndex();
}

// Destruction call: the board's render target and atlas go with it.
template <class B>
void ReleaseTextures(B& board) {
  if (board.texPuzzle) {
    board.texPuzzle->ReleaseGpu();
    board.texPuzzle.reset();
  }
  if (board.rTex) {
    if (engine::Camera* camera = board.camDraw.Get(); camera != nullptr) {
      camera->target.reset();
    }
    board.rTex->ReleaseGpu();
    board.rTex.reset();
  }
}

}  // namespace boards
