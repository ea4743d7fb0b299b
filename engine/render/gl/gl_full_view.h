#pragma once

#include <string>

#include "engine/render/gl/gl_objects.h"

namespace engine::gl {

// The whole viewport as one strip of four corners in clip space: a program whose vertex shader
// is kVertexShader (attribute "a_corner") over the given fragment shader, and the corners'
// buffer. The kept frame's copy and the screen clear both draw this way.
class FullViewQuad {
 public:
  static constexpr const char* kVertexShader = R"(
attribute vec2 a_corner;
void main() { gl_Position = vec4(a_corner, 0.0, 1.0); }
)";

  // False, with `log` filled, when the program does not link.
  bool Make(const GlDevicePtr& device, const std::string& fragmentShader, std::string& log);
  void Reset();
  explicit operator bool() const { return static_cast<bool>(program_); }
  GLuint Program() const { return program_.Name(); }
  // Draws the strip with the program in use; leaves the corner attribute disabled.
  void Draw() const;

 private:
  GlProgram program_;
  GlBuffer corners_;
  GLint corner_ = -1;
};

}  // namespace engine::gl
