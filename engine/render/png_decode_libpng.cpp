// PNG through libpng's simplified reader, which keeps its error jumps inside libpng: a failure
// comes back as a message, with nothing of ours skipped over.
#include <png.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/render/image_decode.h"

namespace engine {
namespace {

// Frees libpng's read state however the decode ends.
struct PngImageFree {
  void operator()(png_image* image) const { png_image_free(image); }
};

uint32_t BigEndian32(const uint8_t* bytes) {
  return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) |
         uint32_t{bytes[3]};
}

// libpng allocates a chunk's whole claimed length before it reads the chunk, so a file of a
// few bytes could make it ask for gigabytes. No chunk can be longer than what is left of the
// file: refuse the file when one claims more. Empty when every chunk fits; `first` tells whether
// the chunk at fault is the first one, the header.
std::string ChunkPastTheEnd(std::span<const uint8_t> file, bool& first) {
  constexpr size_t kSignature = 8;
  constexpr size_t kHeader = 8;  // length and type
  constexpr size_t kChecksum = 4;
  size_t offset = kSignature;
  while (offset + kHeader <= file.size()) {
    const size_t length = BigEndian32(&file[offset]);
    const std::string type(reinterpret_cast<const char*>(&file[offset + 4]), 4);
    if (length > file.size() - offset - kHeader) {
      first = offset == kSignature;
      return "chunk \"" + type + "\" claims " + std::to_string(length) +
             " bytes, past the end of the file";
    }
    if (type == "IEND") {
      break;
    }
    offset += kHeader + length + kChecksum;
  }
  return {};
}

}  // namespace

bool DecodePng(std::span<const uint8_t> file, int maxSide, DecodedImage& image,
               std::string& error) {
  bool inHeader = false;
  if (std::string past = ChunkPastTheEnd(file, inHeader); !past.empty()) {
    error = (inHeader ? "broken PNG header (" : "broken PNG data (") + past + ")";
    return false;
  }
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
