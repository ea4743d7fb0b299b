// Font outlines read by stb_truetype, for builds without the system font library (the browser).
// stb_truetype trusts the tables it reads; the sfnt directory check in FontFace runs first.
#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

#include <cstdint>
#include <filesystem>
#include <utility>

#include "engine/core/file_bytes.h"
#include "engine/ui/font_outline.h"
#include "engine/ui/sfnt_directory.h"

namespace engine {
namespace {

// Holds the font bytes and the stb_truetype state that points into them. Unlike the FreeType
// outline it keeps no current size: the scale is worked out for each call.
class StbOutline final : public FontOutline {
 public:
  static std::unique_ptr<FontOutline> Open(std::vector<unsigned char> data, std::string& error) {
    // The bytes move into data_ first, because stbtt_InitFont keeps a pointer to them rather than
    // a copy.
    std::unique_ptr<StbOutline> outline(new StbOutline(std::move(data)));
    const int offset = stbtt_GetFontOffsetForIndex(outline->data_.data(), 0);
    // The offset is negative when the data does not start like a font known to stb_truetype.
    if (offset < 0 || !stbtt_InitFont(&outline->info_, outline->data_.data(), offset)) {
      error = "not a TrueType font";
      return nullptr;
    }
    return outline;
  }

  uint32_t GlyphIndex(uint32_t codepoint) const override {
    return static_cast<uint32_t>(stbtt_FindGlyphIndex(&info_, static_cast<int>(codepoint)));
  }

  // The scale for a one-pixel em is one over the units per em, so its reciprocal gives them back:
  // 1/2048 yields 2048.
  float UnitsPerEm() const override { return 1.0f / stbtt_ScaleForMappingEmToPixels(&info_, 1.0f); }

  LineMetrics Lines() const override {
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info_, &ascent, &descent, &lineGap);
    return {static_cast<float>(ascent), static_cast<float>(descent), static_cast<float>(lineGap)};
  }

  GlyphRaster Rasterise(uint32_t glyph, int pixelSize) override {
    GlyphRaster raster;
    const int index = static_cast<int>(glyph);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info_, static_cast<float>(pixelSize));
    int advance = 0, leftBearing = 0;
    stbtt_GetGlyphHMetrics(&info_, index, &advance, &leftBearing);
    // Set before the empty checks, so a space comes back blank but still moves the pen.
    raster.advance = static_cast<float>(advance) * scale;
    if (stbtt_IsGlyphEmpty(&info_, index)) {
      return raster;
    }
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    // The box is relative to the pen and baseline with y already pointing down, so its corner
    // serves as the offsets without a change of sign: y0 is -10 for a glyph reaching 10 pixels up.
    stbtt_GetGlyphBitmapBox(&info_, index, scale, scale, &x0, &y0, &x1, &y1);
    if (x1 <= x0 || y1 <= y0) {
      return raster;
    }
    raster.width = x1 - x0;
    raster.height = y1 - y0;
    raster.xOffset = x0;
    raster.yOffset = y0;
    raster.coverage.resize(static_cast<size_t>(raster.width) * raster.height);
    // The scale and glyph are those of the box above, so the drawing fits the buffer. A stride
    // equal to the width leaves no gaps between rows, as GlyphRaster requires.
    stbtt_MakeGlyphBitmap(&info_, raster.coverage.data(), raster.width, raster.height, raster.width,
                          scale, scale, index);
    return raster;
  }

  float Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const override {
    return static_cast<float>(stbtt_GetGlyphKernAdvance(&info_, static_cast<int>(leftGlyph),
                                                        static_cast<int>(rightGlyph)));
  }

 private:
  explicit StbOutline(std::vector<unsigned char> data) : data_(std::move(data)) {}

  std::vector<unsigned char> data_;
  stbtt_fontinfo info_{};
};

}  // namespace

// Expects bytes that have passed SfntDirectoryProblem, as FontFace::FromBytes ensures.
std::unique_ptr<FontOutline> FontOutline::FromBytes(std::vector<unsigned char> data,
                                                    std::string& error) {
  return StbOutline::Open(std::move(data), error);
}

std::unique_ptr<FontOutline> FontOutline::FromFile(const std::filesystem::path& file,
                                                   std::string& error) {
  // Larger files are refused before reading them whole.
  constexpr std::uintmax_t kMaxFontFileBytes = 32u << 20;
  auto bytes = ReadFileBytes(file, kMaxFontFileBytes, error);
  if (!bytes) {
    return nullptr;
  }
  // FontFace::FromFile does not check the directory itself, so it has to happen here, before Open
  // lets stb_truetype read the tables.
  if (std::string problem = SfntDirectoryProblem(*bytes); !problem.empty()) {
    error = std::move(problem);
    return nullptr;
  }
  return StbOutline::Open(std::move(*bytes), error);
}

}  // namespace engine
