#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {
class World;
}
namespace engine {
class Camera;
}
namespace sim {
class Simulation;
}
class BoardBase;
class CellGroup;

namespace soak {

// What a frame must satisfy, whatever the player did. Each check names the broken invariant.
struct FrameState {
  BoardBase* board = nullptr;    // the board being played, if any
  size_t expectedPieces = 0;     // its piece count when it was set up
  int framesSinceVideo = 0;      // frames since a full-screen ad was last up
  int windowMismatchFrames = 0;  // frames in a row the current window was not open once
  int pausedFrames = 0;          // frames in a row play was paused with no full-screen ad up
  // Loose groups out of the pointer's reach, and for how many frames in a row.
  std::map<const CellGroup*, int> outOfReach;
  // Where each loose group was when last found in reach: one that has not moved since is only
  // looked at again in the periodic sweep (the window elements over it may have changed).
  std::map<const CellGroup*, glm::vec3> reachableAt;
  int64_t frame = 0;
};

// The live board under the game's board root, or null.
BoardBase* LiveBoard(engine::World& world);
// The groups the player still has to move: not placed, shown, not home (mosaic tiles are not
// marked placed); on the logic board only the presented piece. None once the game is over.
std::vector<CellGroup*> LooseGroups(BoardBase& board);
// Every piece of a board, shown or waiting.
size_t PieceCount(const BoardBase& board);
// What a point on a group must give.
enum class PressKind {
  // The group's picture shows there (its tabs, not its sockets), on the screen, over no window
  // element that catches the pointer. Another group may lie on top: the player can move it.
  Reachable,
  // Also the game's own picking gives this group there: a press there lifts it.
  Lifts,
};
// A point on the screen where the player can press the group, nearest its pieces' centres
// first, or nothing when there is none.
std::optional<glm::vec2> PressPoint(engine::World& world, const engine::Camera& camera,
                                    const BoardBase& board, const CellGroup& group,
                                    PressKind kind = PressKind::Reachable);
// True while an interstitial, video or splash covers the screen.
bool FullScreenAdUp(sim::Simulation& simulation);

// The names of the open windows (live, active, not being destroyed), in child order.
std::vector<std::string> OpenWindows();

// The time scale's part of CheckFrame: play at normal speed a few frames after a full-screen
// ad closes, and never paused long with no such ad up. Updates the pause count.
std::vector<std::string> CheckPause(engine::World& world, FrameState& state);

// Empty when every invariant holds, else what is wrong. Updates the out-of-reach counts.
std::vector<std::string> CheckFrame(engine::World& world, FrameState& state);

}  // namespace soak
