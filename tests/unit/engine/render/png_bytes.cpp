/*
 * Makes image files in memory for tests and alters them at the byte level, with stb doing the
 * encoding and the PNG layout worked out by hand.
 */
#include "png_bytes.h"

#include <cstring>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace {

// Called by stb with each finished piece of output, possibly many times for one image, so it adds
// to the end and keeps what is there. The context is the output vector.
void Append(void* context, void* data, int size) {
  auto* bytes = static_cast<std::vector<uint8_t>*>(context);
  bytes->insert(bytes->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

uint32_t Crc32(const uint8_t* data, size_t size) {
  uint32_t crc = 0xffffffffu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    for (int bit = 0; bit < 8; ++bit) {
      // The subtraction gives a mask without a branch: a low bit of 1 becomes all ones and lets
      // the polynomial through, a low bit of 0 becomes 0.
      crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
  }
  return ~crc;
}

// Writes the highest byte first, as PNG does: 60000 becomes 00 00 ea 60. The four bytes must
// already exist, since nothing grows the vector.
void Put32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
  for (int i = 0; i < 4; ++i) {
    bytes[at + i] = static_cast<uint8_t>(value >> (24 - 8 * i));
  }
}

}  // namespace

std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& topDownRgba) {
  std::vector<uint8_t> out;
  stbi_write_png_to_func(Append, &out, width, height, 4, topDownRgba.data(), width * 4);
  return out;
}

std::vector<uint8_t> EncodeJpeg(int width, int height, const std::vector<uint8_t>& topDownRgba) {
  std::vector<uint8_t> out;
  stbi_write_jpg_to_func(Append, &out, width, height, 4, topDownRgba.data(), 90);
  return out;
}

void PatchPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height, bool fixCrc) {
  // Signature (8), IHDR length (4) and type (4), then width and height; the CRC covers the
  // type and the 13 data bytes.
  Put32(png, 16, width);
  Put32(png, 20, height);
  if (fixCrc) {
    // Has to follow both writes, as the sum covers the new size. The summed bytes end at 12 + 17 =
    // 29, where the checksum begins.
    Put32(png, 29, Crc32(&png[12], 17));
  }
}

size_t FindPngChunk(const std::vector<uint8_t>& png, const char* type) {
  size_t at = 8;
  while (at + 8 <= png.size()) {
    const uint32_t length = (uint32_t{png[at]} << 24) | (uint32_t{png[at + 1]} << 16) |
                            (uint32_t{png[at + 2]} << 8) | uint32_t{png[at + 3]};
    if (std::memcmp(&png[at + 4], type, 4) == 0) {
      return at;
    }
    // Steps over the length, type and checksum (12 bytes) plus the data: the 13-byte header chunk
    // at 8 leads to 33.
    at += 12 + length;
  }
  return 0;
}
