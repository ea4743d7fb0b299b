#include "game/boards/board_puzzle_logic.h"

#include <algorithm>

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

constexpr BoardRules kLogicRules{.dockDivisor = 4, .pictureBehindPieces = true};

// Where the pieces wait, below the board, until they are presented.
constexpr glm::vec3 kWaiting{0.0f, -800.0f, 0.0f};

}  // namespace

void Board_PuzzleLogic::Describe(engine::TypeBuilder<Board_PuzzleLogic>& type) {
  type.Field("rootCells", &Board_PuzzleLogic::rootCells)
      .Field("pictBack", &Board_PuzzleLogic::pictBack)
      .Field("pictOver", &Board_PuzzleLogic::pictOver)
      .Field("prefGroup", &Board_PuzzleLogic::prefGroup)
      .Field("camDraw", &Board_PuzzleLogic::camDraw)
      .RuntimeField("groups", &Board_PuzzleLogic::groups)
      .RuntimeField("guiOver", &Board_PuzzleLogic::guiOver)
      .RuntimeField("curGroup", &Board_PuzzleLogic::curGroup)
      .RuntimeField("mousePos", &Board_PuzzleLogic::mousePos)
      .RuntimeField("sizeCellX", &Board_PuzzleLogic::sizeCellX)
      .RuntimeField("sizeCellY", &Board_PuzzleLogic::sizeCellY)
      .RuntimeField("rTex", &Board_PuzzleLogic::rTex)
      .RuntimeField("texPuzzle", &Board_PuzzleLogic::texPuzzle)
      .RuntimeField("dockValue", &Board_PuzzleLogic::dockValue)
      .RuntimeField("startPos", &Board_PuzzleLogic::startPos)
      .RuntimeField("nextGroup", &Board_PuzzleLogic::nextGroup)
      .RuntimeField("gameover", &Board_PuzzleLogic::gameover)
      .RuntimeField("sizeBoardX", &Board_PuzzleLogic::sizeBoardX)
      .RuntimeField("sizeBoardY", &Board_PuzzleLogic::sizeBoardY)
      .Operation("SetData", &Board_PuzzleLogic::SetData);
}

void Board_PuzzleLogic::OnCreate() {
  boards::HideTemplateParts(*this);
}

void Board_PuzzleLogic::SetData() {
  // Room on the right for the staging position.
  Owner().Translate({-128.0f, 0.0f, 0.0f});
  boards::SetUpSizes(*this, kLogicRules);
  startPos = {430.0f, -40.0f, 0.0f};
  boards::SetUpDrawing(*this, kLogicRules);
  BoardCreate();
  MarkSetUp();
  FitMainCamera();
}

void Board_PuzzleLogic::BoardCreate() {
  boards::CloneGroups(*this);
  boards::CutEdges(*this, [this](int32_t posX, int32_t posY) { return SetJoints(posX, posY); });
  StartRoutine(DrawingCells());
}

DC_CellDraw Board_PuzzleLogic::SetJoints(int32_t posX, int32_t posY) {
  return boards::CutJointsOf(*this, posX, posY);
}

engine::Routine Board_PuzzleLogic::DrawingCells() {
  boards::LayOutForBake(*this);
  co_await boards::BakeAndCopyAtlas(*this);
  boards::ShowDisplayQuads(*this);

  // Park every piece out of sight, then stack them in a random order.
  for (auto& [key, group] : groups) {
    group->Owner().SetLocalPosition(kWaiting);
  }
  boards::ShuffleStack(*this);
  nextGroup = groups.at(0);
}

// The picture and the staging position with the largest piece around it; the waiting pieces
// stay below the view.
PlayArea Board_PuzzleLogic::PlayAreaOf() const {
  const glm::vec2 reach = boards::kPieceReach * glm::vec2(sizeCellX, sizeCellY);
  const glm::vec2 picture = glm::vec2(pictBack->LocalScale()) * 0.5f;
  const glm::vec2 staging{startPos};
  const float waitingTop = kWaiting.y + reach.y;
  glm::vec2 min = glm::min(-picture, staging - reach);
  // Large pieces: hiding the waiting ones comes before the staged piece's lowest knob, but
  // never before the picture.
  min.y = std::max(min.y, std::min(waitingTop, -picture.y));
  return {min, glm::max(picture, staging + reach), waitingTop};
}

void Board_PuzzleLogic::Tick() {
  const engine::Input& input = GetWorld().Input();
  const glm::vec3 pointer = ReadPointer();

  // The UI guard keeps presses on window elements away from the pieces; a drag step or a
  // release over one still belongs to the held piece, which would otherwise stay stuck to the
  // pointer and keep the presented piece from gliding back.
  if (!guiOver && input.PointerDown() && !gameover) {
    Press(pointer);
  }
  if (input.PointerHeld() && curGroup && !gameover) {
    DragCurrentGroup(pointer);
  } else if (!curGroup && nextGroup && !nextGroup->setted) {
    Present();
  }
  if (input.PointerUp() && curGroup && !gameover) {
    Release();
  }
}

void Board_PuzzleLogic::Press(glm::vec3 pointer) {
  CellGroup* hit = boards::PickGroup(GetWorld(), {pointer.x, pointer.y});
  if (hit == nullptr) {
    return;
  }
  curGroup = hit;
  SortgroupsUp();
  mousePos = pointer;
  engine::PlaySound(GetWorld(), boards::kSoundPickUp);
}

// The presented piece glides toward the staging position; it simply rests once there.
void Board_PuzzleLogic::Present() {
  startPos.z = static_cast<float>(-2 * nextGroup->index);
  engine::SceneObject& piece = nextGroup->Owner();
  const float t = glm::clamp(10.0f * GetWorld().DeltaTime(), 0.0f, 1.0f);
  piece.SetLocalPosition(glm::mix(piece.LocalPosition(), startPos, t));
}

void Board_PuzzleLogic::Release() {
  const glm::vec3 p = curGroup->Owner().LocalPosition();
  const glm::vec3 delta = curGroup->cells.at(0)->rightPos - glm::vec3(p.x, p.y, 0.0f);
  if (glm::length(delta) >= dockValue) {
    engine::PlaySound(GetWorld(), boards::kSoundDrop);
    curGroup = nullptr;
    return;
  }
  curGroup->SetToRightPosition(delta);
  engine::PlaySound(GetWorld(), boards::kSoundSnap);
  SortgroupsDown();
  if (curGroup == nextGroup) {
    nextGroup = nullptr;
  }
  curGroup = nullptr;
  CheckGameOver();
}

void Board_PuzzleLogic::CheckGameOver() {
  if (nextGroup) {
    return;
  }
  for (const auto& [key, group] : groups) {
    if (!group->setted) {
      nextGroup = group;
      return;
    }
  }
  FinishGame();
}

void Board_PuzzleLogic::SortgroupsUp() {
  boards::RaiseCurrentGroup(*this);
}

void Board_PuzzleLogic::SortgroupsDown() {
  boards::ExchangeTopAndBottom(*this);
}
