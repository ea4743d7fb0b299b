#pragma once

namespace engine {

// A rectangle of whole pixels, origin at the bottom-left pixel (row 0 = bottom).
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  bool operator==(const PixelRect&) const = default;
};

}  // namespace engine
