/*
 * Turns UTF-8 text into textured quads inside a rect. LayoutText chooses a size and its atlas,
 * BreakLines places the glyphs along lines, and the font metrics give the height of the block.
 * With best fit these steps repeat at smaller sizes until the block fits or the lower limit is
 * reached. The lines, unit and atlas of the last pass belong together, and alignment and quads are
 * computed from them.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/utf8.h"

namespace engine {
namespace {

struct PlacedGlyph {
  AtlasGlyph glyph;
  bool space = false;
  float x = 0.0f;  // pen position from the line start, local units
};

struct Line {
  std::vector<PlacedGlyph> glyphs;
  float penX = 0.0f;
  size_t breakAt = 0;  // first glyph after the last space; 0 = no break opportunity
  // Last codepoint placed, for kerning; 0 on a fresh line, where there is no pair to kern.
  uint32_t previous = 0;

  // Width up to the last non-blank glyph's advance: trailing spaces do not count.
  float Width(float unit) const {
    for (auto it = glyphs.rbegin(); it != glyphs.rend(); ++it) {
      if (!it->space) {
        return it->x + it->glyph.advance * unit;
      }
    }
    return 0.0f;
  }
};

bool IsSpace(uint32_t cp) {
  return cp == ' ' || cp == '\t' || cp == 0x3000 || cp == 0xA0;
}

struct Lines {
  std::vector<Line> lines;
  float maxWidth = 0.0f;
};

Lines BreakLines(GlyphAtlas& atlas, const std::vector<uint32_t>& codepoints, float unit,
                 float maxLineWidth, bool wrap) {
  Lines out;
  // There is at least one line even for empty text, which BlockHeight needs for its `lines - 1`.
  out.lines.emplace_back();
  for (uint32_t cp : codepoints) {
    if (cp == '\r') {
      continue;
    }
    if (cp == '\n') {
      out.lines.emplace_back();
      continue;
    }
    const uint32_t shown = cp == '\t' ? ' ' : cp;
    Line* line = &out.lines.back();
    PlacedGlyph placed{atlas.Glyph(shown), IsSpace(cp), 0.0f};
    if (line->previous != 0) {
      line->penX += atlas.KernAdvance(line->previous, shown) * unit;
    }
    placed.x = line->penX;
    // The right edge of the drawn shape decides, not the advance, so blank room after the last
    // letter does not force a break.
    const float right =
        placed.x + static_cast<float>(placed.glyph.xOffset + placed.glyph.width) * unit;
    // A space may hang over the edge, since Width ignores it at the end of a line. The first glyph
    // stays even when it is too wide; moving it would only leave an empty line behind.
    if (wrap && !placed.space && !line->glyphs.empty() && right > maxLineWidth + 1e-3f) {
      Line next;
      // The unfinished word moves down with its spacing kept. For "ab cd" with glyphs 10 wide and
      // a limit of 45, 'd' would end at 50: breakAt is 3, start is 30, 'c' moves to 0 and 'd'
      // follows at 10. Without a break opportunity the new line starts empty and the word is split
      // here.
      if (line->breakAt > 0) {
        const float start =
            line->breakAt < line->glyphs.size() ? line->glyphs[line->breakAt].x : placed.x;
        for (size_t i = line->breakAt; i < line->glyphs.size(); ++i) {
          PlacedGlyph moved = line->glyphs[i];
          moved.x -= start;
          next.glyphs.push_back(moved);
        }
        line->glyphs.resize(line->breakAt);
        next.penX = line->penX - start;
      }
      out.lines.push_back(std::move(next));
      // The push may have moved the vector's storage, so the old pointer must not be used again.
      line = &out.lines.back();
      placed.x = line->penX;
    }
    line->glyphs.push_back(placed);
    line->penX += placed.glyph.advance * unit;
    line->previous = shown;
    if (placed.space) {
      line->breakAt = line->glyphs.size();
    }
  }
  for (const Line& line : out.lines) {
    out.maxWidth = std::max(out.maxWidth, line.Width(unit));
  }
  return out;
}

// Raster sizes snap to a ladder (steps of at most about 12 %), so a label whose scale animates
// reuses a few atlases instead of making one per frame.
int RasterSize(float size, float pixelsPerUnit) {
  // For example, 24 units at 1.9 pixels each give 46 pixels; the step there is 4, so the result is
  // 48 before the clamp.
  int pixels = static_cast<int>(std::lround(size * pixelsPerUnit));
  const int step = pixels <= 16 ? 1 : pixels <= 32 ? 2 : pixels <= 64 ? 4 : pixels <= 128 ? 8 : 16;
  pixels = (pixels + step / 2) / step * step;
  return std::clamp(pixels, FontFace::kMinPixelSize, FontFace::kMaxPixelSize);
}

float BlockHeight(const FontFace::VerticalMetrics& m, float lineHeight, size_t lines) {
  return (m.ascent - m.descent) + static_cast<float>(lines - 1) * lineHeight;
}

}  // namespace

TextLayoutResult LayoutText(FontFace& face, std::string_view text, const TextStyle& style,
                            const Rect2& rect, float pixelsPerUnit, EditableMesh& mesh) {
  mesh.Clear();
  const std::vector<uint32_t> codepoints = DecodeUtf8(text);
  pixelsPerUnit = pixelsPerUnit > 1e-4f ? pixelsPerUnit : 1.0f;

  // Best fit starts at the top of its range; the max keeps that start from lying below minSize.
  float size = style.bestFit ? std::max(style.maxSize, style.minSize) : style.fontSize;
  const float smallest = style.bestFit ? std::max(1.0f, style.minSize) : size;
  size = std::max(size, 0.5f);

  TextLayoutResult result;
  Lines lines;
  GlyphAtlas* atlas = nullptr;
  float unit = 1.0f;
  FontFace::VerticalMetrics metrics;
  float lineHeight = 0.0f;
  for (int attempt = 0;; ++attempt) {
    atlas = &face.AtlasFor(RasterSize(size, pixelsPerUnit));
    const uint64_t generation = atlas->Generation();
    // Local units per atlas pixel: text of size 20 from a 40-pixel atlas has a unit of 0.5.
    unit = size / static_cast<float>(atlas->PixelSize());
    lines = BreakLines(*atlas, codepoints, unit, rect.size.x, style.wrap);
    metrics = face.Metrics(size);
    lineHeight = (metrics.ascent - metrics.descent + metrics.lineGap) * style.lineSpacing;
    // A retry keeps the size. The attempt limit stops text that refills the page on each pass from
    // looping forever.
    if (atlas->Generation() != generation && attempt < 4) {
      continue;  // the page was refilled mid-way: earlier glyphs have new UVs
    }
    const bool fits = BlockHeight(metrics, lineHeight, lines.lines.size()) <= rect.size.y &&
                      lines.maxWidth <= rect.size.x;
    // The size drops by one unit at a time, so 40 down to 10 tries at most 31 sizes. Text that
    // fits at none of them is drawn at the last one and overflows.
    if (!style.bestFit || fits || size - 1.0f < smallest) {
      break;
    }
    size = std::max(smallest, size - 1.0f);
  }

  // Relies on the enum's numbering in rows of three: MiddleRight is 5, so row 1 and column 2.
  const int row = static_cast<int>(style.alignment) / 3;
  const int column = static_cast<int>(style.alignment) % 3;
  const float block = BlockHeight(metrics, lineHeight, lines.lines.size());
  float top = rect.Max().y;
  if (row == 1) {
    top = rect.Center().y + block * 0.5f;
  } else if (row == 2) {
    top = rect.min.y + block;
  }

  // Y grows upwards: the first baseline lies one ascent below the top, and later ones go down from
  // there.
  float baseline = top - metrics.ascent;
  for (const Line& line : lines.lines) {
    const float width = line.Width(unit);
    float originX = rect.min.x;
    if (column == 1) {
      originX = rect.Center().x - width * 0.5f;
    } else if (column == 2) {
      originX = rect.Max().x - width;
    }
    for (const PlacedGlyph& placed : line.glyphs) {
      const AtlasGlyph& g = placed.glyph;
      // Blank glyphs have already moved the pen for their neighbours, so skipping them leaves the
      // spacing intact.
      if (!g.visible) {
        continue;
      }
      const float left = originX + placed.x + static_cast<float>(g.xOffset) * unit;
      // yOffset counts downwards from the baseline. With the baseline at 100, unit 0.5, yOffset
      // -14 and height 14, the quad spans 100 to 107.
      const float upper = baseline - static_cast<float>(g.yOffset) * unit;
      const float right = left + static_cast<float>(g.width) * unit;
      const float lower = upper - static_cast<float>(g.height) * unit;
      UiVertex v;
      v.color = style.color;
      UiVertex v0 = v, v1 = v, v2 = v, v3 = v;
      v0.position = {left, lower, 0.0f};
      v0.uv = g.uvMin;
      v1.position = {right, lower, 0.0f};
      v1.uv = {g.uvMax.x, g.uvMin.y};
      v2.position = {right, upper, 0.0f};
      v2.uv = g.uvMax;
      v3.position = {left, upper, 0.0f};
      v3.uv = {g.uvMin.x, g.uvMax.y};
      mesh.AddQuad(v0, v1, v2, v3);
    }
    baseline -= lineHeight;
  }

  result.atlas = atlas;
  result.atlasGeneration = atlas->Generation();
  result.fontSize = size;
  result.lineCount = static_cast<int>(lines.lines.size());
  return result;
}

}  // namespace engine
