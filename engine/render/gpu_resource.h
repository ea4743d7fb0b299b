#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "engine/render/pixel_rect.h"

namespace engine {

// The GPU side of a texture, shader or render target, made lazily by the GL renderer and owned
// by the asset it mirrors. The null renderer never makes one.
class GpuResource {
 public:
  virtual ~GpuResource() = default;
};

// A GPU image whose pixels can be read back (a texture, a render target's colour buffer).
class GpuReadable : public GpuResource {
 public:
  // RGBA8 rows bottom-up into `out` (width*height*4 bytes); the rectangle lies inside the image.
  // False, with `out` transparent, when the image is gone (its GL context ended).
  virtual bool ReadPixels(int x, int y, int width, int height, uint8_t* out) = 0;
};

// A render target's colour buffer.
class GpuRenderTarget : public GpuReadable {
 public:
  // A new GPU texture of `rect` (inside the image), its colour divided by its alpha: a target
  // holds premultiplied colour, a texture straight alpha. Only `parts` (in the copy's pixels)
  // are read, the rest is transparent; no parts: all of it. Null when it cannot be made.
  virtual std::unique_ptr<GpuReadable> CopyStraight(PixelRect rect,
                                                    std::span<const PixelRect> parts) = 0;
};

}  // namespace engine
