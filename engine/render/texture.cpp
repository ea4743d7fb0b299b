/*
 * Keeps a texture's pixels and moves them between three places: the CPU vector, the image file's
 * bytes and a GPU copy. Readers go through Pixels(), which first brings the pixels back to the CPU
 * if they were released or live on the GPU. Writers go through OwnPixels(), which also drops the
 * file's bytes, and then call Changed(), which raises the version. Copies out of a render target
 * run either through the CPU, in ReadPixels, or on the GPU, in CopyOf.
 */
#include "engine/render/texture.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/render_target.h"
#include "engine/render/visual_change.h"

namespace engine {

namespace {

// Blending into a render target cleared to transparent leaves colour multiplied by alpha.
void Unpremultiply(uint8_t* rgba, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, rgba += 4) {
    const int a = rgba[3];
    // Alpha 0 would divide by zero, and at 255 the colour is already straight.
    if (a == 0 || a == 255) {
      continue;
    }
    for (int c = 0; c < 3; ++c) {
      // Adding a / 2 rounds to nearest: colour 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
      // colour above its alpha would pass 255, hence the min.
      rgba[c] = static_cast<uint8_t>(std::min(255, (rgba[c] * 255 + a / 2) / a));
    }
  }
}

}  // namespace

std::shared_ptr<Texture> Texture::Create(int width, int height, std::string name) {
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
    LogError("Texture \"" + name + "\": size " + std::to_string(width) + "x" +
             std::to_string(height) + " refused (each side must be 1 to " +
             std::to_string(kMaxSide) + ")");
    return nullptr;
  }
  return std::make_shared<Texture>(width, height, std::move(name));
}

Texture::Texture(int width, int height, std::string name)
    : width_(width),
      height_(height),
      pixels_(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0) {
  SetName(std::move(name));
}

Texture::Texture(int width, int height, std::string name, NoPixels)
    : width_(width), height_(height) {
  SetName(std::move(name));
}

std::shared_ptr<Texture> Texture::OfRenderTarget(const std::shared_ptr<RenderTarget>& target) {
  if (!target) {
    return nullptr;
  }
  auto texture =
      std::make_shared<Texture>(target->Width(), target->Height(), target->Name(), NoPixels{});
  // Held weakly: the texture does not keep the target alive, and LiveSource() gives null once it
  // is gone.
  texture->liveSource_ = target;
  return texture;
}

void Texture::SetWrap(TextureWrap wrap) {
  // Setting the same mode again leaves the version alone, so it does not count as a change.
  if (wrap_ != wrap) {
    wrap_ = wrap;
    Changed();
  }
}

void Texture::SetFilter(TextureFilter filter) {
  if (filter_ != filter) {
    filter_ = filter;
    Changed();
  }
}

std::shared_ptr<Texture> Texture::CopyOf(const RenderTarget& source, PixelRect rect,
                                         std::string name, std::span<const PixelRect> parts) {
  if (rect.width < 1 || rect.height < 1 || rect.x < 0 || rect.y < 0 ||
      rect.x + rect.width > source.Width() || rect.y + rect.height > source.Height()) {
    LogError("Texture \"" + name + "\": copy of " + std::to_string(rect.width) + "x" +
             std::to_string(rect.height) + " at (" + std::to_string(rect.x) + ", " +
             std::to_string(rect.y) + ") refused: not inside render target \"" + source.Name() +
             "\" of " + std::to_string(source.Width()) + "x" + std::to_string(source.Height()));
    return nullptr;
  }
  std::unique_ptr<GpuReadable> copy = source.CopyStraight(rect, parts);
  // With no GPU image to copy, the result is an ordinary CPU texture, whose constructor fills it
  // with zeros.
  if (!copy) {
    return std::make_shared<Texture>(rect.width, rect.height, std::move(name));
  }
  auto texture = std::make_shared<Texture>(rect.width, rect.height, std::move(name), NoPixels{});
  texture->gpu_ = std::move(copy);
  texture->gpuOnly_ = true;
  texture->Changed();
  return texture;
}

void Texture::ReadBackGpuPixels() const {
  if (!gpuOnly_) {
    return;
  }
  // Sized and zeroed before the read, which needs room for the whole image; with no readable GPU
  // object the zeros stay.
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  auto* readable = dynamic_cast<GpuReadable*>(gpu_.get());
  if (readable != nullptr && !readable->ReadPixels(0, 0, width_, height_, pixels_.data())) {
    LogError("Texture \"" + Name() + "\": its pixels were on a GPU that is gone; transparent");
  }
  // Cleared even when the read failed, so later calls return the CPU copy and do not try again.
  gpuOnly_ = false;
}

