/*
 * Keeps the last drawn frame in a texture behind a framebuffer and reports whether its pixels can
 * be reused. Prepare runs first in a frame and builds or reuses both; the passes then draw into
 * Framebuffer(), and CopyToScreen puts the result on framebuffer 0. When the screen keeps its own
 * pixels only the size is tracked, so Framebuffer() gives 0 and the copy does nothing.
 */
#include "engine/render/gl/gl_kept_frame.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/gl/gl_resources.h"

namespace engine::gl {

KeptFrame::KeptFrame(GlDevicePtr device) : device_(std::move(device)) {}

bool KeptFrame::MakeProgram() {
  std::string log;
  if (!copy_.Make(device_, log)) {
    LogError("Renderer: the kept frame's copy shader failed (" + log +
             "); every frame is drawn in full");
    return false;
  }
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
    // Stores the new size and compares the old one with it. After UseScreen the old size is 0x0,
    // so an 800x600 frame gives Fresh and the next 800x600 frame Kept.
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
  if (!copy_ && !MakeProgram()) {
    // Stays set for this object's life, so a failed build is not retried and logged on every
    // frame.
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
  // The texture has no mipmaps, so the default minifying filter would leave it incomplete; GLES2
  // also demands clamping for sizes that are not powers of two.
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
    copy_.Reset();
    failed_ = true;
    return State::Unavailable;
  }
  size_ = size;
  return State::Fresh;
}

void KeptFrame::CopyToScreen() {
  if (!framebuffer_ || !copy_) {
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, size_.x, size_.y);
  // PixelCopy leaves these to its caller: a leftover scissor would cut the copy, and blending
  // would mix it with old pixels.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  copy_.Draw(color_.Name(), size_);
}

void KeptFrame::ReadPixels(PixelRect rect, uint8_t* out) const {
  glBindFramebuffer(GL_FRAMEBUFFER, Framebuffer());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_UNSIGNED_BYTE, out);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

}  // namespace engine::gl
