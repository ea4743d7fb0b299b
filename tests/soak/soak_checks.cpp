#include "tests/soak/soak_checks.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_query.h"
#include "game/boards/board_base.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/board_picking.h"
#include "game/boards/board_puzzle_logic.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "game/screens/ui_root.h"
#include "game/screens/window_name.h"
#include "sim/ad_screen.h"
#include "sim/simulation.h"

namespace soak {
namespace {

// A full-screen ad hands the time scale back through the main-thread queue: a few frames after
// it closes, play must run at normal speed again.
constexpr int kTimeScaleGraceFrames = 10;
// A video asked for pauses play at once and shows once loaded (the stand-in SDK takes 1.5 s of
// its clock, 30 frames): a pause with no video up must not outlast four seconds.
constexpr int kPauseWithoutVideoFrames = 80;
// Pieces glide: the logic board's presented piece comes up from below the view, a mosaic tile
// dropped at the edge glides back into a slot. A loose piece must be in reach once it rests.
constexpr int kGlideFrames = 30;
// A window chosen as current may load after a short delay (a button's own animation first),
// and the windows it replaces fade out meanwhile.
constexpr int kWindowLoadFrames = 20;

bool OnScreen(engine::World& world, glm::vec2 screen) {
  return std::isfinite(screen.x) && std::isfinite(screen.y) && screen.x >= 0 && screen.y >= 0 &&
         screen.x <= static_cast<float>(world.Screen().Width()) &&
         screen.y <= static_cast<float>(world.Screen().Height());
}

// Points of a piece as fractions of its cell, centre first, then rings out to near its sides:
// a piece half under a window element can still be pressed where it shows, and a socket
// leaves no picture where a fixed point towards that side would land.
const std::vector<glm::vec2>& PieceSpots() {
  static const std::vector<glm::vec2> spots = [] {
    std::vector<glm::vec2> all;
    // Finer than the game's own search for a point to press, and over the same square.
    constexpr int kSteps = 4;  // each way from the centre
    for (int y = -kSteps; y <= kSteps; ++y) {
      for (int x = -kSteps; x <= kSteps; ++x) {
        all.push_back(glm::vec2(x, y) * (0.4f / kSteps));
      }
    }
    std::stable_sort(all.begin(), all.end(),
                     [](glm::vec2 a, glm::vec2 b) { return glm::dot(a, a) < glm::dot(b, b); });
    return all;
  }();
  return spots;
}

}  // namespace

std::optional<glm::vec2> PressPoint(engine::World& world, const engine::Camera& camera,
                                    const BoardBase& board, const CellGroup& group,
                                    PressKind kind) {
  const glm::vec2 cell{static_cast<float>(board.sizeCellX), static_cast<float>(board.sizeCellY)};
  for (const glm::vec2 spot : PieceSpots()) {
    for (const auto& piece : group.cells) {
      if (piece.Get() == nullptr || piece->mesh.Get() == nullptr) {
        continue;
      }
      const glm::vec3 world3 = piece->mesh->Owner().WorldPosition() + glm::vec3(spot * cell, 0.0f);
      if (!piece->ShowsAt(world3)) {
        continue;
      }
      const glm::vec3 screen3 = camera.WorldToScreenPoint(world3);
      const glm::vec2 screen{screen3.x, screen3.y};
      if (OnScreen(world, screen) && engine::UiQuery::GraphicAt(world, screen) == nullptr &&
          (kind == PressKind::Reachable || boards::PickGroup(world, screen) == &group)) {
        return screen;
      }
    }
  }
  return std::nullopt;
}

std::vector<CellGroup*> LooseGroups(BoardBase& board) {
  std::vector<CellGroup*> loose;
  if (board.gameover) {
    return loose;
  }
  if (auto* logic = dynamic_cast<Board_PuzzleLogic*>(&board)) {
    if (CellGroup* next = logic->nextGroup.Get(); next != nullptr && !next->setted) {
      loose.push_back(next);
    }
    return loose;
  }
  for (const auto& [key, ref] : board.groups) {
    CellGroup* group = ref.Get();
    if (group == nullptr || group->setted || group->cells.empty() ||
        !group->Owner().ActiveInHierarchy()) {
      continue;
    }
    // Mosaic tiles in their slot are not marked placed: the player sees they are home (slots
    // are a piece apart; a tile rests within a unit or two of its slot's centre). A jigsaw group
    // lying on its place is still loose until it is dropped there.
    const Cell* first = group->cells.front().Get();
    if (dynamic_cast<Board_Mosaic*>(&board) != nullptr && first != nullptr &&
        first->mesh.Get() != nullptr &&
        glm::distance(glm::vec2(first->mesh->Owner().WorldPosition()),
                      glm::vec2(board.Owner().WorldPosition() + first->rightPos)) <=
            0.25f * static_cast<float>(std::min(board.sizeCellX, board.sizeCellY))) {
      continue;
    }
    loose.push_back(group);
  }
  return loose;
}

BoardBase* LiveBoard(engine::World& world) {
  engine::SceneObject* root = world.Find("Game/Board Root");
  if (root == nullptr) {
    return nullptr;
  }
  for (engine::SceneObject* child : root->Children()) {
    if (child->ActiveSelf() && !child->IsDestroyPending()) {
      if (auto* board = child->GetComponent<BoardBase>(); board != nullptr && board->IsSetUp()) {
        return board;
      }
    }
  }
  return nullptr;
}

size_t PieceCount(const BoardBase& board) {
  // The pieces in play hang below rootCells; the template's own piece prototype does not.
  const engine::SceneObject* cells = board.rootCells.Get();
  return cells != nullptr ? cells->GetComponentsInChildren<Cell>(true).size() : 0;
}

bool FullScreenAdUp(sim::Simulation& simulation) {
  for (const sim::ShownAdView& view : simulation.Screen().State().views) {
    if (view.visual.kind != sim::AdKind::Banner) {
      return true;
    }
  }
  return false;
}

std::vector<std::string> OpenWindows() {
  std::vector<std::string> names;
  UIRoot* root = UIRoot::instance();
  if (root == nullptr) {
    return names;
  }
  for (engine::SceneObject* window : root->Owner().Children()) {
    if (window->IsAlive() && !window->IsDestroyPending() && window->ActiveSelf()) {
      names.push_back(window->Name());
    }
  }
  return names;
}

std::vector<std::string> CheckPause(engine::World& world, FrameState& state) {
  std::vector<std::string> broken;
  if (state.framesSinceVideo == kTimeScaleGraceFrames && world.TimeScale() != 1.0f) {
    broken.push_back("time scale " + std::to_string(world.TimeScale()) + " " +
                     std::to_string(kTimeScaleGraceFrames) + " frames after the ad closed");
  }
  state.pausedFrames =
      state.framesSinceVideo > 0 && world.TimeScale() != 1.0f ? state.pausedFrames + 1 : 0;
  if (state.pausedFrames == kPauseWithoutVideoFrames) {
    broken.push_back("time scale " + std::to_string(world.TimeScale()) + " for " +
                     std::to_string(kPauseWithoutVideoFrames) + " frames with no video up");
  }
  return broken;
}

std::vector<std::string> CheckFrame(engine::World& world, FrameState& state) {
  std::vector<std::string> broken;
  // One window is current (the one the back key acts on) and open once; at most the one it
  // replaced is still open beside it, fading out.
  const std::vector<std::string> windows = OpenWindows();
  const std::string current = WindowNameText(UIRoot::ChooseEnsureGameName);
  const auto currentOpen = std::count(windows.begin(), windows.end(), current);
  // A rewarded video opens the chosen window only once watched.
  const bool waitingForVideo = state.framesSinceVideo <= kWindowLoadFrames;
  const bool settled = currentOpen == 1 && windows.size() <= 2;
  state.windowMismatchFrames = !settled && !waitingForVideo ? state.windowMismatchFrames + 1 : 0;
  if (state.windowMismatchFrames == kWindowLoadFrames) {
    std::string list;
    for (const std::string& name : windows) {
      list += " " + name;
    }
    broken.push_back("current window " + current + " open " + std::to_string(currentOpen) +
                     " times; open:" + list);
  }
  for (std::string& line : CheckPause(world, state)) {
    broken.push_back(std::move(line));
  }
  // A full-screen ad covers the board; the board is not in play under it.
  if (state.board == nullptr || state.framesSinceVideo == 0) {
    return broken;
  }
  if (const size_t pieces = PieceCount(*state.board); pieces != state.expectedPieces) {
    broken.push_back("the board has " + std::to_string(pieces) + " pieces, it was set up with " +
                     std::to_string(state.expectedPieces));
  }
  const engine::Camera* camera = engine::Camera::Main(world);
  if (camera == nullptr) {
    broken.push_back("no main camera");
    return broken;
  }
  std::map<const CellGroup*, int> outOfReach;
  std::map<const CellGroup*, glm::vec3> reachableAt;
  const bool sweep = ++state.frame % kGlideFrames == 0;
  for (CellGroup* group : LooseGroups(*state.board)) {
    const glm::vec3 at = group->Owner().WorldPosition();
    const auto seen = state.reachableAt.find(group);
    const bool unmoved = seen != state.reachableAt.end() && seen->second == at;
    if ((unmoved && !sweep) || PressPoint(world, *camera, *state.board, *group).has_value()) {
      reachableAt[group] = at;
      continue;
    }
    const int frames = outOfReach[group] = state.outOfReach[group] + 1;
    if (frames == kGlideFrames) {
      const glm::vec3 screen = camera->WorldToScreenPoint(at);
      broken.push_back(
          "loose group " + group->Owner().Path() +
          " out of the pointer's reach (off the screen or under a window element) for " +
          std::to_string(frames) + " frames (at " + std::to_string(screen.x) + ", " +
          std::to_string(screen.y) + " on the screen)");
    }
  }
  state.outOfReach = std::move(outOfReach);
  state.reachableAt = std::move(reachableAt);
  return broken;
}

}  // namespace soak
