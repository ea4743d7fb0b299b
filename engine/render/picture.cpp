/*
 * Clamps a region to its texture when constructed and later turns it into texture coordinates.
 */
#include "engine/render/picture.h"

#include <algorithm>
#include <utility>

#include "engine/render/texture.h"

namespace engine {

// `texture` is copied, not moved, because the rectangle argument reads it too and arguments are
// evaluated in no fixed order.
Picture::Picture(std::shared_ptr<Texture> texture, std::string name)
    : Picture(texture,
              PixelRect{0, 0, texture ? texture->Width() : 0, texture ? texture->Height() : 0},
              std::move(name)) {}

Picture::Picture(std::shared_ptr<Texture> texture, PixelRect rect, std::string name)
    : texture_(std::move(texture)) {
  SetName(std::move(name));
  const int w = texture_ ? texture_->Width() : 0, h = texture_ ? texture_->Height() : 0;
  rect_.x = std::clamp(rect.x, 0, w);
  rect_.y = std::clamp(rect.y, 0, h);
  // Uses the clamped x, so the upper limit cannot be negative, which std::clamp requires: x = 90
  // and width 20 in a texture 100 wide give width 10.
  rect_.width = std::clamp(rect.width, 0, w - rect_.x);
  rect_.height = std::clamp(rect.height, 0, h - rect_.y);
}

glm::vec4 Picture::UvRect() const {
  if (!texture_) {
    return {0, 0, 1, 1};
  }
  const float w = static_cast<float>(texture_->Width()), h = static_cast<float>(texture_->Height());
  return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

}  // namespace engine
