/*
 * Finds the graphic under a screen point by walking the enabled canvases from the highest
 * sortOrder down and each one's graphics from last to first, so the first hit is the topmost.
 * Flags are checked before geometry, which costs a matrix inverse per rectangle. A hit must lie in
 * the graphic's own rectangle and in that of every clipping ancestor.
 */
#include "engine/ui/ui_query.h"

#include <algorithm>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/ui_space.h"

namespace engine {
namespace {

bool InsideRect(const SceneObject& object, glm::vec2 point) {
  const auto* rect = object.GetComponent<LayoutRect>();
  if (rect == nullptr) {
    return false;
  }
  // The point moves into local space, so a rotated or scaled rectangle is tested exactly, not by
  // its screen bounds.
  const glm::mat4 inverse = glm::inverse(UiCanvasMatrix(object));
  const glm::vec2 local(inverse * glm::vec4(point, 0.0f, 1.0f));
  return rect->LocalRect().Contains(local);
}

bool InsideClips(const SceneObject& object, glm::vec2 point) {
  // Starts at the parent: an object's own clipping does not count against it.
  for (const SceneObject* node = object.Parent(); node != nullptr; node = node->Parent()) {
    if (ClipsChildren(*node) && !InsideRect(*node, point)) {
      return false;
    }
  }
  return true;
}

std::vector<Canvas*> CanvasesTopFirst(World& world) {
  std::vector<Canvas*> canvases = world.ObjectsOfTypeCached<Canvas>();
  // Stable, so canvases with equal sortOrder keep the world's order.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const Canvas* a, const Canvas* b) { return a->sortOrder > b->sortOrder; });
  return canvases;
}

}  // namespace

Graphic* UiQuery::GraphicAt(World& world, glm::vec2 point) {
  for (Canvas* canvas : CanvasesTopFirst(world)) {
    if (!canvas->Enabled()) {
      continue;
    }
    const std::vector<Graphic*>& graphics = canvas->Graphics();
    for (auto it = graphics.rbegin(); it != graphics.rend(); ++it) {
      Graphic* graphic = *it;
      const SceneObject& owner = graphic->Owner();
      if (!graphic->Enabled() || !graphic->raycastTarget || !SubtreeCatchesPointer(owner)) {
        continue;
      }
      if (InsideRect(owner, point) && InsideClips(owner, point)) {
        return graphic;
      }
    }
  }
  return nullptr;
}

bool UiQuery::IsPointerOverUI(World& world) {
  return GraphicAt(world, world.Input().PointerPosition()) != nullptr;
}

}  // namespace engine
