// The only translation unit that compiles stb_image: PNG and JPEG only, private symbols.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

// Decodes into `pixels` (already width*height*4 bytes of the image's size). Files store the top
// row first; textures keep the bottom row first, as GL samples them.
bool DecodeBottomUp(std::span<const uint8_t> fileBytes, std::vector<uint8_t>& pixels) {
  int width = 0, height = 0, channels = 0;
  stbi_uc* decoded =
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(fileBytes.data()),
                            static_cast<int>(fileBytes.size()), &width, &height, &channels, 4);
  if (decoded == nullptr) {
    return false;
  }
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  if (pixels.size() != rowBytes * static_cast<size_t>(height)) {
    stbi_image_free(decoded);
    return false;
  }
  for (int row = 0; row < height; ++row) {
    std::memcpy(&pixels[static_cast<size_t>(height - 1 - row) * rowBytes],
                decoded + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  stbi_image_free(decoded);
  return true;
}

}  // namespace

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> fileBytes, std::string name) {
  if (fileBytes.empty() || fileBytes.size() > static_cast<size_t>(INT_MAX)) {
    LogError("Texture \"" + name + "\": empty or oversized file, not loaded");
    return nullptr;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(fileBytes.data());
  const int length = static_cast<int>(fileBytes.size());
  int width = 0, height = 0, channels = 0;
  // Read the header first so that a tiny file claiming a huge image costs nothing.
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    LogError("Texture \"" + name + "\": not a readable PNG or JPEG (" + stbi_failure_reason() +
             ")");
    return nullptr;
  }
  if (width < 1 || height < 1 || width > Texture::kMaxSide || height > Texture::kMaxSide) {
    LogError("Texture \"" + name + "\": image of " + std::to_string(width) + "x" +
             std::to_string(height) + " pixels refused (at most " +
             std::to_string(Texture::kMaxSide) + " a side)");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(width, height, std::move(name));
  if (!DecodeBottomUp(fileBytes, texture->pixels_)) {
    LogError("Texture \"" + texture->Name() + "\": broken image data (" + stbi_failure_reason() +
             ")");
    return nullptr;
  }
  texture->encoded_.assign(fileBytes.begin(), fileBytes.end());
  texture->Changed();
  return texture;
}

void Texture::RestorePixels() const {
  if (!released_) {
    return;
  }
  pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4);
  if (!DecodeBottomUp(encoded_, pixels_)) {
    // The same bytes decoded before; only memory can fail here.
    LogError("Texture \"" + Name() + "\": its image could not be decoded again");
  }
  released_ = false;
}

}  // namespace engine
