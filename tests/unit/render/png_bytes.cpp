/*
 * Encodes RGBA pixels as a PNG in memory; the writer hands its output to a callback, which appends
 * each piece to the vector passed as context.
 */
#include "png_bytes.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& topDownRgba) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(
      [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<uint8_t>*>(context);
        bytes->insert(bytes->end(), static_cast<uint8_t*>(data),
                      static_cast<uint8_t*>(data) + size);
      },
      &out, width, height, 4, topDownRgba.data(), width * 4);
  return out;
}
