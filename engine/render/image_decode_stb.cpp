// PNG and JPEG through stb_image, for builds that cannot link the system decoders (the
// browser). stb_image does not check every length it reads: only trusted files belong here.
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include <climits>
#include <cstring>
#include <memory>

#include "engine/render/image_decode.h"

namespace engine {
namespace {

// Lets unique_ptr give stb_image's buffer back through its own free function, also when copying
// the pixels out throws.
struct StbFree {
  void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

bool DecodeWithStb(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
                   std::string& error, const char* kind) {
  // stb_image takes the length as an int, and a larger size would not survive the cast below.
  if (file.size() > static_cast<size_t>(INT_MAX)) {
    error = "file too large";
    return false;
  }
  const auto* data = reinterpret_cast<const stbi_uc*>(file.data());
  const int length = static_cast<int>(file.size());
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(data, length, &width, &height, &channels)) {
    error = std::string("broken ") + kind + " header (" + stbi_failure_reason() + ")";
    return false;
  }
  if (std::string refusal = SizeRefusal(width, height, maxSide); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  // The 4 asks for RGBA whatever the file holds; `channels` still reports the file's own count, so
  // it must not be used to size the buffer.
  const std::unique_ptr<stbi_uc, StbFree> decoded(
      stbi_load_from_memory(data, length, &width, &height, &channels, 4));
  if (!decoded) {
    error = std::string("broken ") + kind + " data (" + stbi_failure_reason() + ")";
    return false;
  }
  // Set only after a full decode, so a failure leaves the caller's image as it was.
  image.width = width;
  image.height = height;
  // The cast comes first so that the product is worked out in size_t: 30000 x 30000 x 4 is 3.6
  // billion, too much for a 32-bit int.
  image.rgba.assign(decoded.get(), decoded.get() + static_cast<size_t>(width) * height * 4);
  return true;
}

}  // namespace

bool DecodePng(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
               std::string& error) {
  return DecodeWithStb(file, maxSide, image, error, "PNG");
}

bool DecodeJpeg(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
                std::string& error) {
  return DecodeWithStb(file, maxSide, image, error, "JPEG");
}

}  // namespace engine
