#pragma once

#include <array>
#include <memory>

namespace engine::gl {

enum class GlKind { Texture, Framebuffer, Buffer, Program, Count };

// Shared by the GL renderer and every GL object it made. Objects outliving the renderer (a
// texture cached in the resource store) see `alive` false and skip the GL delete, since the
// context is gone by then.
struct GlDevice {
  bool alive = true;
  std::array<int, static_cast<int>(GlKind::Count)> live{};

  int Live(GlKind kind) const { return live[static_cast<int>(kind)]; }
};

using GlDevicePtr = std::shared_ptr<GlDevice>;

}  // namespace engine::gl
