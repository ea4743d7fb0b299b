#pragma once

#include <algorithm>

namespace engine {

// A rectangle of whole pixels, origin at the bottom-left pixel (row 0 = bottom).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

inline bool Empty(const PixelRect& r) {
  return r.width <= 0 || r.height <= 0;
}

// The pixels both cover; empty (zero width or height) when they do not meet.
inline PixelRect Intersect(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  const int x1 = std::min(a.x + a.width, b.x + b.width);
  const int y1 = std::min(a.y + a.height, b.y + b.height);
  return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace engine
