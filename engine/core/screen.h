#pragma once

#include <glm/glm.hpp>

namespace engine {

// Screen size in pixels and density, fed by the platform (0 dpi = unknown).
class Screen {
 public:
  int Width() const { return width_; }
  int Height() const { return height_; }
  float Dpi() const { return dpi_; }
  glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }

  void SetSize(int width, int height) {
    width_ = width;
    height_ = height;
  }
  void SetDpi(float dpi) { dpi_ = dpi; }

  // Converts between the platform's top-left pixel origin and the game's bottom-left origin
  // (the same mapping both ways).
  glm::vec2 FlipY(const glm::vec2& point) const {
    return {point.x, static_cast<float>(height_) - point.y};
  }

 private:
  int width_ = 1280;
  int height_ = 720;
  float dpi_ = 160.0f;
};

}  // namespace engine
