// Any bytes as a picture file: decoding refuses what is not a usable image, never crashes.

#include <cstddef>
#include <cstdint>
#include <span>

#include "engine/render/texture.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto texture = engine::Texture::Decode(std::span<const uint8_t>(data, size), "fuzz.png");
  if (texture) {
    // Every pixel the decoder claims must be there.
    const std::vector<uint8_t>& pixels = texture->Pixels();
    if (pixels.size() != static_cast<size_t>(texture->Width()) * texture->Height() * 4) {
      __builtin_trap();
    }
  }
  return 0;
}
