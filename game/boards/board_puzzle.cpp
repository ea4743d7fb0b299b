#include "game/boards/board_puzzle.h"

#include <glm/geometric.hpp>

#include "engine/audio/audio_module.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "game/boards/board_baking.h"
#include "game/boards/board_geometry.h"
#include "game/boards/board_picking.h"
#include "game/boards/board_reach.h"
#include "game/boards/board_setup.h"
#include "game/boards/board_sounds.h"
#include "game/boards/board_stacking.h"
#include "game/boards/board_view.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"

void Board_Puzzle::Describe(engine::TypeBuilder<Board_Puzzle>& type) {
  type.Field("rootCells", &Board_Puzzle::rootCells)
      .Field("pictBack", &Board_Puzzle::pictBack)
      .Field("pictOver", &Board_Puzzle::pictOver)
      .Field("prefGroup", &Board_Puzzle::prefGroup)
      .Field("camDraw", &Board_Puzzle::camDraw)
      .RuntimeField("groups", &Board_Puzzle::groups)
      .RuntimeField("guiOver", &Board_Puzzle::guiOver)
      .RuntimeField("curGroup", &Board_Puzzle::curGroup)
      .RuntimeField("mousePos", &Board_Puzzle::mousePos)
      .RuntimeField("sizeCellX", &Board_Puzzle::sizeCellX)
      .RuntimeField("sizeCellY", &Board_Puzzle::sizeCellY)
      .RuntimeField("rTex", &Board_Puzzle::rTex)
      .RuntimeField("texPuzzle", &Board_Puzzle::texPuzzle)
      .RuntimeField("dockValue", &Board_Puzzle::dockValue)
      .RuntimeField("gameover", &Board_Puzzle::gameover)
      .RuntimeField("sizeBoardX", &Board_Puzzle::sizeBoardX)
      .RuntimeField("sizeBoardY", &Board_Puzzle::sizeBoardY)
      .RuntimeField("rectScreen", &Board_Puzzle::rectScreen)
      .Operation("SetData", &Board_Puzzle::SetData);
}

namespace {

constexpr BoardRules kJigsawRules{.dockDivisor = 4, .pictureBehindPieces = false};

}  // namespace

void Board_Puzzle::OnCreate() {
  boards::HideTemplateParts(*this);
  TakeViewAsBounds();
}

void Board_Puzzle::TakeViewAsBounds() {
  engine::World& world = GetWorld();
  const engine::Camera& camera = boards::MainCamera(world);
  const float s = camera.orthographicSize;
  const float a =
      static_cast<float>(world.Screen().Width()) / static_cast<float>(world.Screen().Height());
  // Centred on the camera, which the view fitting may have moved off the board's origin.
  const glm::vec3 centre = camera.Owner().WorldPosition();
  rectScreen = {centre.x - a * s, centre.y - s, 2.0f * a * s, 2.0f * s};
}

void Board_Puzzle::SetData() {
  boards::SetUpSizes(*this, kJigsawRules);
  boards::SetUpDrawing(*this, kJigsawRules);
  BoardCreate();
  MarkSetUp();
  FitMainCamera();
}

void Board_Puzzle::BoardCreate() {
  boards::CloneGroups(*this);
  boards::CutEdges(*this, [this](int32_t posX, int32_t posY) { return SetJoints(posX, posY); });
  StartRoutine(DrawingCells());
}

// The picture and the two scatter bands beside it, with the largest piece around them.
PlayArea Board_Puzzle::PlayAreaOf() const {
  const glm::vec2 reach = boards::kPieceReach * glm::vec2(sizeCellX, sizeCellY);
  const glm::vec2 picture = glm::vec2(pictBack->LocalScale()) * 0.5f;
  const glm::vec2 bands = glm::vec2(boards::kScatterHalfWidth, boards::kScatterHalfHeight) + reach;
  const glm::vec2 half = glm::max(picture, bands);
  return {-half, half, std::nullopt};
}

void Board_Puzzle::OnViewFitted() {
  TakeViewAsBounds();
}

DC_CellDraw Board_Puzzle::SetJoints(int32_t posX, int32_t posY) {
  return boards::CutJointsOf(*this, posX, posY);
}

engine::Routine Board_Puzzle::DrawingCells() {
  boards::LayOutForBake(*this);
  co_await boards::BakeAndCopyAtlas(*this);
  boards::ShowDisplayQuads(*this);

  // Scatter into the two bands beside the picture, in the set-up depth order.
  engine::Random& random = GetWorld().Random();
  const boards::RandomRange range = [&random](int32_t min, int32_t max) {
    return random.Range(min, max);
  };
  for (auto& [key, group] : groups) {
    const glm::vec2 point = boards::ScatterPoint(range);
    group->Owner().SetLocalPosition({point.x, point.y, static_cast<float>(-2 * group->index)});
    group->UpdateCellPos();
  }
}

