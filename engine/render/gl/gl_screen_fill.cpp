/*
 * Draws one flat colour with a shader built on the first call and kept for later ones; a failed
 * build is remembered, so further calls return false at once without another attempt.
 */
#include "engine/render/gl/gl_screen_fill.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_resources.h"

namespace engine::gl {

namespace {

constexpr const char* kFillFragment = R"(
precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

}  // namespace

bool ScreenFill::Fill(glm::vec4 color) {
  if (failed_) {
    return false;
  }
  if (!fill_) {
    std::string log;
    if (!fill_.Make(device_, kFillFragment, log)) {
      LogError("Renderer: the fill shader failed (" + log + ")");
      failed_ = true;
      return false;
    }
    colorUniform_ = glGetUniformLocation(fill_.Program(), "u_color");
  }
  // With blending on, a translucent colour would mix with the old pixels.
  glDisable(GL_BLEND);
  glUseProgram(fill_.Program());
  glUniform4f(colorUniform_, color.r, color.g, color.b, color.a);
  fill_.Draw();
  return true;
}

}  // namespace engine::gl
