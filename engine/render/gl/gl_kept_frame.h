#pragma once

#include <GLES2/gl2.h>

#include <glm/vec2.hpp>

#include "engine/render/gl/gl_objects.h"
#include "engine/render/gl/gl_pixel_copy.h"
#include "engine/render/pixel_rect.h"

namespace engine::gl {

// The last frame drawn, kept in an offscreen image the size of the screen. The screen's own
// back buffer holds nothing defined after a swap (nor does a WebGL canvas after compositing),
// so frames are drawn here, a changed region at a time, and copied whole to the screen. Where
// the platform keeps the back buffer (it presents by copying out of it), the back buffer is the
// kept frame itself and nothing is copied.
class KeptFrame {
 public:
  explicit KeptFrame(GlDevicePtr device);

  // Whether the default framebuffer keeps its pixels between frames. Changing it loses the
  // kept frame.
  void UseScreen(bool screenKeeps);

  enum class State { Kept, Fresh, Unavailable };
  // Makes the image `size` big. Kept: it holds the last frame drawn; Fresh: it was just made and
  // holds nothing yet; Unavailable: this GL cannot render into it (logged once), so frames go
  // straight to the screen.
  State Prepare(glm::ivec2 size);
  bool Available() const { return useScreen_ || (framebuffer_ && copy_); }

  // The framebuffer to draw the screen's passes into (0, the screen, when unavailable).
  GLuint Framebuffer() const { return framebuffer_ ? framebuffer_.Name() : 0; }

  // Draws the kept image over the whole default framebuffer, pixel for pixel.
  void CopyToScreen();

  // RGBA8 rows bottom-up of `rect` into `out`, from whichever framebuffer shows the last frame.
  void ReadPixels(PixelRect rect, uint8_t* out) const;

 private:
  bool MakeProgram();

  GlDevicePtr device_;
  GlFramebuffer framebuffer_;
  GlTexture color_;
  PixelCopy copy_;
  glm::ivec2 size_{0, 0};
  bool failed_ = false;
  bool useScreen_ = false;
};

}  // namespace engine::gl
