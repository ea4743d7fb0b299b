// PNG through libpng's simplified reader, which keeps its error jumps inside libpng: a failure
// comes back as a message, with nothing of ours skipped over.
#include <png.h>

#include <memory>

#include "engine/render/image_decode.h"

namespace engine {
namespace {

// Frees libpng's read state however the decode ends.
struct PngImageFree {
  void operator()(png_image* image) const { png_image_free(image); }
};

}  // namespace

bool DecodePng(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
               std::string& error) {
  png_image png{};
  png.version = PNG_IMAGE_VERSION;
  const std::unique_ptr<png_image, PngImageFree> release(&png);
  if (!png_image_begin_read_from_memory(&png, file.data(), file.size())) {
    error = std::string("broken PNG header (") + png.message + ")";
    return false;
  }
  if (std::string refusal = SizeRefusal(png.width, png.height, maxSide); !refusal.empty()) {
    error = std::move(refusal);
    return false;
  }
  png.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(png));
  if (!png_image_finish_read(&png, nullptr, pixels.data(), 0, nullptr)) {
    error = std::string("broken PNG data (") + png.message + ")";
    return false;
  }
  image.width = static_cast<int>(png.width);
  image.height = static_cast<int>(png.height);
  image.rgba = std::move(pixels);
  return true;
}

}  // namespace engine
