#pragma once

#include <string>

#include <GLES2/gl2.h>
#include <glm/vec2.hpp>

#include "engine/render/gl/gl_full_view.h"
#include "engine/render/gl/gl_objects.h"

namespace engine::gl {

// Draws an image of the viewport's size over the viewport pixel for pixel: the kept frame's
// copy to the screen and the drag background's copy back both go through it.
class PixelCopy {
 public:
  // False, with `log` filled, when the program does not link.
  bool Make(const GlDevicePtr& device, std::string& log);
  void Reset();
  explicit operator bool() const { return static_cast<bool>(quad_); }
  // Draws `texture` (`size` texels, nearest sampling) into the bound framebuffer; the caller
  // sets the viewport, scissor and blending.
  void Draw(GLuint texture, glm::ivec2 size) const;

 private:
  FullViewQuad quad_;
  GLint frameUniform_ = -1;
  GLint texelUniform_ = -1;
};

}  // namespace engine::gl
