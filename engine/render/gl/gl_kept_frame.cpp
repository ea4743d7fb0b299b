#include "engine/render/gl/gl_kept_frame.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl/gl_resources.h"

namespace engine::gl {

namespace {

constexpr const char* kCopyVertex = R"(
attribute vec2 a_corner;
void main() { gl_Position = vec4(a_corner, 0.0, 1.0); }
)";

// gl_FragCoord lies on pixel centres, so with nearest sampling each pixel takes its own texel.
// Screens are wider than mediump can address to the pixel, hence highp where there is one.
constexpr const char* kCopyFragment = R"(
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
uniform sampler2D u_frame;
uniform vec2 u_texel;
void main() { gl_FragColor = texture2D(u_frame, gl_FragCoord.xy * u_texel); }
)";

constexpr GLfloat kCopyCorners[] = {-1, -1, 1, -1, -1, 1, 1, 1};

}  // namespace

KeptFrame::KeptFrame(GlDevicePtr device) : device_(std::move(device)) {}

bool KeptFrame::MakeProgram() {
  std::string log;
  program_ = LinkProgram(device_, kCopyVertex, kCopyFragment, log);
  if (!program_) {
    LogError("Renderer: the kept frame's copy shader failed (" + log +
             "); every frame is drawn in full");
    return false;
  }
  positionAttribute_ = glGetAttribLocation(program_.Name(), "a_corner");
  frameUniform_ = glGetUniformLocation(program_.Name(), "u_frame");
  texelUniform_ = glGetUniformLocation(program_.Name(), "u_texel");
  corners_ = MakeBuffer(device_);
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
  glBufferData(GL_ARRAY_BUFFER, sizeof kCopyCorners, kCopyCorners, GL_STATIC_DRAW);
  return true;
}

void KeptFrame::UseScreen(bool screenKeeps) {
  if (screenKeeps == useScreen_) {
    return;
  }
  useScreen_ = screenKeeps;
  framebuffer_.Reset();
  color_.Reset();
  size_ = {0, 0};
}

KeptFrame::State KeptFrame::Prepare(glm::ivec2 size) {
  if (useScreen_) {
    return std::exchange(size_, size) == size ? State::Kept : State::Fresh;
  }
  if (failed_) {
    return State::Unavailable;
  }
  if (size.x <= 0 || size.y <= 0) {
    framebuffer_.Reset();
    color_.Reset();
    size_ = {0, 0};
    return State::Unavailable;
  }
  if (!program_ && !MakeProgram()) {
    failed_ = true;
    return State::Unavailable;
  }
  if (framebuffer_ && size == size_) {
    return State::Kept;
  }
  framebuffer_.Reset();
  color_ = MakeTexture(device_);
  glBindTexture(GL_TEXTURE_2D, color_.Name());
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  framebuffer_ = MakeFramebuffer(device_);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Name());
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, color_.Name(), 0);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    LogError("Renderer: the kept frame's framebuffer is incomplete; every frame is drawn in full");
    framebuffer_.Reset();
    color_.Reset();
    program_.Reset();
    corners_.Reset();
    failed_ = true;
    return State::Unavailable;
  }
  size_ = size;
  return State::Fresh;
}

void KeptFrame::CopyToScreen() {
  if (!framebuffer_ || !program_) {
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glUseProgram(program_.Name());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_.Name());
  glUniform1i(frameUniform_, 0);
  glUniform2f(texelUniform_, 1.0f / static_cast<float>(size_.x),
              1.0f / static_cast<float>(size_.y));
  glBindBuffer(GL_ARRAY_BUFFER, corners_.Name());
  const auto position = static_cast<GLuint>(positionAttribute_);
  glEnableVertexAttribArray(position);
  glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
  // Left enabled, it would point later draws' attribute at this four-corner buffer.
  glDisableVertexAttribArray(position);
}

void KeptFrame::ReadPixels(PixelRect rect, uint8_t* out) const {
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
