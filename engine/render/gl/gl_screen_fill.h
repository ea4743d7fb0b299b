#pragma once

#include <GLES2/gl2.h>

#include <utility>

#include <glm/vec4.hpp>

#include "engine/render/gl/gl_full_view.h"
#include "engine/render/gl/gl_objects.h"

namespace engine::gl {

// Fills the viewport (within the scissor) with one colour by drawing it, not by glClear:
// llvmpipe rounds a clear of part of a window's buffer differently from a clear of all of it,
// while a drawn colour comes out the same wherever it is drawn, so a frame redrawn in parts
// matches the frame drawn whole.
class ScreenFill {
 public:
  explicit ScreenFill(GlDevicePtr device) : device_(std::move(device)) {}

  // False (logged once) when the program cannot be made; the caller clears instead.
  bool Fill(glm::vec4 color);

 private:
  GlDevicePtr device_;
  FullViewQuad fill_;
  GLint colorUniform_ = -1;
  bool failed_ = false;
};

}  // namespace engine::gl
