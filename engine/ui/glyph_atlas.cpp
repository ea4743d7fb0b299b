/*
 * Packs glyph bitmaps into one square page, in shelves filled from left to right. Glyph answers
 * from the cache or picks a font and glyph index; Rasterise then draws the bitmap and copies it to
 * the place Reserve finds. When there is no room, Reset empties page and cache together, so UVs
 * fetched earlier, even for the same text, no longer hold once Generation() has moved.
 */
#include "engine/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/font_outline.h"

namespace engine {
namespace {

constexpr int kPadding = 2;  // keeps bilinear sampling from bleeding into neighbours
constexpr uint32_t kReplacement = '?';

}  // namespace

GlyphAtlas::GlyphAtlas(FontOutline& font, int pixelSize, FontOutline* fallback)
    : font_(font),
      fallback_(fallback),
      pixelSize_(pixelSize),
      scale_(static_cast<float>(pixelSize) / font.UnitsPerEm()),
      pixels_(static_cast<size_t>(kFirstPageSize) * kFirstPageSize * 4, 0) {
  Reset(kFirstPageSize);
  // Reset has just raised the generation to 2; a new atlas starts at 1.
  generation_ = 1;
}

AtlasGlyph GlyphAtlas::Glyph(uint32_t codepoint) {
  if (auto it = glyphs_.find(codepoint); it != glyphs_.end()) {
    return it->second;
  }
  uint32_t glyphIndex = font_.GlyphIndex(codepoint);
  if (glyphIndex == 0 && fallback_ != nullptr) {
    if (const uint32_t other = fallback_->GlyphIndex(codepoint); other != 0) {
      // Rasterise may reset the cache, but as an argument it finishes before emplace runs, so the
      // entry lands in the new cache.
      return glyphs_.emplace(codepoint, Rasterise(*fallback_, other)).first->second;
    }
  }
  // With no '?' either, index 0 is drawn, the font's own missing-glyph shape. The result is cached
  // under the code point asked for.
  if (glyphIndex == 0 && codepoint != kReplacement) {
    glyphIndex = font_.GlyphIndex(kReplacement);
  }
  AtlasGlyph glyph = Rasterise(font_, glyphIndex);
  return glyphs_.emplace(codepoint, glyph).first->second;
}

float GlyphAtlas::KernAdvance(uint32_t left, uint32_t right) const {
  // Both letters are looked up in font_ alone, so one drawn by the fallback counts as glyph 0
  // here.
  return font_.Kerning(font_.GlyphIndex(left), font_.GlyphIndex(right)) * scale_;
}

AtlasGlyph GlyphAtlas::Rasterise(FontOutline& font, uint32_t glyphIndex) {
  AtlasGlyph glyph;
  const GlyphRaster raster = font.Rasterise(glyphIndex, pixelSize_);
  glyph.advance = raster.advance;
  const int width = raster.width;
  const int height = raster.height;
  if (width <= 0 || height <= 0) {
    return glyph;
  }
  int px = 0, py = 0;
  // Each failure doubles the page up to 2048. A full page of that size is emptied once, and a
  // glyph that fails even then ends the loop as blank.
  while (!Reserve(width, height, px, py)) {
    if (pageSize_ >= kMaxPageSize && shelfX_ == 0 && shelfY_ == 0) {
      return glyph;  // larger than the largest page: drawn as blank
    }
    // The page is full: start a fresh, larger one; cached glyphs of the old page are gone.
    Reset(std::min(pageSize_ * 2, kMaxPageSize));
  }
  const std::vector<uint8_t>& coverage = raster.coverage;
  for (int row = 0; row < height; ++row) {
    for (int col = 0; col < width; ++col) {
      // Page rows run bottom-up like texture rows; bitmap rows run top-down.
      const size_t pageRow = static_cast<size_t>(pageSize_ - 1 - (py + row));
      // On a 256 page, py 2 puts the bitmap's top row in page row 253. The + 3 selects the alpha
      // byte.
      const size_t dst = (pageRow * pageSize_ + px + col) * 4 + 3;
      pixels_[dst] = coverage[static_cast<size_t>(row) * width + col];
    }
  }
  ++version_;
  glyph.visible = true;
  glyph.width = width;
  glyph.height = height;
  glyph.xOffset = raster.xOffset;
  glyph.yOffset = raster.yOffset;
  const float page = static_cast<float>(pageSize_);
  // V is flipped to match: py 2 and height 20 on a 256 page span 234/256 to 254/256.
  glyph.uvMin = glm::vec2(px, pageSize_ - py - height) / page;
  glyph.uvMax = glm::vec2(px + width, pageSize_ - py) / page;
  return glyph;
}

bool GlyphAtlas::Reserve(int width, int height, int& x, int& y) {
  if (width + 2 * kPadding > pageSize_ || height + 2 * kPadding > pageSize_) {
    return false;
  }
  // The row is full, so a new shelf starts below the tallest glyph of this one.
  if (shelfX_ + width + 2 * kPadding > pageSize_) {
    shelfY_ += shelfHeight_;
    shelfX_ = 0;
    shelfHeight_ = 0;
  }
  if (shelfY_ + height + 2 * kPadding > pageSize_) {
    return false;
  }
  x = shelfX_ + kPadding;
  y = shelfY_ + kPadding;
  shelfX_ += width + 2 * kPadding;
  shelfHeight_ = std::max(shelfHeight_, height + 2 * kPadding);
  return true;
}

void GlyphAtlas::Reset(int pageSize) {
  glyphs_.clear();
  pageSize_ = pageSize;
  // Clear pixels stay white, so filtering at glyph edges does not mix in black.
  pixels_.assign(static_cast<size_t>(pageSize_) * pageSize_ * 4, 255);
  for (size_t i = 3; i < pixels_.size(); i += 4) {
    pixels_[i] = 0;
  }
  shelfX_ = shelfY_ = shelfHeight_ = 0;
  ++version_;
  ++generation_;
}

}  // namespace engine
