/*
 * Handles what surrounds the pieces on a board: dragging the held group, ending the game, fitting
 * the main camera and freeing GPU images. Pointer pixels come in through ReadPointer and become
 * board movement in DragCurrentGroup. Each completed fit stores its screen size in fittedScreen_,
 * which LateTick compares with the current size to decide when to fit again.
 */
#include "game/boards/board_base.h"

#include "engine/audio/audio_module.h"
#include "engine/core/log.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/render_target.h"
#include "engine/render/texture.h"
#include "engine/ui/ui_query.h"
#include "game/boards/board_finish.h"
#include "game/boards/board_sounds.h"
#include "game/boards/board_view.h"
#include "game/boards/cell_group.h"
#include "game/boards/confetti.h"
#include "game/screens/ui_root.h"

namespace {

// The area in world space: the play area is given in rootCells' space.
PlayArea ToWorld(const engine::SceneObject& rootCells, const PlayArea& area) {
  const glm::mat4 toWorld = rootCells.WorldMatrix();
  const glm::vec3 a = toWorld * glm::vec4(area.min, 0.0f, 1.0f);
  const glm::vec3 b = toWorld * glm::vec4(area.max, 0.0f, 1.0f);
  // Minimum and maximum are taken afresh because a mirrored or rotated root can swap the corners.
  PlayArea world{glm::min(glm::vec2(a), glm::vec2(b)), glm::max(glm::vec2(a), glm::vec2(b)),
                 std::nullopt};
  if (area.hiddenBelow) {
    world.hiddenBelow = (toWorld * glm::vec4(0.0f, *area.hiddenBelow, 0.0f, 1.0f)).y;
  }
  return world;
}

}  // namespace

glm::vec3 BoardBase::ReadPointer() {
  engine::World& world = GetWorld();
  guiOver = engine::UiQuery::IsPointerOverUI(world);
  const glm::vec2 pointer = world.Input().PointerPosition();
  return {pointer.x, pointer.y, 0.0f};
}

// Needs curGroup set and mousePos holding the previous pointer position. At 50 pixels per unit, a
// pointer move of 100 pixels shifts the group by 2 units.
void BoardBase::DragCurrentGroup(glm::vec3 pointer) {
  glm::vec3 d = pointer - mousePos;
  d.z = 0.0f;
  curGroup->Owner().Translate(d / boards::PixelsPerUnit(GetWorld()));
  mousePos = pointer;
}

void BoardBase::FinishGame() {
  // The flag, picture, celebration and sound take effect at once; only the announcement waits, in
  // the routine started last.
  gameover = true;
  pictOver->SetActive(true);
  StartCelebration(*this);
  engine::PlaySound(GetWorld(), boards::kSoundFanfare);
  StartRoutine(GameOver());
}

engine::Routine BoardBase::GameOver() {
  co_await engine::Wait(0.5);
  // The board window is the current one while the player is at the board; a player who went
  // back to the menus in the pause must not be taken to the game-over window.
  if (UIRoot::ChooseEnsureGameName != WindowName::Win_Board) {
    engine::Log("Board: the player has left the board; its game-over announcement is dropped");
    co_return;
  }
  boards::AnnounceGameOver();
}

void BoardBase::FitMainCamera() {
  engine::World& world = GetWorld();
  engine::Camera* camera = engine::Camera::Main(world);
  if (camera == nullptr || rootCells.Get() == nullptr) {
    // Leaves fittedScreen_ as it was, so LateTick tries again on later frames while the sizes
    // differ. The same holds for the return below, which also keeps a zero height out of the
    // aspect division.
    return;
  }
  const engine::Screen& screen = world.Screen();
  if (screen.Width() <= 0 || screen.Height() <= 0) {
    return;
  }
  const float aspect = static_cast<float>(screen.Width()) / static_cast<float>(screen.Height());
  const boards::CameraView view = boards::FitView(ToWorld(*rootCells, PlayAreaOf()), aspect);
  engine::SceneObject& cameraObject = camera->Owner();
  const glm::vec3 position = cameraObject.WorldPosition();
  // Only x and y follow the view; the camera keeps its depth.
  cameraObject.SetWorldPosition({view.centre.x, view.centre.y, position.z});
  camera->orthographicSize = view.orthographicSize;
  camera->MarkChanged();
  fittedScreen_ = {screen.Width(), screen.Height()};
  // Called last so that an override sees the camera already fitted.
  OnViewFitted();
}

void BoardBase::LateTick() {
  const engine::Screen& screen = GetWorld().Screen();
  // Before set-up has finished, the play area may rest on sizes not yet filled in, so no fit is
  // made.
  if (setUp_ && glm::ivec2(screen.Width(), screen.Height()) != fittedScreen_) {
    FitMainCamera();
  }
}

void BoardBase::OnDestroy() {
  if (texPuzzle) {
    // Freed explicitly because piece materials may still share the texture, and dropping this
    // pointer alone would then keep its GPU memory.
    texPuzzle->ReleaseGpu();
    texPuzzle.reset();
  }
  if (rTex) {
    // The drawing camera shares the target, so it lets go first; it may already be gone when the
    // board is destroyed.
    if (engine::Camera* camera = camDraw.Get(); camera != nullptr) {
      camera->target.reset();
    }
    rTex->ReleaseGpu();
    rTex.reset();
  }
}
