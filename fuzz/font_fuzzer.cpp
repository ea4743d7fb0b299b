// Any bytes as a font file: a face that loads must also measure and rasterise letters.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/ui/font_face.h"
#include "fuzz/quiet_log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  fuzz::QuietLog();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The first byte picks what the face must offer, as the game asks for both.
  const bool latin = size > 0 && (data[0] & 1) != 0;
  std::string error;
  const auto face =
      engine::FontFace::FromBytes(std::vector<unsigned char>(data, data + size), error, latin);
  if (!face) {
    return 0;
  }
  face->Metrics(32.0f);
  engine::GlyphAtlas& atlas = face->AtlasFor(24);
  for (const uint32_t codepoint : {U'A', U'g', U'é', U'€', U'中', U' ', U'\uFFFD'}) {
    atlas.Glyph(codepoint);
  }
  atlas.KernAdvance(U'A', U'V');
  return 0;
}
