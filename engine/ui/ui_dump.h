#pragma once

#include <nlohmann/json.hpp>

namespace engine {

class LayoutRect;

// [x, y, w, h] of the element in screen pixels with the origin top-left, as screenshots and
// the inspector dump use.
nlohmann::json ScreenRectJson(const LayoutRect& rect);

}  // namespace engine
