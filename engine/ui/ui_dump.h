#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class LayoutRect;
class Component;

// [x, y, w, h] of the element in screen pixels with the origin top-left, as screenshots and
// the inspector dump use.
nlohmann::json ScreenRectJson(const LayoutRect& rect);

// Adds "screenRect" of the component's element to its dump entry (when it has a layout rect),
// so every UI component's entry tells where it is on the screen.
void AddScreenRect(const Component& component, nlohmann::json& entry);

}  // namespace engine
