#include "game/boards/board_baking.h"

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
#include "game/boards/board_stacking.h"
#include "game/boards/cell.h"
#include "game/boards/cell_draw.h"
#include "game/boards/cell_group.h"

namespace boards {

void LayOutForBake(BoardBase& board) {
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

void ReadBackAtlas(BoardBase& board) {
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

void ShowDisplayQuads(BoardBase& board) {
  for (auto& [key, group] : board.groups) {
    Cell& piece = *group->cells.at(0);
    board.GetWorld().Destroy(piece.draw->Owner());
    piece.mesh->Owner().SetActive(true);
    piece.mesh->GetMaterial()->SetMainTexture(board.texPuzzle);
  }
}

void ShuffleStack(BoardBase& board) {
  const auto n = static_cast<int32_t>(board.groups.size());
  engine::Random& random = board.GetWorld().Random();
  for (int i = 0; i < 100; ++i) {
    board.curGroup = board.groups.at(random.Range(0, n));
    RaiseCurrentGroup(board);
  }
  board.curGroup = nullptr;
}

}  // namespace boards
