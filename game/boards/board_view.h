#pragma once

#include <glm/vec2.hpp>

#include "game/boards/board_base.h"

namespace engine {
class Camera;
class World;
}  // namespace engine

// How the main camera shows a board: the play area as large as the screen allows, below the
// board window's top bar (its buttons, a banner) and clear of the screen's edges.
namespace boards {

// How far from its centre a piece with its tabs reaches, in cells.
inline constexpr float kPieceReach = 0.94f;

// Fractions of the screen kept free of the play area.
struct ScreenInsets {
  float top = 0.14f;
  float bottom = 0.03f;
  float left = 0.03f;
  float right = 0.03f;
};

struct CameraView {
  glm::vec2 centre{0};
  float orthographicSize = 0;
};

// The smallest view of a screen of `aspect` (width / height) that shows `area` inside the
// insets, centred there. Where `area.hiddenBelow` asks for it, the view is raised (and widened
// as needed) so that nothing below that height is in sight, as far as the area allows.
CameraView FitView(const PlayArea& area, float aspect, const ScreenInsets& insets = {});

// Screen pixels per world unit of the main camera.
float PixelsPerUnit(engine::World& world);

}  // namespace boards
