#pragma once

#include <string>

#include "engine/render/gl/gl_objects.h"

namespace engine::gl {

// The whole viewport as one strip of four corners in clip space: a program whose vertex shader
// is kVertexShader (attribute "a_corner") over the given fragment shader, and the corners'
// buffer. The pixel copy and the screen clear both draw this way.
class FullViewQuad {
 public:
  static constexpr const char* kVertexShader = R"(
attribute vec2 a_corner;
void main() { gl_Position = vec4(a_corner, 0.0, 1.0); }
)";

  // A fragment shader that copies an image of the viewport's size (u_frame, u_texel = 1 / size)
  // pixel for pixel: gl_FragCoord lies on pixel centres, so with nearest sampling each pixel
  // takes its own texel. Screens are wider than mediump can address to the pixel, hence highp
  // where there is one.
  static constexpr const char* kCopyFragmentShader = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_frame;
uniform vec2 u_texel;
void main() { gl_FragColor = texture2D(u_frame, gl_FragCoord.xy * u_texel); }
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