void Board_Puzzle::Tick() {
  const engine::Input& input = GetWorld().Input();
  const glm::vec3 pointer = ReadPointer();

  // The UI guard keeps presses on window elements away from the pieces. A drag step or a
  // release over a window element is still the player's hand on the held group: handling them
  // here keeps a group from staying stuck to the pointer.
  if (!guiOver && input.PointerDown() && !gameover) {
    Press(pointer);
  }
  if (input.PointerHeld() && curGroup && !gameover) {
    Drag(pointer);
  }
  if (input.PointerUp() && curGroup && !gameover) {
    Release();
  }
}

void Board_Puzzle::Press(glm::vec3 pointer) {
  CellGroup* hit = boards::PickGroup(GetWorld(), {pointer.x, pointer.y});
  if (hit == nullptr) {
    return;
  }
  curGroup = hit;
  SortGroupsUp();
  mousePos = pointer;
  engine::PlaySound(GetWorld(), boards::kSoundPickUp);
}

void Board_Puzzle::Drag(glm::vec3 pointer) {
  DragCurrentGroup(pointer);
  engine::SceneObject& object = curGroup->Owner();
  glm::vec3 position = object.LocalPosition();
  if (position.x < rectScreen.xMin()) {
    position.x = rectScreen.xMin();
  }
  if (position.x > rectScreen.xMax()) {
    position.x = rectScreen.xMax();
  }
  if (position.y < rectScreen.yMin()) {
    position.y = rectScreen.yMin();
  }
  // The top of the view belongs to the board window's bar and a banner, which catch the
  // pointer: a group left there could not be taken again.
  const float top = rectScreen.yMax() - boards::ScreenInsets{}.top * rectScreen.height;
  if (position.y > top) {
    position.y = top;
  }
  object.SetLocalPosition(position);
}

void Board_Puzzle::Release() {
  curGroup->UpdateCellPos();
  const Cell& first = *curGroup->cells.at(0);
  const glm::vec3 delta = first.rightPos - first.curPos;
  if (glm::length(delta) < dockValue) {
    curGroup->SetToRightPosition(delta);
    engine::PlaySound(GetWorld(), boards::kSoundSnap);
    SortgroupsDown();
    curGroup = nullptr;
    CheckGameOver();
    return;
  }
  if (TryJoin()) {
    return;
  }
  // Dropped under a window element that reaches below the bar (the buttons on a wide screen),
  // the group could never be pressed again: it moves towards the middle of the view until it
  // can be.
  const glm::vec3 middle{rectScreen.x + 0.5f * rectScreen.width,
                         rectScreen.y + 0.5f * rectScreen.height, 0.0f};
  boards::KeepInReach(GetWorld(), *curGroup, middle);
  engine::PlaySound(GetWorld(), boards::kSoundDrop);
  curGroup = nullptr;
}

bool Board_Puzzle::TryJoin() {
  CellGroup& dropped = *curGroup;
  for (auto& [key, candidate] : groups) {
    CellGroup& target = *candidate;
    if (&target == &dropped || target.setted) {
      continue;
    }
    for (const engine::Ref<Cell>& aRef : dropped.cells) {
      const Cell& a = *aRef;
      for (const engine::Ref<Cell>& bRef : target.cells) {
        const Cell& b = *bRef;
        if (!boards::AreNeighbours(a.data, b.data)) {
          continue;
        }
        const glm::vec3 delta = (b.curPos + (a.rightPos - b.rightPos)) - a.curPos;
        if (glm::length(delta) < dockValue) {
          dropped.SetToLinkPosition(delta);
          engine::PlaySound(GetWorld(), boards::kSoundJoin);
          target.AddCells(dropped.cells);
          dropped.cells.clear();
          dropped.setted = true;
          curGroup = nullptr;
          CheckGameOver();
          return true;
        }
      }
    }
  }
  return false;
}

void Board_Puzzle::CheckGameOver() {
  for (const auto& [key, group] : groups) {
    if (!group->setted) {
      return;
    }
  }
  FinishGame();
}

void Board_Puzzle::SortGroupsUp() {
  boards::RaiseCurrentGroup(*this);
}

void Board_Puzzle::SortgroupsDown() {
  boards::ExchangeTopAndBottom(*this);
}
