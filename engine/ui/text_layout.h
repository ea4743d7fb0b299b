#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include <glm/glm.hpp>

#include "engine/core/field_codec.h"
#include "engine/ui/editable_mesh.h"
#include "engine/ui/font_face.h"
#include "engine/ui/rect_layout.h"

namespace engine {

// Where a text sits in its rect: rows upper/middle/lower, columns left/centre/right.
enum class TextAlignment : int {
  UpperLeft = 0,
  UpperCenter = 1,
  UpperRight = 2,
  MiddleLeft = 3,
  MiddleCenter = 4,
  MiddleRight = 5,
  LowerLeft = 6,
  LowerCenter = 7,
  LowerRight = 8,
};
template <>
struct EnumValues<TextAlignment> {
  static constexpr std::array values{
      TextAlignment::UpperLeft,  TextAlignment::UpperCenter,  TextAlignment::UpperRight,
      TextAlignment::MiddleLeft, TextAlignment::MiddleCenter, TextAlignment::MiddleRight,
      TextAlignment::LowerLeft,  TextAlignment::LowerCenter,  TextAlignment::LowerRight};
};

struct TextStyle {
  float fontSize = 24.0f;  // em size in the element's local units
  TextAlignment alignment = TextAlignment::UpperLeft;
  bool wrap = true;  // break lines at spaces (or inside a word too long for a line)
  float lineSpacing = 1.0f;
  glm::vec4 color{1.0f};
  // Shrinks the size from maxSize down to minSize until the text fits the rect.
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
};

struct TextLayoutResult {
  GlyphAtlas* atlas = nullptr;  // the page every quad samples
  uint64_t atlasGeneration = 0;
  float fontSize = 0.0f;  // the size used (differs from the style's with best fit)
  int lineCount = 0;
};

// Lays `text` out in `rect` (local units) and writes one quad per drawn glyph into `mesh`, in
// layout order: line by line, left to right. Blank glyphs (spaces) and line breaks have no quad.
// `pixelsPerUnit` is how many screen pixels one local unit covers; glyphs are rasterised at
// that resolution so scaled-up text stays sharp. Quad corners: 0 bottom-left, 1 bottom-right,
// 2 top-right, 3 top-left; uv v = 0 at the atlas page's bottom row.
TextLayoutResult LayoutText(FontFace& face, std::string_view text, const TextStyle& style,
                            const Rect2& rect, float pixelsPerUnit, EditableMesh& mesh);

}  // namespace engine
