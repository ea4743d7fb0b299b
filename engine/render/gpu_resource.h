#pragma once

#include <cstdint>

namespace engine {

// The GPU side of a texture, shader or render target, made lazily by the GL renderer and owned
// by the asset it mirrors. The null renderer never makes one.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

// A GPU image whose pixels can be read back (a render target's colour buffer).
class GpuReadable : public GpuResource {
 public:
  // RGBA8 rows bottom-up into `out` (width*height*4 bytes); the rectangle lies inside the image.
  virtual void ReadPixels(int x, int y, int width, int height, uint8_t* out) = 0;
};

}  // namespace engine
