/*
 * Checks text layout from font file to vertices, using real fonts from the assets folder. The
 * fixture loads a fresh face for each test, and Layout writes the quads for a string into the
 * shared mesh_, which the assertions then read back. A later layout replaces the quads of the one
 * before, so values to be compared must be taken out first. Two tests stand apart from the
 * fixture: one for the fallback face and one for bytes that are not a font.
 */
#include "engine/ui/text_layout.h"

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace engine {
namespace {

// A failed load is reported by EXPECT_TRUE, which does not end the test, so the null face still
// reaches the caller. A file that cannot be opened yields no bytes and ends up on the same path.
std::unique_ptr<FontFace> LoadFace(const std::string& file, bool latin = true) {
  std::ifstream in(std::string(PUZZLE_ASSETS_DIR) + "/fonts/" + file, std::ios::binary);
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                   std::istreambuf_iterator<char>());
  std::string error;
  auto face = FontFace::FromBytes(std::move(bytes), error, latin);
  EXPECT_TRUE(face) << error;
  return face;
}

std::unique_ptr<FontFace> LoadDejaVu() {
  return LoadFace("DejaVuSans.ttf");
}

struct QuadBox {
  float left, right, bottom, top;
};

// Quads take four vertices each, so quad 2 starts at vertex 8 and its opposite corner is vertex
// 10. Two corners are enough because the quads are upright rectangles.
QuadBox Box(const EditableMesh& mesh, int quad) {
  const auto& bl = mesh.Vertex(4 * quad);
  const auto& tr = mesh.Vertex(4 * quad + 2);
  return {bl.position.x, tr.position.x, bl.position.y, tr.position.y};
}

class TextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { face_ = LoadDejaVu(); }
  TextLayoutResult Layout(std::string_view text, TextStyle style,
                          Rect2 rect = {{-200, -50}, {400, 100}}) {
    return LayoutText(*face_, text, style, rect, 1.0f, mesh_);
  }
  std::unique_ptr<FontFace> face_;
  EditableMesh mesh_;
};

// Letters the font lacks come from the fallback face, not as the replacement '?'.
TEST(GlyphFallback, LettersOfOtherScriptsComeFromTheFallbackFace) {
  auto face = LoadDejaVu();
  const AtlasGlyph question = face->AtlasFor(20).Glyph('?');
  // With no fallback set, the missing character must measure exactly like '?', which is how the
  // test recognises the replacement glyph.
  EXPECT_EQ(face->AtlasFor(20).Glyph(0x89C6).advance, question.advance) << "no fallback yet";

  auto withFallback = LoadDejaVu();
  withFallback->SetFallback(LoadFace("DroidSansFallbackFull.ttf", /*latin=*/false));
  GlyphAtlas& atlas = withFallback->AtlasFor(20);
  const AtlasGlyph chinese = atlas.Glyph(0x89C6);  // 视
  EXPECT_TRUE(chinese.visible);
  EXPECT_NE(chinese.advance, question.advance);
  EXPECT_GT(chinese.width, 12);
  // The first face never gets a fallback, so it serves as the reference for letters the font has
  // itself.
  EXPECT_EQ(atlas.Glyph('A').advance, face->AtlasFor(20).Glyph('A').advance)
      << "letters the font has stay its own";
}

TEST_F(TextLayoutTest, OneQuadPerDrawnLetterInLayoutOrder) {
  TextStyle style;
  style.color = {0.2f, 0.4f, 0.6f, 0.8f};
  Layout("Ab c", style);
  ASSERT_EQ(mesh_.QuadCount(), 3);  // the space draws nothing
  ASSERT_EQ(mesh_.VertexCount(), 12);
  for (int q = 1; q < 3; ++q) {
    EXPECT_GT(Box(mesh_, q).left, Box(mesh_, q - 1).left);
  }
  // The style colour must reach all four corners of every quad, not just the first.
  for (const UiVertex& v : mesh_.Vertices()) {
    EXPECT_EQ(v.color, style.color);
  }
  // Corners go bottom-left, bottom-right, top-right, top-left.
  const auto& v = mesh_.Vertices();
  EXPECT_EQ(v[0].position.y, v[1].position.y);
  EXPECT_EQ(v[1].position.x, v[2].position.x);
  EXPECT_EQ(v[2].position.y, v[3].position.y);
  EXPECT_EQ(v[3].position.x, v[0].position.x);
  EXPECT_LT(v[0].position.x, v[1].position.x);
  EXPECT_LT(v[0].position.y, v[3].position.y);
  EXPECT_LT(v[0].uv.y, v[3].uv.y);  // uv v = 0 is the atlas bottom, like the quad
}

