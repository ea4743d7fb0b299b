#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

// A glyph drawn at one pixel size: coverage rows top-down, `width` bytes each. Offsets are in
// pixels from the pen position, y down from the baseline; width 0 for blank glyphs.
struct GlyphRaster {
  float advance = 0.0f;
  int xOffset = 0;
  int yOffset = 0;
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;
};

// The glyph outlines of one font file, as the library that reads them offers them. One
// implementation per font library; the build picks one (PUZZLE_SYSTEM_DECODERS).
class FontOutline {
 public:
  // Null with `error` filled when the bytes cannot be read as a scalable font.
  static std::unique_ptr<FontOutline> FromBytes(std::vector<unsigned char> data,
                                                std::string& error);
  // The same from a file, of which FreeType reads only what the glyphs asked for need (a large
  // face for other scripts then costs a fraction of its size); the other library reads it whole
  // and checks its table directory first.
  static std::unique_ptr<FontOutline> FromFile(const std::filesystem::path& file,
                                               std::string& error);
  virtual ~FontOutline() = default;

  // 0 when the font has no glyph for the code point.
  virtual uint32_t GlyphIndex(uint32_t codepoint) const = 0;

  // Font units per em, and the line metrics in font units (descent negative).
  virtual float UnitsPerEm() const = 0;
  struct LineMetrics {
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineGap = 0.0f;
  };
  virtual LineMetrics Lines() const = 0;

  // The glyph at `pixelSize` pixels per em; a glyph whose outline cannot be read comes back
  // blank with its advance.
  virtual GlyphRaster Rasterise(uint32_t glyph, int pixelSize) = 0;
  // Extra advance between two glyphs, in font units.
  virtual float Kerning(uint32_t leftGlyph, uint32_t rightGlyph) const = 0;
};

}  // namespace engine
