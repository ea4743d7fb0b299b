#include "game/boards/board_mosaic.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/audio/audio_module.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "game/boards/board_baking.h"
#include "game/boards/board_geometry.h"
#include "game/boards/board_picking.h"
#include "game/boards/board_setup.h"
#include "game/boards/board_sounds.h"
#include "game/boards/board_stacking.h"
#include "game/boards/board_view.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"

namespace {

constexpr BoardRules kMosaicRules{.dockDivisor = 2, .pictureBehindPieces = false};

// Tiles come within 1 unit of their targets before they are set on them exactly.
constexpr float kArrived = 1.0f;

glm::vec3 Lerp(glm::vec3 from, glm::vec3 to, float t) {
  return glm::mix(from, to, glm::clamp(t, 0.0f, 1.0f));
}

}  // namespace

void Board_Mosaic::Describe(engine::TypeBuilder<Board_Mosaic>& type) {
  type.Field("rootCells", &Board_Mosaic::rootCells)
      .Field("pictBack", &Board_Mosaic::pictBack)
      .Field("pictOver", &Board_Mosaic::pictOver)
      .Field("prefGroup", &Board_Mosaic::prefGroup)
      .Field("camDraw", &Board_Mosaic::camDraw)
      .RuntimeField("groups", &Board_Mosaic::groups)
      .RuntimeField("sizeBoardX", &Board_Mosaic::sizeBoardX)
      .RuntimeField("sizeBoardY", &Board_Mosaic::sizeBoardY)
      .RuntimeField("guiOver", &Board_Mosaic::guiOver)
      .RuntimeField("curGroup", &Board_Mosaic::curGroup)
      .RuntimeField("mousePos", &Board_Mosaic::mousePos)
      .RuntimeField("sizeCellX", &Board_Mosaic::sizeCellX)
      .RuntimeField("sizeCellY", &Board_Mosaic::sizeCellY)
      .RuntimeField("rTex", &Board_Mosaic::rTex)
      .RuntimeField("texPuzzle", &Board_Mosaic::texPuzzle)
      .RuntimeField("dockValue", &Board_Mosaic::dockValue)
      .RuntimeField("curGroup2", &Board_Mosaic::curGroup2)
      .RuntimeField("targetPos", &Board_Mosaic::targetPos)
      .RuntimeField("targetPos2", &Board_Mosaic::targetPos2)
      .RuntimeField("moveMouse", &Board_Mosaic::moveMouse)
      .RuntimeField("moveFree", &Board_Mosaic::moveFree)
      .RuntimeField("gameover", &Board_Mosaic::gameover)
      .Operation("SetData", &Board_Mosaic::SetData);
}

void Board_Mosaic::OnCreate() {
  boards::HideTemplateParts(*this);
}

void Board_Mosaic::SetData() {
  boards::SetUpSizes(*this, kMosaicRules);
  boards::SetUpDrawing(*this, kMosaicRules);
  BoardCreate();
  MarkSetUp();
  FitMainCamera();
}

// The tiles keep the side masks their template materials carry: no edges are cut.
void Board_Mosaic::BoardCreate() {
  boards::CloneGroups(*this);
  StartRoutine(DrawingCells());
}

engine::Routine Board_Mosaic::DrawingCells() {
  boards::LayOutForBake(*this);
  co_await boards::BakeAndCopyAtlas(*this);
  boards::ShowDisplayQuads(*this);

  boards::ShuffleStack(*this);
  LayOutInStackOrder();
  // A shuffle can leave every tile in its own slot (one 2 x 2 board in 24): the board would
  // show the solved picture with nothing to do. Two tiles trade slots and stacking keys instead.
  if (const BoardProgress progress = Progress();
      progress.all > 1 && progress.placed == progress.all) {
    std::swap(groups.at(0), groups.at(1));
    for (int32_t key = 0; key < 2; ++key) {
      groups.at(key)->index = key;
      groups.at(key)->UpdateIndex();
    }
    LayOutInStackOrder();
  }
}

// The group with key k in slot k, slot rows from the bottom, all at depth 0.
void Board_Mosaic::LayOutInStackOrder() {
  const boards::CellSize cell{sizeCellX, sizeCellY};
  for (int32_t i = 0; i < sizeBoardY; ++i) {
    for (int32_t j = 0; j < sizeBoardX; ++j) {
      groups.at(j + i * sizeBoardX)
          ->Owner()
          .SetLocalPosition(boards::MosaicSlot(j, i, sizeBoardX, sizeBoardY, cell));
    }
  }
}

// The grid, which is the picture's size.
PlayArea Board_Mosaic::PlayAreaOf() const {
  const glm::vec2 half = glm::vec2(pictBack->LocalScale()) * 0.5f;
  return {-half, half, std::nullopt};
}

