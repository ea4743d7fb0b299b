#include "game/boards/board_puzzle_logic.h"

#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "game/boards/board_baking.h"
#include "game/boards/board_finish.h"
#include "game/boards/board_setup.h"
#include "game/boards/board_stacking.h"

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
  const boards::SetupRules rules{.dockDivisor = 4, .pictureBehindPieces = true};
  boards::SetUpSizes(*this, rules);
  startPos = {430.0f, -40.0f, 0.0f};
  boards::SetUpDrawing(*this, rules);
  BoardCreate();
}

void Board_PuzzleLogic::BoardCreate() {
  boards::CloneGroups(*this);
  boards::CutEdges(*this);
  StartRoutine(DrawingCells());
}

DC_CellDraw Board_PuzzleLogic::SetJoints(int32_t posX, int32_t posY) {
  return boards::CutJointsOf(*this, posX, posY);
}

engine::Routine Board_PuzzleLogic::DrawingCells() {
  boards::LayOutForBake(*this);
  co_await engine::Wait(0.1);
  boards::ReadBackAtlas(*this);
  boards::ShowDisplayQuads(*this);

  // Park every piece out of sight, then stack them in a random order.
  for (auto& [key, group] : groups) {
    group->Owner().SetLocalPosition({0.0f, -800.0f, 0.0f});
  }
  const auto n = static_cast<int32_t>(groups.size());
  engine::Random& random = GetWorld().Random();
  for (int i = 0; i < 100; ++i) {
    curGroup = groups.at(random.Range(0, n));
    SortgroupsUp();
  }
  curGroup = nullptr;
  nextGroup = groups.at(0);
}

// Presenting and placing pieces arrive with the logic play; until then the pieces stay parked.
void Board_PuzzleLogic::Tick() {}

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
  gameover = true;
  pictOver->SetActive(true);
  StartRoutine(GameOver());
}

engine::Routine Board_PuzzleLogic::GameOver() {
  co_await engine::Wait(0.5);
  boards::AnnounceGameOver();
}

void Board_PuzzleLogic::SortgroupsUp() {
  boards::RaiseCurrentGroup(*this);
}

void Board_PuzzleLogic::SortgroupsDown() {
  boards::ExchangeTopAndBottom(*this);
}

void Board_PuzzleLogic::OnDestroy() {
  boards::ReleaseTextures(*this);
}
