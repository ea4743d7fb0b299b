/*
 * Builds a face from font bytes or a file and hands out one glyph atlas per pixel size. Both ways
 * in end in FromOutline, which applies the Latin check. The atlases draw through the outline that
 * the face owns, and through the fallback's outline if one is set.
 */
#include "engine/ui/font_face.h"

#include <algorithm>

#include "engine/ui/sfnt_directory.h"

namespace engine {

FontFace::FontFace(std::unique_ptr<FontOutline> outline) : outline_(std::move(outline)) {}

FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::FromBytes(std::vector<unsigned char> data, std::string& error,
                                              bool latin) {
  // Checked before the bytes reach the outline library, which may read the tables without checks
  // of its own.
  if (std::string problem = SfntDirectoryProblem(data); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  return FromOutline(FontOutline::FromBytes(std::move(data), error), error, latin);
}

std::unique_ptr<FontFace> FontFace::FromFile(const std::filesystem::path& file, std::string& error,
                                             bool latin) {
  return FromOutline(FontOutline::FromFile(file, error), error, latin);
}

std::unique_ptr<FontFace> FontFace::FromOutline(std::unique_ptr<FontOutline> outline,
                                                std::string& error, bool latin) {
  // The outline's opener was given the same error string, so its reason is left as it is.
  if (!outline) {
    return nullptr;
  }
  if (latin && outline->GlyphIndex('A') == 0) {
    error = "font has no Latin letters";
    return nullptr;
  }
  return std::unique_ptr<FontFace>(new FontFace(std::move(outline)));
}

GlyphAtlas& FontFace::AtlasFor(int pixelSize) {
  pixelSize = std::clamp(pixelSize, kMinPixelSize, kMaxPixelSize);
  auto& atlas = atlases_[pixelSize];
  if (!atlas) {
    // The fallback is taken here once; a later SetFallback does not reach atlases that already
    // exist.
    atlas = std::make_unique<GlyphAtlas>(*outline_, pixelSize,
                                         fallback_ ? fallback_->outline_.get() : nullptr);
  }
  return *atlas;
}

FontFace::VerticalMetrics FontFace::Metrics(float size) const {
  const FontOutline::LineMetrics lines = outline_->Lines();
  // Font units to size units: at size 32 with 2048 units per em, an ascent of 1900 becomes 29.69.
  const float scale = size / outline_->UnitsPerEm();
  return {lines.ascent * scale, lines.descent * scale, lines.lineGap * scale};
}

}  // namespace engine
