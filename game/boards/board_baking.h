#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "game/boards/board_geometry.h"
#include "game/boards/cell.h"
#include "game/boards/cell_draw.h"
#include "game/boards/cell_group.h"

// The bake the three boards share: every piece drawn once through its masks by the drawing
// camera, read back into one atlas, then shown as a plain quad sampling its block of it.
namespace boards {

// Before the wait: the drawing camera on, any old atlas gone, the pieces laid out before it.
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

// After the wait: what the drawing camera rendered into the atlas; the camera off.
template <class B>
void ReadBackAtlas(B& board) {
  const CellSize cell{board.sizeCellX, board.sizeCellY};
  const glm::ivec2 size = AtlasSize(board.sizeBoardX, board.sizeBoardY, cell);
  board.texPuzzle = engine::Texture::Create(size.x, size.y, "texPuzzle");
  if (board.texPuzzle == nullptr) {
    throw std::runtime_error("board: no piece atlas of " + std::to_string(size.x) + " x " +
                             std::to_string(size.y) + " pixels could be made");
  }
  const glm::vec3 pictureSize = board.pictBack->LocalScale();
  const glm::ivec2 origin =
      BakeReadOrigin({pictureSize.x, pictureSize.y}, board.sizeBoardX, board.sizeBoardY, cell);
  board.texPuzzle->ReadPixels(*board.rTex, {origin.x, origin.y, size.x, size.y}, 0, 0);
  board.texPuzzle->Apply();
  board.camDraw->SetEnabled(false);
}

// Every piece leaves its drawing object behind and shows its display quad on the atlas.
template <class B>
void ShowDisplayQuads(B& board) {
  for (auto& [key, group] : board.groups) {
    Cell& piece = *group->cells.at(0);
    board.GetWorld().Destroy(piece.draw->Owner());
    piece.mesh->Owner().SetActive(true);
    piece.mesh->GetMaterial()->SetMainTexture(board.texPuzzle);
  }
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