TEST_F(TextLayoutTest, TriangleStreamListsEachQuadAsZeroOneTwoTwoThreeZero) {
  Layout("xyz", TextStyle{});
  std::vector<UiVertex> stream;
  mesh_.ReadTriangleStream(stream);
  ASSERT_EQ(stream.size(), 18u);
  const int corner[6] = {0, 1, 2, 2, 3, 0};
  for (size_t i = 0; i < stream.size(); ++i) {
    // Entry 8, for example, belongs to quad 8 / 6 = 1, whose vertices start at 4; corner[2] is 2,
    // so it must equal vertex 6.
    const UiVertex& expected = mesh_.Vertex(static_cast<int>(i / 6) * 4 + corner[i % 6]);
    EXPECT_EQ(stream[i].position, expected.position) << "entry " << i;
    EXPECT_EQ(stream[i].uv, expected.uv) << "entry " << i;
  }
}

TEST_F(TextLayoutTest, EmptyAndBlankTextsHaveNoQuads) {
  for (std::string_view text : {"", " ", "\n\n", "  \t "}) {
    Layout(text, TextStyle{});
    EXPECT_EQ(mesh_.QuadCount(), 0) << '"' << text << '"';
  }
}

TEST_F(TextLayoutTest, LineBreaksAndWrappingStartLowerLines) {
  TextStyle style;
  Layout("ab\ncd", style);
  ASSERT_EQ(mesh_.QuadCount(), 4);
  // The line break draws nothing, so quad 2 is 'c'. Since y points up, a lower line has its top
  // below the bottom of the line above.
  EXPECT_LT(Box(mesh_, 2).top, Box(mesh_, 0).bottom);
  EXPECT_NEAR(Box(mesh_, 2).left, Box(mesh_, 0).left, 3.0f);

  style.wrap = true;
  const auto wrapped = Layout("aaaa bbbb", style, Rect2{{0, 0}, {80, 200}});
  EXPECT_EQ(wrapped.lineCount, 2);
  // Quads 0 to 3 are the first word and 4 to 7 the second; the space between them has no quad.
  ASSERT_EQ(mesh_.QuadCount(), 8);
  EXPECT_LT(Box(mesh_, 4).top, Box(mesh_, 3).bottom);
  EXPECT_NEAR(Box(mesh_, 4).left, Box(mesh_, 0).left, 1.0f);

  style.wrap = false;
  EXPECT_EQ(Layout("aaaa bbbb", style, Rect2{{0, 0}, {80, 200}}).lineCount, 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
  const Rect2 rect{{-100, -40}, {200, 80}};
  struct Case {
    TextAlignment alignment;
    float expectLeft, expectRight, expectTop, expectBottom;  // NaN = not checked
  };
  // NaN compares unequal even to itself, so the checks below have to use std::isnan to skip a
  // side.
  const float any = std::numeric_limits<float>::quiet_NaN();
  const Case cases[] = {
      {TextAlignment::UpperLeft, -100, any, 40, any},
      {TextAlignment::MiddleCenter, any, any, any, any},
      {TextAlignment::LowerRight, any, 100, any, -40},
  };
  for (const Case& c : cases) {
    TextStyle style;
    style.alignment = c.alignment;
    Layout("Hello", style, rect);
    ASSERT_EQ(mesh_.QuadCount(), 5);
    const float left = Box(mesh_, 0).left, right = Box(mesh_, 4).right;
    // Start beyond any real value so that the first quad replaces both. All five letters are
    // needed because their heights differ.
    float top = -1e9f, bottom = 1e9f;
    for (int q = 0; q < 5; ++q) {
      top = std::max(top, Box(mesh_, q).top);
      bottom = std::min(bottom, Box(mesh_, q).bottom);
    }
    const int tol = 6;  // side bearings, ascender and descender room
    if (!std::isnan(c.expectLeft)) {
      EXPECT_NEAR(left, c.expectLeft, tol);
    }
    if (!std::isnan(c.expectRight)) {
      EXPECT_NEAR(right, c.expectRight, tol);
    }
    if (!std::isnan(c.expectTop)) {
      EXPECT_NEAR(top, c.expectTop, tol);
    }
    if (!std::isnan(c.expectBottom)) {
      EXPECT_NEAR(bottom, c.expectBottom, tol);
    }
    // Centring is judged by the middle of the ink, with more room vertically because the ink does
    // not fill the line evenly.
    if (c.alignment == TextAlignment::MiddleCenter) {
      EXPECT_NEAR((left + right) / 2, 0.0f, 2.0f);
      EXPECT_NEAR((top + bottom) / 2, 0.0f, 4.0f);
    }
  }
}

TEST_F(TextLayoutTest, BestFitShrinksUntilTheTextFits) {
  TextStyle style;
  style.bestFit = true;
  style.minSize = 8;
  style.maxSize = 60;
  // Without wrapping, a smaller font is the only way to get the caption into 120 units.
  style.wrap = false;
  const auto result = Layout("A rather long caption", style, Rect2{{0, 0}, {120, 60}});
  EXPECT_LT(result.fontSize, 60.0f);
  EXPECT_GE(result.fontSize, 8.0f);
  EXPECT_LE(Box(mesh_, mesh_.QuadCount() - 1).right, 121.0f);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtScreenResolution) {
  TextStyle style;
  style.fontSize = 20;
  const auto sharp = LayoutText(*face_, "A", style, Rect2{{0, 0}, {100, 100}}, 2.5f, mesh_);
  EXPECT_EQ(sharp.atlas->PixelSize(), 52);  // 50 snapped to the size ladder
  // Taken before the next call, which overwrites mesh_.
  const float width = Box(mesh_, 0).right - Box(mesh_, 0).left;
  LayoutText(*face_, "A", style, Rect2{{0, 0}, {100, 100}}, 1.0f, mesh_);
  EXPECT_NEAR(Box(mesh_, 0).right - Box(mesh_, 0).left, width, 1.0f);  // same size in units
}

TEST_F(TextLayoutTest, AFullAtlasGrowsAndTheLayoutStillGetsValidGlyphs) {
  TextStyle style;
  style.fontSize = 90;
  std::string many;
  for (uint32_t c = 'A'; c <= 'Z'; ++c) {
    many += static_cast<char>(c);
    // In ASCII a small letter is 32 above its capital, so the loop gives 26 pairs, 52 different
    // glyphs at a large size.
    many += static_cast<char>(c + 32);
  }
  const auto result = Layout(many, style, Rect2{{0, 0}, {100000, 200}});
  EXPECT_GT(result.atlas->PageWidth(), GlyphAtlas::kFirstPageSize);
  // Growing changes the page, so texture coordinates are valid only for the generation they were
  // made for.
  EXPECT_EQ(result.atlasGeneration, result.atlas->Generation());
  ASSERT_EQ(mesh_.QuadCount(), 52);
  // Every quad samples an inked region of the current page.
  const auto& pixels = result.atlas->Pixels();
  const float side = static_cast<float>(result.atlas->PageWidth());
  for (int q = 0; q < mesh_.QuadCount(); ++q) {
    // Turns uv into texel bounds. One side length serves both axes, so the page is taken to be
    // square.
    const glm::ivec2 low(mesh_.Vertex(4 * q).uv * side), high(mesh_.Vertex(4 * q + 2).uv * side);
    int inked = 0;
    for (int y = low.y; y < high.y; ++y) {
      for (int x = low.x; x < high.x; ++x) {
        // Byte 3 of a four-byte pixel is its alpha; the comparison adds 1 for a texel that is more
        // than half opaque.
        inked += pixels[(static_cast<size_t>(y) * result.atlas->PageWidth() + x) * 4 + 3] > 128;
      }
    }
    // A tenth is low enough for thin letters, yet coordinates left over from a smaller page would
    // tend to miss the ink.
    EXPECT_GT(inked, (high.x - low.x) * (high.y - low.y) / 10) << "quad " << q;
  }
}

TEST(FontFaceTest, RefusesBytesThatAreNoFont) {
  std::string error;
  EXPECT_FALSE(FontFace::FromBytes({}, error));
  EXPECT_FALSE(error.empty());
  std::vector<unsigned char> junk(4096, 0x5A);
  EXPECT_FALSE(FontFace::FromBytes(junk, error));
}

}  // namespace
}  // namespace engine
