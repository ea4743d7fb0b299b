#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/asset.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/pixel_rect.h"

namespace engine {

// An off-screen colour image (RGBA8, no depth) that a camera renders into. Its GPU framebuffer
// is made by the GL renderer on first use and freed with it; read back with Texture::ReadPixels,
// or copied into a texture on the GPU with Texture::CopyOf.
class RenderTarget : public Asset {
 public:
  // Null with a log line when a side is not in 1..Texture::kMaxSide.
  static std::shared_ptr<RenderTarget> Create(int width, int height,
                                              std::string name = "RenderTarget");

  RenderTarget(int width, int height, std::string name);

  int Width() const { return width_; }
  int Height() const { return height_; }

  // RGBA8 rows bottom-up of `rect` (inside the target) into `out`; transparent when no GPU has
  // drawn into the target.
  void ReadPixels(PixelRect rect, uint8_t* out) const;
  // `rect` (inside the target) as a new GPU texture in straight alpha, only `parts` of it read
  // (see GpuRenderTarget); null when no GPU has drawn into the target.
  std::unique_ptr<GpuReadable> CopyStraight(PixelRect rect, std::span<const PixelRect> parts) const;

  GpuResource* Gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuRenderTarget> gpu) const { gpu_ = std::move(gpu); }
  void ReleaseGpu() const { gpu_.reset(); }

 private:
  int width_;
  int height_;
  mutable std::unique_ptr<GpuRenderTarget> gpu_;
};

}  // namespace engine
