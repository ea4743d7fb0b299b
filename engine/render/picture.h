#pragma once

#include <memory>
#include <string>

#include <glm/vec4.hpp>

#include "engine/core/asset.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class Texture;

// A region of a texture: what catalogues list and image elements show. Loading "Pictures/x"
// gives the whole of Pictures/x.png (or .jpg).
class Picture : public Asset {
 public:
  // The whole texture.
  Picture(std::shared_ptr<Texture> texture, std::string name);
  // `rect` is clipped to the texture.
  Picture(std::shared_ptr<Texture> texture, PixelRect rect, std::string name);

  const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
  const PixelRect& Rect() const { return rect_; }
  int Width() const { return rect_.width; }
  int Height() const { return rect_.height; }
  // (u0, v0, u1, v1) of the region, v = 0 at the texture's bottom row.
  glm::vec4 UvRect() const;

 private:
  std::shared_ptr<Texture> texture_;
  PixelRect rect_;
};

}  // namespace engine
