#include <cstring>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/image_decode.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

constexpr uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr uint8_t kJpegStart[] = {0xff, 0xd8, 0xff};

bool StartsWith(std::span<const uint8_t> bytes, std::span<const uint8_t> prefix) {
  return bytes.size() >= prefix.size() &&
         std::memcmp(bytes.data(), prefix.data(), prefix.size()) == 0;
}

uint32_t Read32(std::span<const uint8_t> bytes, size_t at) {
  return (uint32_t{bytes[at]} << 24) | (uint32_t{bytes[at + 1]} << 16) |
         (uint32_t{bytes[at + 2]} << 8) | uint32_t{bytes[at + 3]};
}

// A PNG's size sits at a fixed place in its first chunk. Reading it before the decoder does
// makes a file claiming a huge image "too large" even when the rest of its header is damaged.
std::string PngSizeRefusal(std::span<const uint8_t> png, int maxSide) {
  constexpr uint8_t kHeaderChunk[] = {'I', 'H', 'D', 'R'};
  if (png.size() < 24 || !StartsWith(png.subspan(12), kHeaderChunk)) {
    return {};  // the decoder says what is wrong
  }
  return SizeRefusal(Read32(png, 16), Read32(png, 20), maxSide);
}

// Reads a PNG or JPEG file; `error` says why not.
bool DecodeFile(std::span<const uint8_t> fileBytes, DecodedImage& image, std::string& error) {
  if (fileBytes.empty()) {
    error = "empty file";
    return false;
  }
  if (StartsWith(fileBytes, kPngSignature)) {
    error = PngSizeRefusal(fileBytes, Texture::kMaxSide);
    return error.empty() && DecodePng(fileBytes, Texture::kMaxSide, image, error);
  }
  if (StartsWith(fileBytes, kJpegStart)) {
    return DecodeJpeg(fileBytes, Texture::kMaxSide, image, error);
  }
  error = "not a PNG or JPEG file";
  return false;
}

// Files store the top row first; textures keep the bottom row first, as GL samples them.
void CopyBottomUp(const DecodedImage& image, std::vector<uint8_t>& pixels) {
  const size_t rowBytes = static_cast<size_t>(image.width) * 4;
  pixels.resize(rowBytes * static_cast<size_t>(image.height));
  for (int row = 0; row < image.height; ++row) {
    std::memcpy(&pixels[static_cast<size_t>(image.height - 1 - row) * rowBytes],
                &image.rgba[static_cast<size_t>(row) * rowBytes], rowBytes);
  }
}

}  // namespace

std::string SizeRefusal(long long width, long long height, int maxSide) {
  if (width < 1 || height < 1) {
    return "image of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels has no area";
  }
  if (width > maxSide || height > maxSide) {
    return "image of " + std::to_string(width) + "x" + std::to_string(height) +
           " pixels is too large (at most " + std::to_string(maxSide) + " a side)";
  }
  return {};
}

std::shared_ptr<Texture> Texture::Decode(std::span<const uint8_t> fileBytes, std::string name) {
  DecodedImage image;
  std::string error;
  if (!DecodeFile(fileBytes, image, error)) {
    LogError("Texture \"" + name + "\": " + error + ", not loaded");
    return nullptr;
  }
  // Decoding checked the file; the pixels wait for their first use. Catalogues load every
  // picture of every theme, and most of them are never drawn.
  auto texture = std::make_shared<Texture>(image.width, image.height, std::move(name), NoPixels{});
  texture->encoded_.assign(fileBytes.begin(), fileBytes.end());
  texture->released_ = true;
  texture->Changed();
  return texture;
}

void Texture::RestorePixels() const {
  if (!released_) {
    return;
  }
  DecodedImage image;
  std::string error;
  if (DecodeFile(encoded_, image, error) && image.width == width_ && image.height == height_) {
    CopyBottomUp(image, pixels_);
  } else {
    // The same bytes decoded before; only memory can fail here.
    LogError("Texture \"" + Name() + "\": its image could not be decoded again");
    pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4, 0);
  }
  released_ = false;
}

}  // namespace engine