void Board_Mosaic::Tick() {
  const engine::Input& input = GetWorld().Input();
  const glm::vec3 pointer = ReadPointer();

  // The UI guard keeps presses on window elements away from the tiles. A drag step or a
  // release over a window element still belongs to the held tile: a lost release would leave
  // it off its slot with its home forgotten, and the picture could no longer be completed.
  if (!guiOver && input.PointerDown() && !gameover && !moveFree) {
    Press(pointer);
  }
  if (input.PointerHeld() && curGroup && !gameover && moveMouse) {
    DragCurrentGroup(pointer);
  }
  if (input.PointerUp() && curGroup && !gameover && moveMouse && Release()) {
    return;
  }
  if (!moveMouse && moveFree) {
    Glide();
  }
}

void Board_Mosaic::Press(glm::vec3 pointer) {
  moveMouse = true;
  CellGroup* hit = boards::PickGroup(GetWorld(), {pointer.x, pointer.y});
  if (hit == nullptr) {
    return;
  }
  curGroup = hit;
  targetPos = hit->Owner().LocalPosition();
  SortgroupsUp();
  mousePos = pointer;
  engine::PlaySound(GetWorld(), boards::kSoundPickUp);
}

bool Board_Mosaic::Release() {
  moveMouse = false;
  moveFree = true;
  engine::PlaySound(GetWorld(), boards::kSoundDrop);
  CellGroup* partner = SwapPartnerAt(curGroup->Owner().LocalPosition());
  if (partner == nullptr) {
    return false;
  }
  const glm::vec3 partnerPosition = partner->Owner().LocalPosition();
  curGroup2 = partner;
  targetPos2 = targetPos;
  targetPos = {partnerPosition.x, partnerPosition.y, curGroup->Owner().LocalPosition().z};
  targetPos2.z = partnerPosition.z;
  return true;
}

CellGroup* Board_Mosaic::SwapPartnerAt(glm::vec3 p) const {
  p.z = 0.0f;
  for (const auto& [key, group] : groups) {
    if (group == curGroup) {
      continue;
    }
    glm::vec3 q = group->Owner().LocalPosition();
    q.z = 0.0f;
    if (glm::distance(p, q) < dockValue) {
      return group.Get();
    }
  }
  return nullptr;
}

void Board_Mosaic::Glide() {
  const float t = 10.0f * GetWorld().DeltaTime();
  float m = 0.0f;
  if (curGroup) {
    engine::SceneObject& tile = curGroup->Owner();
    tile.SetLocalPosition(Lerp(tile.LocalPosition(), targetPos, t));
    m = glm::distance(tile.LocalPosition(), targetPos);
  }
  bool ok = true;
  if (curGroup2) {
    engine::SceneObject& tile = curGroup2->Owner();
    tile.SetLocalPosition(Lerp(tile.LocalPosition(), targetPos2, t));
    ok = glm::distance(tile.LocalPosition(), targetPos2) < kArrived;
  }
  if (m >= kArrived || !ok) {
    return;
  }
  moveFree = false;
  if (curGroup) {
    curGroup->Owner().SetLocalPosition(targetPos);
  }
  if (curGroup2) {
    curGroup2->Owner().SetLocalPosition(targetPos2);
  }
  if (!gameover) {
    CheckGameOver();
    curGroup = nullptr;
  }
}

// One-sided on purpose: while the tiles fill the slots, any wrong layout leaves some tile right
// of or above its place by about a cell; the tolerance takes the slots' one-unit offset.
void Board_Mosaic::CheckGameOver() {
  for (const auto& [key, group] : groups) {
    const glm::vec3 p = group->Owner().LocalPosition();
    const glm::vec3 r = group->cells.at(0)->rightPos;
    if (p.x - r.x > 2.0f || p.y - r.y > 2.0f) {
      return;
    }
  }
  FinishGame();
}

BoardProgress Board_Mosaic::Progress() const {
  BoardProgress progress{0, sizeBoardX * sizeBoardY};
  for (const auto& [key, group] : groups) {
    if (!group || group->cells.empty()) {
      continue;
    }
    const glm::vec3 p = group->Owner().LocalPosition();
    const glm::vec3 r = group->cells.at(0)->rightPos;
    // The same slot tolerance as the completion test, on both sides.
    if (std::abs(p.x - r.x) <= 2.0f && std::abs(p.y - r.y) <= 2.0f) {
      ++progress.placed;
    }
  }
  return progress;
}

void Board_Mosaic::SortgroupsUp() {
  boards::RaiseCurrentGroup(*this);
}
