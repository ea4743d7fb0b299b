/*
 * Links a program and fills a buffer for a viewport-wide strip, which Draw issues once the caller
 * has put the program in use.
 */
#include "engine/render/gl/gl_full_view.h"

#include "engine/render/gl/gl_resources.h"

namespace engine::gl {

namespace {

// Strip order is bottom left, bottom right, top left, top right, so the two triangles share a
// diagonal and fill clip space.
constexpr GLfloat kCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

bool FullViewQuad::Make(const GlDevicePtr& device, const std::string& fragmentShader,
                        std::string& log) {
  program_ = LinkProgram(device, kVertexShader, fragmentShader, log);
  if (!program_) {
    return false;
  }
  corner_ = glGetAttribLocation(program_.Name(), "a_corner");
  corners_ = MakeBuffer(device);
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
  glBufferData(GL_ARRAY_BUFFER, sizeof kCorners, kCorners, GL_STATIC_DRAW);
  return true;
}

void FullViewQuad::Reset() {
  program_.Reset();
  corners_.Reset();
  corner_ = -1;
}

void FullViewQuad::Draw() const {
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
  const auto corner = static_cast<GLuint>(corner_);
  glEnableVertexAttribArray(corner);
  // The null pointer means offset zero in the buffer bound above.
  glVertexAttribPointer(corner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Left enabled, it would point later draws' attribute at this four-corner buffer.
  glDisableVertexAttribArray(corner);
}

}  // namespace engine::gl
