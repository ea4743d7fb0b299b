#include "game/boards/board_reach.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "engine/render/quad_renderer.h"
#include "engine/ui/ui_query.h"
#include "game/boards/board_picking.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"

namespace boards {
namespace {

// Points tried on each piece, as fractions of its cell from its centre: a grid over the cell,
// so that a piece mostly under a window element, or with sockets, still shows somewhere.
constexpr int kSteps = 2;  // each way from the centre
constexpr float kSpread = 0.4f;
// Steps of a move towards the refuge.
constexpr int kMoveSteps = 8;

bool OnScreen(engine::World& world, glm::vec2 p) {
  return std::isfinite(p.x) && std::isfinite(p.y) && p.x >= 0.0f && p.y >= 0.0f &&
         p.x <= static_cast<float>(world.Screen().Width()) &&
         p.y <= static_cast<float>(world.Screen().Height());
}

}  // namespace

std::optional<glm::vec2> PressablePoint(engine::World& world, const CellGroup& group) {
  const engine::Camera& camera = MainCamera(world);
  for (const engine::Ref<Cell>& piece : group.cells) {
    const engine::QuadRenderer* quad = piece.Get() != nullptr ? piece->mesh.Get() : nullptr;
    if (quad == nullptr) {
      continue;
    }
    // The display quad is two cells wide and high.
    const glm::vec3 cell = quad->Owner().LossyScale() * 0.5f;
    const glm::vec3 centre = quad->Owner().WorldPosition();
    for (int y = -kSteps; y <= kSteps; ++y) {
      for (int x = -kSteps; x <= kSteps; ++x) {
        const glm::vec2 spot = glm::vec2(x, y) * (kSpread / kSteps);
        const glm::vec3 point = centre + glm::vec3(spot.x * cell.x, spot.y * cell.y, 0.0f);
        if (!piece->ShowsAt(point)) {
          continue;
        }
        const glm::vec3 screen3 = camera.WorldToScreenPoint(point);
        const glm::vec2 screen{screen3.x, screen3.y};
        if (OnScreen(world, screen) && engine::UiQuery::GraphicAt(world, screen) == nullptr) {
          return screen;
        }
      }
    }
  }
  return std::nullopt;
}

bool KeepInReach(engine::World& world, CellGroup& group, glm::vec3 refuge) {
  if (PressablePoint(world, group)) {
    return false;
  }
  engine::SceneObject& object = group.Owner();
  const glm::vec3 from = object.LocalPosition();
  refuge.z = from.z;
  for (int step = 1; step <= kMoveSteps; ++step) {
    object.SetLocalPosition(glm::mix(from, refuge, static_cast<float>(step) / kMoveSteps));
    if (PressablePoint(world, group)) {
      break;
    }
  }
  group.UpdateCellPos();
  return true;
}

}  // namespace boards
