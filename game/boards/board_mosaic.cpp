#include "game/boards/board_mosaic.h"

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
  const boards::SetupRules rules{.dockDivisor = 2, .pictureBehindPieces = false};
  boards::SetUpSizes(*this, rules);
  boards::SetUpDrawing(*this, rules);
  BoardCreate();
}

// The tiles keep the side masks their template materials carry: no edges are cut.
void Board_Mosaic::BoardCreate() {
  boards::CloneGroups(*this);
  StartRoutine(DrawingCells());
}

engine::Routine Board_Mosaic::DrawingCells() {
  boards::LayOutForBake(*this);
  co_await engine::Wait(0.1);
  boards::ReadBackAtlas(*this);
  boards::ShowDisplayQuads(*this);

  const auto n = static_cast<int32_t>(groups.size());
  engine::Random& random = GetWorld().Random();
  for (int i = 0; i < 100; ++i) {
    curGroup = groups.at(random.Range(0, n));
    SortgroupsUp();
  }
  curGroup = nullptr;
  const boards::CellSize cell{sizeCellX, sizeCellY};
  for (int32_t i = 0; i < sizeBoardY; ++i) {
    for (int32_t j = 0; j < sizeBoardX; ++j) {
      groups.at(j + i * sizeBoardX)
          ->Owner()
          .SetLocalPosition(boards::MosaicSlot(j, i, sizeBoardX, sizeBoardY, cell));
    }
  }
}

// Swapping tiles arrives with the mosaic play; until then the tiles lie still.
void Board_Mosaic::Tick() {}

void Board_Mosaic::CheckGameOver() {
  for (const auto& [key, group] : groups) {
    const glm::vec3 p = group->Owner().LocalPosition();
    const glm::vec3 r = group->cells.at(0)->rightPos;
    if (p.x - r.x > 2.0f || p.y - r.y > 2.0f) {
      return;
    }
  }
  gameover = true;
  pictOver->SetActive(true);
  StartRoutine(GameOver());
}

engine::Routine Board_Mosaic::GameOver() {
  co_await engine::Wait(0.5);
  boards::AnnounceGameOver();
}

void Board_Mosaic::SortgroupsUp() {
  boards::RaiseCurrentGroup(*this);
}

void Board_Mosaic::OnDestroy() {
  boards::ReleaseTextures(*this);
}
