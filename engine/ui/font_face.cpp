#include "engine/ui/font_face.h"

#include <algorithm>

#include <stb/stb_truetype.h>

namespace engine {

FontFace::FontFace() : info_(std::make_unique<stbtt_fontinfo>()) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> data, std::string& error,
                                              bool latin) {
  if (data.size() < 12) {
    error = "file too short for a TrueType font";
    return nullptr;
  }
  std::unique_ptr<FontFace> face(new FontFace());
  face->data_ = std::move(data);
  const int offset = stbtt_GetFontOffsetForIndex(face->data_.data(), 0);
  if (offset < 0 || !stbtt_InitFont(face->info_.get(), face->data_.data(), offset)) {
    error = "not a TrueType font";
    return nullptr;
  }
  if (latin && stbtt_FindGlyphIndex(face->info_.get(), 'A') == 0) {
    error = "font has no Latin letters";
    return nullptr;
  }
  return face;
}

GlyphAtlas& FontFace::AtlasFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto& atlas = atlases_[pixelSize];
  if (!atlas) {
    atlas = std::make_unique<GlyphAtlas>(*info_, pixelSize,
                                         fallback_ ? fallback_->info_.get() : nullptr);
  }
  return *atlas;
}

FontFace::VerticalMetrics FontFace::Metrics(float size) const {
  int ascent = 0, descent = 0, lineGap = 0;
  stbtt_GetFontVMetrics(info_.get(), &ascent, &descent, &lineGap);
  const float scale = stbtt_ScaleForMappingEmToPixels(info_.get(), size);
  return {ascent * scale, descent * scale, lineGap * scale};
}

}  // namespace engine
