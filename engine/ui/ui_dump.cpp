/*
 * Converts an element's bottom-up screen rect to top-left coordinates and attaches it to dump
 * entries.
 */
#include "engine/ui/ui_dump.h"

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/ui/layout_rect.h"

namespace engine {

nlohmann::json ScreenRectJson(const LayoutRect& rect) {
  const Rect2 screen = rect.ScreenRect();
  const float height = static_cast<float>(rect.Owner().GetWorld().Screen().Height());
  // The upper edge becomes y: on a screen 1080 high, a rect from 100 to 300 gets 780.
  return {screen.min.x, height - screen.Max().y, screen.size.x, screen.size.y};
}

void AddScreenRect(const Component& component, nlohmann::json& entry) {
  if (const auto* rect = component.Owner().GetComponent<LayoutRect>()) {
    entry["screenRect"] = ScreenRectJson(*rect);
  }
}

}  // namespace engine
