#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class FontOutline;

// A glyph rasterised into an atlas page. Pixel metrics are in raster pixels, y down from the
// baseline as TrueType rasterisers report them.
struct AtlasGlyph {
  bool visible = false;   // false for blank glyphs such as the space: no quad is drawn
  glm::vec2 uvMin{0.0f};  // bottom-left corner of the bitmap on the page (v = 0: bottom row)
  glm::vec2 uvMax{0.0f};  // top-right corner
  int width = 0;
  int height = 0;
  int xOffset = 0;  // left edge of the bitmap from the pen position
  int yOffset = 0;  // top edge of the bitmap from the baseline, downwards positive
  float advance = 0.0f;
};

// Glyphs of one font at one raster size, packed on demand into one square RGBA page (white,
// coverage in alpha). The page starts small; when it is full it starts over empty at twice the
// side (up to kMaxPageSize, then at that size) and bumps Generation(), so meshes built against
// older UVs know to rebuild.
class GlyphAtlas {
 public:
  static constexpr int kFirstPageSize = 256;
  static constexpr int kMaxPageSize = 2048;

  // `fallback` (may be null) draws the letters `font` lacks (other scripts).
  GlyphAtlas(FontOutline& font, int pixelSize, FontOutline* fallback = nullptr);

  int PixelSize() const { return pixelSize_; }
  float Scale() const { return scale_; }  // font units to raster pixels
  // By value: a full page resets the cache, so references would not survive the next call.
  AtlasGlyph Glyph(uint32_t codepoint);
  float KernAdvance(uint32_t left, uint32_t right) const;

  int PageWidth() const { return pageSize_; }
  int PageHeight() const { return pageSize_; }
  // Row-major RGBA, rows bottom-up as textures hold them.
  const std::vector<uint8_t>& Pixels() const { return pixels_; }
  // Changes whenever pixels change; the GPU copy re-uploads on a new value.
  uint64_t Version() const { return version_; }
  uint64_t Generation() const { return generation_; }

 private:
  AtlasGlyph Rasterise(FontOutline& font, uint32_t glyphIndex);
  bool Reserve(int width, int height, int& x, int& y);
  void Reset(int pageSize);

  FontOutline& font_;
  FontOutline* fallback_;
  int pixelSize_;
  float scale_;
  int pageSize_ = kFirstPageSize;
  std::unordered_map<uint32_t, AtlasGlyph> glyphs_;
  std::vector<uint8_t> pixels_;
  int shelfX_ = 0;
  int shelfY_ = 0;
  int shelfHeight_ = 0;
  uint64_t version_ = 1;
  uint64_t generation_ = 1;
};

}  // namespace engine
