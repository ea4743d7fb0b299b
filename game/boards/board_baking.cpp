#include "game/boards/board_baking.h"

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/pixel_rect.h"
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

namespace {

// Where the bake drew, in atlas pixels: for each piece, the drawn parts of its layers as the
// drawing camera saw them, together, a pixel wider all round for rasterisation. One rectangle
// a piece, so that no pixel is copied twice; the rest of the atlas is empty.
std::vector<engine::PixelRect> BakedParts(const BoardBase& board, glm::ivec2 origin) {
  const glm::mat4 toClip = board.camDraw->ViewProjection();
  const glm::vec2 targetSize(board.rTex->Width(), board.rTex->Height());
  std::vector<engine::PixelRect> parts;
  parts.reserve(board.groups.size());
  for (const auto& [key, group] : board.groups) {
    const CellDraw& draw = *group->cells.at(0)->draw;
    glm::vec2 low(1e30f), high(-1e30f);
    for (const engine::SceneObject* layer : draw.Owner().Children()) {
      const auto* quad = layer->GetComponent<engine::QuadRenderer>();
      if (quad == nullptr || !layer->ActiveInHierarchy()) {
        continue;
      }
      const glm::vec4& part = quad->drawnPart;
      for (const glm::vec2 corner : {glm::vec2(part.x, part.y), glm::vec2(part.z, part.w)}) {
        const glm::vec4 clip =
            toClip * layer->WorldMatrix() * glm::vec4(corner - glm::vec2(0.5f), 0.0f, 1.0f);
        const glm::vec2 pixel = (glm::vec2(clip) + 1.0f) * 0.5f * targetSize - glm::vec2(origin);
        low = glm::min(low, pixel);
        high = glm::max(high, pixel);
      }
    }
    if (low.x > high.x) {
      continue;  // nothing of this piece was drawn
    }
    const glm::ivec2 from = glm::ivec2(glm::floor(low)) - 1;
    const glm::ivec2 to = glm::ivec2(glm::ceil(high)) + 1;
    parts.push_back({from.x, from.y, to.x - from.x, to.y - from.y});
  }
  return parts;
}

// True once a renderer has drawn the laid-out pieces into the drawing target (the GPU renderer
// makes a target's image when it first draws into it; each set-up makes a new target).
bool BakeDrawn(const BoardBase& board) {
  return board.rTex != nullptr && board.rTex->Gpu() != nullptr;
}

// What the drawing camera rendered, copied into the atlas on the GPU; the camera off and its
// target's image freed.
void ReadBackAtlas(BoardBase& board) {
  const CellSize cell{board.sizeCellX, board.sizeCellY};
  const glm::ivec2 size = AtlasSize(board.sizeBoardX, board.sizeBoardY, cell);
  const glm::vec3 pictureSize = board.pictBack->LocalScale();
  const glm::ivec2 origin =
      BakeReadOrigin({pictureSize.x, pictureSize.y}, board.sizeBoardX, board.sizeBoardY, cell);
  // Copied on the GPU: a CPU copy of the atlas would be the largest thing on the game's heap.
  board.texPuzzle = engine::Texture::CopyOf(*board.rTex, {origin.x, origin.y, size.x, size.y},
                                            "texPuzzle", BakedParts(board, origin));
  if (board.texPuzzle == nullptr) {
    throw std::runtime_error("board: no piece atlas of " + std::to_string(size.x) + " x " +
                             std::to_string(size.y) + " pixels could be made");
  }
  board.camDraw->SetEnabled(false);
  // The drawing target has served: its image would only hold GPU memory until the next bake,
  // which makes it again.
  board.rTex->ReleaseGpu();
}

// Game time of the bake's wait still to come, for a lay-out at game time `laidOutAt`; zero once
// the wait is over (as the routines' own clock rounds it).
double BakeWaitLeft(const BoardBase& board, double laidOutAt) {
  // The tolerance the routines' clock allows for summed frame times.
  constexpr double kRounding = 1e-7;
  const double left = laidOutAt + kBakeWaitSeconds - board.GetWorld().TimePrecise();
  return left > kRounding ? left : 0.0;
}

// The edge masks serve the bake alone: their GPU copy would stay for nothing through play, and
// uploads again for the next bake.
void ReleaseMaskTextures(const CellDraw& draw) {
  for (const engine::SceneObject* layer : draw.Owner().Children()) {
    const auto* quad = layer->GetComponent<engine::QuadRenderer>();
    if (quad == nullptr || quad->GetMaterial() == nullptr) {
      continue;
    }
    if (const std::shared_ptr<engine::Texture> masks = quad->GetMaterial()->GetTexture("_Masks")) {
      masks->ReleaseGpuIfUploadable();
    }
  }
}

}  // namespace

engine::WaitUntil BakeAndCopyAtlas(BoardBase& board) {
  const double laidOutAt = board.GetWorld().TimePrecise();
  return engine::WaitUntil([&board, laidOutAt, copied = false]() mutable {
    const bool over = BakeWaitLeft(board, laidOutAt) <= 0.0;
    if (!copied && (over || BakeDrawn(board))) {
      ReadBackAtlas(board);
      copied = true;
    }
    return over;
  });
}

void ShowDisplayQuads(BoardBase& board) {
  for (auto& [key, group] : board.groups) {
    Cell& piece = *group->cells.at(0);
    ReleaseMaskTextures(*piece.draw);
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
