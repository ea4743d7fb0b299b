/*
 * Picks a size for a scaled-down copy of a picture and makes that copy. ReducedSize returns the
 * picture's own size when a copy would save nothing; ReducePicture cuts the picture's region out
 * of its texture, averages it down and returns null when it cannot.
 */
#include "engine/ui/reduced_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "engine/render/texture_scale.h"

namespace engine {
namespace {

// Headroom over the shown size keeps the copy sharp where the element sits between pixels;
// the step keeps it when the layout moves by a few pixels.
constexpr float kReducedHeadroom = 1.25f;
constexpr int kReducedStep = 32;

std::vector<uint8_t> RegionPixels(const Texture& texture, const PixelRect& rect) {
  const std::vector<uint8_t>& all = texture.Pixels();
  const size_t rowBytes = static_cast<size_t>(rect.width) * 4;
  std::vector<uint8_t> region(rowBytes * static_cast<size_t>(rect.height));
  // Rows of the region are not adjacent in the texture, so they are copied one by one at four
  // bytes a pixel. In a texture 100 wide, a region at (10, 2) starts at byte 840. The region must
  // lie inside the texture.
  for (int row = 0; row < rect.height; ++row) {
    const size_t from =
        (static_cast<size_t>(rect.y + row) * static_cast<size_t>(texture.Width()) + rect.x) * 4;
    std::memcpy(&region[static_cast<size_t>(row) * rowBytes], &all[from], rowBytes);
  }
  return region;
}

}  // namespace

glm::ivec2 ReducedSize(glm::ivec2 pictureSize, glm::vec2 shownPixels) {
  const int longest = std::max(pictureSize.x, pictureSize.y);
  if (pictureSize.x < 1 || pictureSize.y < 1) {
    return pictureSize;
  }
  // A stretched picture needs the finer of its two scales on both axes.
  const float scale = std::max(shownPixels.x / static_cast<float>(pictureSize.x),
                               shownPixels.y / static_cast<float>(pictureSize.y));
  // A 1000 by 500 picture shown at 200 by 100 has scale 0.2, so its longest side needs 250 pixels,
  // rounded up to 256.
  const float side = std::max(static_cast<float>(longest) * scale * kReducedHeadroom, 1.0f);
  const int stepped =
      (static_cast<int>(std::ceil(side)) + kReducedStep - 1) / kReducedStep * kReducedStep;
  if (stepped >= longest) {
    return pictureSize;
  }
  return FitWithin(pictureSize, stepped);
}

std::shared_ptr<Picture> ReducePicture(const Picture& picture, glm::ivec2 size) {
  const std::shared_ptr<Texture>& source = picture.GetTexture();
  if (!source || source->PixelsOnGpuOnly() || picture.Width() < 1 || picture.Height() < 1) {
    return nullptr;
  }
  auto copy = Texture::Create(size.x, size.y, source->Name() + " reduced");
  if (!copy) {
    return nullptr;
  }
  // Asked before the pixels are read, so that pixels not held beforehand can be let go again
  // afterwards.
  const bool wasHeld = source->HoldsCpuPixels();
  copy->SetPixels(ScaleDownByArea(RegionPixels(*source, picture.Rect()),
                                  {picture.Width(), picture.Height()}, size));
  if (!wasHeld) {
    source->ReleaseCpuPixels();
  }
  // Sampling settings follow the source, so the copy can replace it in drawing.
  copy->SetWrap(source->Wrap());
  copy->SetFilter(source->Filter());
  copy->Apply();
  return std::make_shared<Picture>(copy, copy->Name());
}

}  // namespace engine