const std::vector<uint8_t>& Texture::Pixels() const {
  RestorePixels();
  ReadBackGpuPixels();
  return pixels_;
}

void Texture::ReleaseCpuPixels() const {
  // Without the file's bytes the pixels could not be decoded again, so they stay.
  if (encoded_.empty() || released_) {
    return;
  }
  // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
  std::vector<uint8_t>().swap(pixels_);
  released_ = true;
}

std::vector<uint8_t>& Texture::OwnPixels() {
  RestorePixels();
  ReadBackGpuPixels();
  // From here the pixels may differ from the file. With its bytes gone, ReleaseCpuPixels does
  // nothing, so an edit cannot be lost to a later decode of the old image.
  std::vector<uint8_t>().swap(encoded_);
  return pixels_;
}

void Texture::SetPixels(std::span<const uint8_t> rgba) {
  // Taken through Pixels(), since a released texture's own vector is empty and would give an
  // expected size of 0.
  const size_t expected = Pixels().size();
  if (rgba.size() != expected) {
    LogError("Texture \"" + Name() + "\": SetPixels with " + std::to_string(rgba.size()) +
             " bytes, expected " + std::to_string(expected));
    return;
  }
  std::copy(rgba.begin(), rgba.end(), OwnPixels().begin());
  Changed();
}

glm::u8vec4 Texture::GetPixel(int x, int y) const {
  const std::vector<uint8_t>& pixels = Pixels();
  if (pixels.empty()) {
    return {0, 0, 0, 0};
  }
  // Coordinates outside the image read the nearest edge pixel, whereas SetPixel ignores them.
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  const uint8_t* p = &pixels[(static_cast<size_t>(y) * width_ + x) * 4];
  return {p[0], p[1], p[2], p[3]};
}

void Texture::SetPixel(int x, int y, glm::u8vec4 rgba) {
  if (Pixels().empty() || x < 0 || y < 0 || x >= width_ || y >= height_) {
    return;
  }
  uint8_t* p = &OwnPixels()[(static_cast<size_t>(y) * width_ + x) * 4];
  p[0] = rgba.r;
  p[1] = rgba.g;
  p[2] = rgba.b;
  p[3] = rgba.a;
  Changed();
}

void Texture::ReadPixels(const RenderTarget& source, PixelRect rect, int destX, int destY) {
  // Clip the source rectangle to the target, then the destination to this texture, keeping the
  // two aligned.
  int x0 = std::max(rect.x, 0), y0 = std::max(rect.y, 0);
  int x1 = std::min(rect.x + rect.width, source.Width());
  int y1 = std::min(rect.y + rect.height, source.Height());
  destX += x0 - rect.x;
  destY += y0 - rect.y;
  // A negative destination skips that many source pixels. With rect.x 5, width 10 and destX -2, x0
  // becomes 7 and destX 0; if this texture is 6 wide, x1 drops from 15 to 13, leaving w = 6.
  if (destX < 0) {
    x0 -= destX;
    destX = 0;
  }
  if (destY < 0) {
    y0 -= destY;
    destY = 0;
  }
  x1 = std::min(x1, x0 + (width_ - destX));
  y1 = std::min(y1, y0 + (height_ - destY));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0 || Pixels().empty()) {
    return;
  }
  std::vector<uint8_t>& pixels = OwnPixels();
  // A separate block, because its rows are w pixels long while this texture's are width_, and so
  // that only the copied pixels are turned into straight alpha.
  std::vector<uint8_t> block(static_cast<size_t>(w) * h * 4, 0);
  source.ReadPixels(PixelRect{x0, y0, w, h}, block.data());
  Unpremultiply(block.data(), static_cast<size_t>(w) * h);
  for (int row = 0; row < h; ++row) {
    std::memcpy(&pixels[(static_cast<size_t>(destY + row) * width_ + destX) * 4],
                &block[static_cast<size_t>(row) * w * 4], static_cast<size_t>(w) * 4);
  }
  Changed();
}

void Texture::Apply() {
  Changed();
}

void Texture::Changed() {
  // The GPU copy is compared with this number, so a pixel change that skips it would not be
  // uploaded.
  ++version_;
  MarkVisualChange();
}

}  // namespace engine
