#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/font_outline.h"
#include "engine/ui/glyph_atlas.h"

namespace engine {

// A parsed TrueType/OpenType font and its glyph atlases, one per raster size.
class FontFace {
 public:
  // Null with `error` filled when the bytes are not a usable font (cut short, damaged, not a
  // font); a damaged file is refused, never read past its end.
  // `latin`: the font must have Latin letters (a fallback for other scripts need not).
  static std::unique_ptr<FontFace> FromBytes(std::vector<unsigned char> data, std::string& error,
                                             bool latin = true);
  // A face read from its file as its glyphs are asked for (FontOutline::FromFile); null with
  // `error` filled as FromBytes.
  static std::unique_ptr<FontFace> FromFile(const std::filesystem::path& file, std::string& error,
                                            bool latin = true);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  // Raster sizes are clamped to this range so a huge label cannot demand a huge atlas.
  static constexpr int kMinPixelSize = 4;
  static constexpr int kMaxPixelSize = 256;
  GlyphAtlas& AtlasFor(int pixelSize);
  // A face that draws the letters this one lacks; set before the first atlas is made.
  void SetFallback(std::shared_ptr<FontFace> fallback) { fallback_ = std::move(fallback); }

  // Metrics for an em size of `size` units: ascent above the baseline (positive), descent
  // below it (negative), gap between lines.
  struct VerticalMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
  };
  VerticalMetrics Metrics(float size) const;

 private:
  explicit FontFace(std::unique_ptr<FontOutline> outline);
  static std::unique_ptr<FontFace> FromOutline(std::unique_ptr<FontOutline> outline,
                                               std::string& error, bool latin);

  std::unique_ptr<FontOutline> outline_;
  std::map<int, std::unique_ptr<GlyphAtlas>> atlases_;
  std::shared_ptr<FontFace> fallback_;
};

}  // namespace engine
