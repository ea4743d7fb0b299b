/*
 * Copies a rectangle of a render target into a new texture by drawing it through a shader that
 * divides each texel's colour by its alpha. CopyStraight saves some GL state, builds the program,
 * attaches an empty texture to a temporary framebuffer and draws either the whole rectangle or the
 * triangles PartTriangles makes for the requested parts. A failure on the way returns null, and
 * the state scope still restores what it saved.
 */
#include <algorithm>
#include <span>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/render/gl/gl_full_view.h"
#include "engine/render/gl/gl_resources.h"

namespace engine::gl {

namespace {

// One target texel per fragment, its colour divided by its alpha in whole 8-bit steps, rounded
// as Texture::ReadPixels rounds on the CPU, so that both give the same bytes. High precision
// where the GPU has it: texel positions of a large target and the 16-bit products need it.
constexpr const char* kStraightFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_source;
uniform vec2 u_origin;
uniform vec2 u_texel;
void main() {
  vec4 c = floor(texture2D(u_source, (u_origin + gl_FragCoord.xy) * u_texel) * 255.0 + 0.5);
  if (c.a > 0.0) {
    // The small bias keeps a quotient that is whole from landing just below it.
    c.rgb = min(floor((c.rgb * 255.0 + floor(c.a * 0.5)) / c.a + 0.001), 255.0);
  }
  gl_FragColor = c / 255.0;
}
)";

// Leaves the copy's GL state as the renderer expects to find it between frames.
class CopyStateScope {
 public:
  CopyStateScope() {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer_);
    glGetIntegerv(GL_VIEWPORT, viewport_);
    blend_ = glIsEnabled(GL_BLEND);
    scissor_ = glIsEnabled(GL_SCISSOR_TEST);
  }
  ~CopyStateScope() {
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer_));
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
    // Blending and the scissor test are only switched on here: the copy switches both off, so one
    // that was off on entry is already right.
    if (blend_) {
      glEnable(GL_BLEND);
    }
    if (scissor_) {
      glEnable(GL_SCISSOR_TEST);
    }
    glUseProgram(0);
  }
  CopyStateScope(const CopyStateScope&) = delete;
  CopyStateScope& operator=(const CopyStateScope&) = delete;

 private:
  GLint framebuffer_ = 0;
  GLint viewport_[4] = {};
  GLboolean blend_ = GL_FALSE;
  GLboolean scissor_ = GL_FALSE;
};

// Two triangles per part, in the copy's clip space; parts are clipped to the copy.
std::vector<GLfloat> PartTriangles(std::span<const PixelRect> parts, int width, int height) {
  std::vector<GLfloat> corners;
  corners.reserve(parts.size() * 12);
  // Maps pixels 0..width to clip space -1..1: in a copy 200 wide the factor is 0.01, so a part at
  // x = 50 that is 100 wide spans -0.5 to 0.5.
  const float toClipX = 2.0f / static_cast<float>(width);
  const float toClipY = 2.0f / static_cast<float>(height);
  for (const PixelRect& part : parts) {
    const int x0 = std::max(part.x, 0), y0 = std::max(part.y, 0);
    const int x1 = std::min(part.x + part.width, width);
    const int y1 = std::min(part.y + part.height, height);
    if (x1 <= x0 || y1 <= y0) {
      continue;
    }
    const GLfloat l = static_cast<float>(x0) * toClipX - 1.0f;
    const GLfloat r = static_cast<float>(x1) * toClipX - 1.0f;
    const GLfloat b = static_cast<float>(y0) * toClipY - 1.0f;
    const GLfloat t = static_cast<float>(y1) * toClipY - 1.0f;
    corners.insert(corners.end(), {l, b, r, b, r, t, l, b, r, t, l, t});
  }
  return corners;
}

}  // namespace

std::unique_ptr<GpuReadable> GlRenderTargetResource::CopyStraight(
    PixelRect rect, std::span<const PixelRect> parts) {
  // Comes before the state scope, whose constructor already makes GL calls.
  if (!device->alive) {
    return nullptr;
  }
  // Declared first so that it is destroyed last: deleting a bound framebuffer resets the binding
  // to 0, and the old binding has to be put back after that.
  CopyStateScope state;
  FullViewQuad quad;
  std::string log;
  if (!quad.Make(device, kStraightFragment, log)) {
    LogError("Renderer: the render target copy shader failed (" + log + ")");
    return nullptr;
  }
  auto copy = std::make_unique<GlTextureResource>();
  copy->texture = MakeTexture(device);
  copy->width = rect.width;
  copy->height = rect.height;
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, copy->texture.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, rect.width, rect.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               nullptr);
  GlFramebuffer framebuffer = MakeFramebuffer(device);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer.Name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, copy->texture.Name(),
                         0);
  // A zero width or height also ends here, because an attachment without size is incomplete.
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("Renderer: no framebuffer for a " + std::to_string(rect.width) + "x" +
             std::to_string(rect.height) + " render target copy");
    return nullptr;
  }
  glViewport(0, 0, rect.width, rect.height);
  glDisable(GL_BLEND);
  glDisable(GL_SCISSOR_TEST);
  // Exact texels: the target's own texture filters linearly when drawn.
  glBindTexture(GL_TEXTURE_2D, color.Name());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // With this program a premultiplied 64 under alpha 128 becomes floor((64 * 255 + 64) / 128) =
  // 128; a texel with alpha 0 keeps its colour, as there is nothing to divide by.
  glUseProgram(quad.Program());
  glUniform1i(glGetUniformLocation(quad.Program(), "u_source"), 0);
  // Fragment centres lie at half pixels: with rect.x = 10 in a target 200 wide, the first column
  // samples at (10 + 0.5) / 200, the middle of texel 10.
  glUniform2f(glGetUniformLocation(quad.Program(), "u_origin"), static_cast<GLfloat>(rect.x),
              static_cast<GLfloat>(rect.y));
  glUniform2f(glGetUniformLocation(quad.Program(), "u_texel"), 1.0f / static_cast<GLfloat>(width),
              1.0f / static_cast<GLfloat>(height));
  if (parts.empty()) {
    quad.Draw();
  } else {
    // The new texture's contents are undefined until written, so what no part covers is made
    // transparent first. If every part is clipped away, the copy stays wholly transparent.
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    const std::vector<GLfloat> corners = PartTriangles(parts, rect.width, rect.height);
    GlBuffer buffer = MakeBuffer(device);
    glBindBuffer(GL_ARRAY_BUFFER, buffer.Name());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(corners.size() * sizeof(GLfloat)),
                 corners.data(), GL_STREAM_DRAW);
    const auto corner = static_cast<GLuint>(glGetAttribLocation(quad.Program(), "a_corner"));
    glEnableVertexAttribArray(corner);
    glVertexAttribPointer(corner, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(corners.size() / 2));
    glDisableVertexAttribArray(corner);
  }
  // Acts on the target's texture, which was bound after the copy's, and gives it back the linear
  // filter it is drawn with.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return copy;
}

}  // namespace engine::gl
