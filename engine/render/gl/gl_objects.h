/*
 * Ties GL object names to C++ lifetimes through move-only handles that share one device record.
 * The Make functions generate a name and wrap it, which raises the live count of its kind. Reset,
 * run by the destructor and by move assignment, lowers the count and deletes the name only while
 * the device is alive. A handle with name 0 owns nothing and is not counted.
 */
#pragma once

#include <GLES2/gl2.h>

#include <utility>

#include "engine/render/gl/gl_device.h"

namespace engine::gl {

// Owns one GL name of a kind; deletes it when destroyed and keeps the device's live count.
template <GlKind K>
class GlHandle {
 public:
  GlHandle() = default;
  GlHandle(GlDevicePtr device, GLuint name) : device_(std::move(device)), name_(name) {
    if (name_ != 0) {
      ++device_->live[static_cast<int>(K)];
    }
  }
  ~GlHandle() { Reset(); }

  GlHandle(GlHandle&& other) noexcept
      : device_(std::move(other.device_)), name_(std::exchange(other.name_, 0)) {}
  GlHandle& operator=(GlHandle&& other) noexcept {
    if (this != &other) {
      Reset();
      device_ = std::move(other.device_);
      name_ = std::exchange(other.name_, 0);
    }
    return *this;
  }
  GlHandle(const GlHandle&) = delete;
  GlHandle& operator=(const GlHandle&) = delete;

  GLuint Name() const { return name_; }
  const GlDevice* Device() const { return device_.get(); }
  const GlDevicePtr& SharedDevice() const { return device_; }
  explicit operator bool() const { return name_ != 0; }

  void Reset() {
    // Empty and moved-from handles stop here, before device_, which may be null, is used.
    if (name_ == 0) {
      return;
    }
    --device_->live[static_cast<int>(K)];
    if (device_->alive) {
      Delete(name_);
    }
    name_ = 0;
    device_.reset();
  }

 private:
  static void Delete(GLuint name) {
    if constexpr (K == GlKind::Texture) {
      glDeleteTextures(1, &name);
    } else if constexpr (K == GlKind::Framebuffer) {
      glDeleteFramebuffers(1, &name);
    } else if constexpr (K == GlKind::Buffer) {
      glDeleteBuffers(1, &name);
    } else {
      // Kinds without a branch of their own end up here, so a new kind needs one above.
      glDeleteProgram(name);
    }
  }

  // Shared, so the count and the alive flag stay readable after the renderer is gone. It also
  // keeps the record's address from being reused, so comparing Device() pointers tells an old
  // context's handle from a new one's.
  GlDevicePtr device_;
  GLuint name_ = 0;
};

using GlTexture = GlHandle<GlKind::Texture>;
using GlFramebuffer = GlHandle<GlKind::Framebuffer>;
using GlBuffer = GlHandle<GlKind::Buffer>;
using GlProgram = GlHandle<GlKind::Program>;

inline GlTexture MakeTexture(const GlDevicePtr& device) {
  GLuint name = 0;
  glGenTextures(1, &name);
  return GlTexture(device, name);
}

inline GlFramebuffer MakeFramebuffer(const GlDevicePtr& device) {
  GLuint name = 0;
  glGenFramebuffers(1, &name);
  return GlFramebuffer(device, name);
}

inline GlBuffer MakeBuffer(const GlDevicePtr& device) {
  GLuint name = 0;
  glGenBuffers(1, &name);
  return GlBuffer(device, name);
}

}  // namespace engine::gl
