/*
 * Makes render targets of a checked size and reads their image back through the GPU object they
 * own. That object is absent until SetGpu hands one over and again after ReleaseGpu, so both ways
 * of reading test for it first.
 */
#include "engine/render/render_target.h"

#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {

std::shared_ptr<RenderTarget> RenderTarget::Create(int width, int height, std::string name) {
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    LogError("RenderTarget \"" + name + "\": size " + std::to_string(width) + "x" +
             std::to_string(height) + " refused (each side must be 1 to " +
             std::to_string(Texture::kMaxSide) + ")");
    return nullptr;
  }
  return std::make_shared<RenderTarget>(width, height, std::move(name));
}

RenderTarget::RenderTarget(int width, int height, std::string name)
    : width_(width), height_(height) {
  SetName(std::move(name));
}

void RenderTarget::ReadPixels(PixelRect rect, uint8_t* out) const {
  if (gpu_) {
    gpu_->ReadPixels(rect.x, rect.y, rect.width, rect.height, out);
  } else {
    // Four bytes a pixel, so `out` must hold width * height * 4. The cast comes first so that the
    // product is computed in size_t, not int.
    std::memset(out, 0, static_cast<size_t>(rect.width) * rect.height * 4);
  }
}

std::unique_ptr<GpuReadable> RenderTarget::CopyStraight(PixelRect rect,
                                                        std::span<const PixelRect> parts) const {
  if (!gpu_) {
    return nullptr;
  }
  return gpu_->CopyStraight(rect, parts);
}

}  // namespace engine
