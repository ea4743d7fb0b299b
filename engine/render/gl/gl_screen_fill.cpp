#include "engine/render/gl/gl_screen_fill.h"

#include <string>

#include "engine/core/log.h"
#include "engine/render/gl/gl_resources.h"

namespace engine::gl {

namespace {

constexpr const char* kFillVertex = R"(
attribute vec2 a_corner;
void main() { gl_Position = vec4(a_corner, 0.0, 1.0); }
)";

constexpr const char* kFillFragment = R"(
precision mediump float;
uniform vec4 u_color;
void main() { gl_FragColor = u_color; }
)";

constexpr GLfloat kFillCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

bool ScreenFill::Fill(glm::vec4 color) {
  if (failed_) {
    return false;
  }
  if (!program_) {
    std::string log;
    program_ = LinkProgram(device_, kFillVertex, kFillFragment, log);
    if (!program_) {
      LogError("Renderer: the fill shader failed (" + log + ")");
      failed_ = true;
      return false;
    }
    cornerAttribute_ = glGetAttribLocation(program_.Name(), "a_corner");
    colorUniform_ = glGetUniformLocation(program_.Name(), "u_color");
    corners_ = MakeBuffer(device_);
    glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
    glBufferData(GL_ARRAY_BUFFER, sizeof kFillCorners, kFillCorners, GL_STATIC_DRAW);
  }
  glDisable(GL_BLEND);
  glUseProgram(program_.Name());
  glUniform4f(colorUniform_, color.r, color.g, color.b, color.a);
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
  const auto corner = static_cast<GLuint>(cornerAttribute_);
  glEnableVertexAttribArray(corner);
  glVertexAttribPointer(corner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Left enabled, it would point later draws' attribute at this four-corner buffer.
  glDisableVertexAttribArray(corner);
  return true;
}

}  // namespace engine::gl
