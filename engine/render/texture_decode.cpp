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
  stbi_uc* decoded = stbi_load_from_memory(data, length, &width, &height, &channels, 4);
  if (decoded == nullptr) {
    LogError("Texture \"" + name + "\": broken image data (" + stbi_failure_reason() + ")");
    return nullptr;
  }
  auto texture = std::make_shared<Texture>(width, height, std::move(name));
  // Files store the top row first; textures keep the bottom row first, as GL samples them.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    std::memcpy(&pixels[static_cast<size_t>(height - 1 - row) * rowBytes],
                decoded + static_cast<size_t>(row) * rowBytes, rowBytes);
  }
  stbi_image_free(decoded);
  texture->SetPixels(pixels);
  return texture;
}

}  // namespace engine
