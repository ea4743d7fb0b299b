#pragma once

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/gl_pixel_copy.h"
#include "engine/render/pixel_rect.h"

namespace engine::gl {

// A copy of what a framebuffer shows, taken at once and drawn back into it in parts later: the
// drawing under a dragged piece, made once and then copied where the piece was. Taken by
// copying the framebuffer's own pixels rather than by drawing into a texture, because llvmpipe
// blends into a window's buffer and into a texture a level apart here and there, and the parts
// must match the frame drawn whole. Colour only: a window's buffer may have no alpha to copy.
class FrameCapture {
 public:
  explicit FrameCapture(GlDevicePtr device) : device_(std::move(device)) {}

  // Copies the whole of `framebuffer`, `size` pixels. False (logged once) when this GL cannot.
  bool Take(GLuint framebuffer, glm::ivec2 size);
  // Draws `region` of the copy into `framebuffer`, pixel for pixel.
  void DrawInto(GLuint framebuffer, const PixelRect& region) const;
  void Release();

 private:
  GlDevicePtr device_;
  GlTexture color_;
  PixelCopy copy_;
  glm::ivec2 size_{0, 0};
  bool failed_ = false;
};

}  // namespace engine::gl
