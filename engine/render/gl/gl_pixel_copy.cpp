/*
 * Wraps a full-view quad with the copy fragment shader: Make links it and looks up two uniforms,
 * which Draw sets each time before drawing.
 */
#include "engine/render/gl/gl_pixel_copy.h"

namespace engine::gl {

bool PixelCopy::Make(const GlDevicePtr& device, std::string& log) {
  if (!quad_.Make(device, FullViewQuad::kCopyFragmentShader, log)) {
    return false;
  }
  frameUniform_ = glGetUniformLocation(quad_.Program(), "u_frame");
  texelUniform_ = glGetUniformLocation(quad_.Program(), "u_texel");
  return true;
}

void PixelCopy::Reset() {
  quad_.Reset();
  frameUniform_ = -1;
  texelUniform_ = -1;
}

void PixelCopy::Draw(GLuint texture, glm::ivec2 size) const {
  glUseProgram(quad_.Program());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(frameUniform_, 0);
  // One texel's step in texture coordinates, such as 1/800 = 0.00125 for 800 texels; both sides
  // must be above zero.
  glUniform2f(texelUniform_, 1.0f / static_cast<float>(size.x), 1.0f / static_cast<float>(size.y));
  quad_.Draw();
}

}  // namespace engine::gl
