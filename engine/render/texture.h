#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/asset.h"
#include "engine/render/gpu_resource.h"
#include "engine/render/pixel_rect.h"

namespace engine {

class RenderTarget;

enum class TextureWrap { Clamp, Repeat };
enum class TextureFilter { Point, Bilinear };

// An RGBA8 image held on the CPU (row 0 = bottom, as GL samples it) and uploaded to the GPU
// lazily, whenever its pixels changed since the last upload; or, copied from a render target,
// held on the GPU alone and read back only when asked for. Repeat addressing is done in the
// shaders (GLES2 allows only clamping on non-power-of-two textures), so every GPU texture clamps
// and the wrap mode travels to the shader as a uniform.
class Texture : public Asset {
  // Lets Texture's own factories make a texture without allocating pixels it does not hold.
  struct NoPixels {
    explicit NoPixels() = default;
  };

 public:
  // Phones refuse larger textures; decoding refuses larger images before allocating anything.
  static constexpr int kMaxSide = 4096;

  // A transparent texture; null with a log line when a side is not in 1..kMaxSide.
  static std::shared_ptr<Texture> Create(int width, int height, std::string name = "Texture");

  // Decodes a PNG or JPEG file; null with a log line naming `name` and the reason when the data
  // is broken, not an image or larger than kMaxSide on a side.
  static std::shared_ptr<Texture> Decode(std::span<const uint8_t> fileBytes, std::string name);

  Texture(int width, int height, std::string name);
  // Holds no CPU pixels (they come from the file or the GPU); for Texture's factories only.
  Texture(int width, int height, std::string name, NoPixels);

  // A texture that shows a render target's current image on the GPU (no CPU pixels: reading
  // it back goes through ReadPixels). Same orientation as every texture, so it is drawn the
  // right way up. Colour is premultiplied, as the target holds it.
  static std::shared_ptr<Texture> OfRenderTarget(const std::shared_ptr<RenderTarget>& target);
  // The target this texture shows, if it is one (and the target still exists).
  std::shared_ptr<RenderTarget> LiveSource() const { return liveSource_.lock(); }

  int Width() const { return width_; }
  int Height() const { return height_; }

  TextureWrap Wrap() const { return wrap_; }
  void SetWrap(TextureWrap wrap);
  TextureFilter Filter() const { return filter_; }
  void SetFilter(TextureFilter filter);

  // RGBA8, width*height*4 bytes, rows bottom-up (empty for a render target's texture).
  const std::vector<uint8_t>& Pixels() const;
  std::vector<uint8_t> GetPixels() const { return Pixels(); }
  // Ignored with a log line unless exactly width*height*4 bytes.
  void SetPixels(std::span<const uint8_t> rgba);
  glm::u8vec4 GetPixel(int x, int y) const;
  void SetPixel(int x, int y, glm::u8vec4 rgba);

  // Copies `rect` of the render target's last rendered image to (destX, destY) of this texture,
  // clipped to both images. A render target that was never drawn by a GPU reads as transparent.
  // The target holds premultiplied colour (what blending produces); the copy turns it back into
  // straight alpha, the form every texture has.
  void ReadPixels(const RenderTarget& source, PixelRect rect, int destX, int destY);

  // A texture of `rect` of the render target's last rendered image, in straight alpha as
  // ReadPixels gives it, but copied on the GPU: it holds no CPU pixels until something reads
  // them, and then reads them back once. Transparent when no GPU has drawn into the target.
  // Null with a log line when `rect` is not a non-empty rectangle inside the target.
  // `parts` (in the copy's pixels), when given, are all of the image that can hold anything:
  // only they are copied, the rest is transparent.
  static std::shared_ptr<Texture> CopyOf(const RenderTarget& source, PixelRect rect,
                                         std::string name, std::span<const PixelRect> parts = {});
  // True while the pixels exist only in the GPU copy, which must then not be uploaded over.
  bool PixelsOnGpuOnly() const { return gpuOnly_; }

  // Makes the pixel changes visible (they upload on next use); marks the world changed.
  void Apply();

  // Bumped by every change of pixels, wrap or filter; the GPU copy compares it.
  uint64_t Version() const { return version_; }

  GpuResource* Gpu() const { return gpu_.get(); }
  void SetGpu(std::unique_ptr<GpuResource> gpu) const { gpu_ = std::move(gpu); }
  // Drops the GPU copy (GPU object counts go down at once). Pixels that lived only there are
  // gone: they read as transparent afterwards.
  void ReleaseGpu() const { gpu_.reset(); }
  // Drops the GPU copy only where it uploads again when next drawn: not for pixels that live on
  // the GPU alone, nor for a texture that shows a render target.
  void ReleaseGpuIfUploadable() const {
    if (!gpuOnly_ && !LiveSource()) {
      ReleaseGpu();
    }
  }

  // Lets the CPU pixels of an image decoded from a file go once the GPU has them: they are
  // decoded again from the file's bytes (a fraction of the size) if they are ever read. A
  // texture whose pixels were changed keeps them.
  void ReleaseCpuPixels() const;
  bool HoldsCpuPixels() const { return !released_ && !gpuOnly_; }

 private:
  void Changed();
  // The pixels to change: decoded again if released; no longer the file's afterwards.
  std::vector<uint8_t>& OwnPixels();
  void RestorePixels() const;
  // Reads the pixels of a GPU-only texture back into the CPU copy.
  void ReadBackGpuPixels() const;

  int width_;
  int height_;
  TextureWrap wrap_ = TextureWrap::Clamp;
  TextureFilter filter_ = TextureFilter::Bilinear;
  mutable std::vector<uint8_t> pixels_;
  std::vector<uint8_t> encoded_;  // the file's bytes, while the pixels are still the file's
  mutable bool released_ = false;
  mutable bool gpuOnly_ = false;
  uint64_t version_ = 1;
  std::weak_ptr<RenderTarget> liveSource_;
  mutable std::unique_ptr<GpuResource> gpu_;
};

}  // namespace engine
