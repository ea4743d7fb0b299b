/*
 * Copies a framebuffer's colour into a texture and draws rectangles of it back. Take builds the
 * shader and texture on first use and reuses the storage while the size stays the same; DrawInto
 * does nothing until both exist. After a shader or copy failure Take keeps returning false, while
 * a plain Release only drops the image.
 */
#include "engine/render/gl/gl_frame_capture.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/core/log.h"

namespace engine::gl {

bool FrameCapture::Take(GLuint framebuffer, glm::ivec2 size) {
  if (failed_ || size.x <= 0 || size.y <= 0) {
    return false;
  }
  if (!copy_) {
    std::string log;
    if (!copy_.Make(device_, log)) {
      LogError("Renderer: the frame capture's copy shader failed (" + log +
               "); frames are drawn without it");
      failed_ = true;
      return false;
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  if (!color_) {
    color_ = MakeTexture(device_);
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, color_.Name());
  // The stored size is zero after Release, so a fresh texture takes the other branch and gets its
  // storage there.
  if (size == size_) {
    glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, size.x, size.y);
  } else {
    glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, size.x, size.y, 0);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
  if (glGetError() != GL_NO_ERROR) {
    LogError(
        "Renderer: this GL cannot copy the screen into a texture; frames are drawn without it");
    Release();
    failed_ = true;
    return false;
  }
  size_ = size;
  return true;
}

void FrameCapture::DrawInto(GLuint framebuffer, const PixelRect& region) const {
  if (!color_ || !copy_) {
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  // The viewport spans the whole image so that each pixel samples its own texel; the scissor alone
  // picks the region.
  glViewport(0, 0, size_.x, size_.y);
  glEnable(GL_SCISSOR_TEST);
  glScissor(region.x, region.y, std::max(0, region.width), std::max(0, region.height));
  glDisable(GL_BLEND);
  copy_.Draw(color_.Name(), size_);
  glDisable(GL_SCISSOR_TEST);
}

void FrameCapture::Release() {
  color_.Reset();
  size_ = {0, 0};
}

}  // namespace engine::gl
