/*
 * Lays out text with fonts from the assets directory and checks the quads, the glyph atlas behind
 * them and the refusal of bad font bytes. File bytes become a FontFace, the face hands out an
 * atlas for a pixel size, and LayoutText fills a mesh whose uvs point into that atlas. A layout
 * replaces what the mesh held, so a measurement must be read before the next call. Positions have
 * y upwards. The damage tests use fixed seeds, so a failure repeats.
 */
#include "engine/ui/text_layout.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>

#include <gtest/gtest.h>

namespace engine {
namespace {

// Opening at the end makes tellg give the file's size. For a file that can't be opened tellg gives
// -1, which is clamped to 0, so the caller gets an empty vector instead of a huge allocation.
std::vector<unsigned char> ReadFont(const std::string& file) {
  std::ifstream in(std::string(PUZZLE_ASSETS_DIR) + "/fonts/" + file,
                   std::ios::binary | std::ios::ate);
  std::vector<unsigned char> bytes(static_cast<size_t>(std::max<std::streamoff>(in.tellg(), 0)));
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

// A refused font is recorded as a failure with its reason, but the test runs on and the caller
// receives null.
std::unique_ptr<FontFace> LoadFace(const std::string& file, bool latin = true) {
  std::string error;
  auto face = FontFace::FromBytes(ReadFont(file), error, latin);
  EXPECT_TRUE(face) << error;
  return face;
}

std::unique_ptr<FontFace> LoadDejaVu() {
  return LoadFace("DejaVuSans.ttf");
}

struct QuadBox {
  float left, right, bottom, top;
};

// A quad owns four vertices in a row, so quad 2 starts at vertex 8. Its first and third corners, 8
// and 10, are opposite each other and give the whole box.
QuadBox Box(const EditableMesh& mesh, int quad) {
  const auto& bl = mesh.Vertex(4 * quad);
  const auto& tr = mesh.Vertex(4 * quad + 2);
  return {bl.position.x, tr.position.x, bl.position.y, tr.position.y};
}

// SetUp loads a new face for each test, so glyphs and atlas growth from one test can't affect
// another.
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
  // The advance serves as the fingerprint of the replacement: a missing letter drawn as '?' has
  // the same advance as '?'.
  const AtlasGlyph question = face->AtlasFor(20).Glyph('?');
  EXPECT_EQ(face->AtlasFor(20).Glyph(0x89C6).advance, question.advance) << "no fallback yet";

  auto withFallback = LoadDejaVu();
  withFallback->SetFallback(LoadFace("DroidSansFallbackFull.ttf", /*latin=*/false));
  GlyphAtlas& atlas = withFallback->AtlasFor(20);
  const AtlasGlyph chinese = atlas.Glyph(0x89C6);  // 视
  EXPECT_TRUE(chinese.visible);
  EXPECT_NE(chinese.advance, question.advance);
  EXPECT_GT(chinese.width, 12);
  // Adding a fallback must not change letters the first face has, so 'A' is compared with a face
  // that has no fallback.
  EXPECT_EQ(atlas.Glyph('A').advance, face->AtlasFor(20).Glyph('A').advance)
      << "letters the font has stay its own";
}

// The face for other scripts is opened from its file (FreeType reads only the glyphs asked
// for): it draws the same letters as when read whole, and a damaged or missing file is refused.
TEST(GlyphFallback, AFaceOpenedFromItsFileDrawsAsTheWholeFileDoes) {
  const std::string fonts = std::string(PUZZLE_ASSETS_DIR) + "/fonts/";
  std::string error;
  auto fromFile = FontFace::FromFile(fonts + "DroidSansFallbackFull.ttf", error, false);
  ASSERT_TRUE(fromFile) << error;
  auto whole = LoadFace("DroidSansFallbackFull.ttf", /*latin=*/false);
  for (const uint32_t letter : {0x89C6u, 0x9891u, 0x5E7Fu}) {
    const AtlasGlyph a = fromFile->AtlasFor(20).Glyph(letter);
    const AtlasGlyph b = whole->AtlasFor(20).Glyph(letter);
    EXPECT_TRUE(a.visible) << letter;
    EXPECT_EQ(a.advance, b.advance) << letter;
    EXPECT_EQ(a.width, b.width) << letter;
    EXPECT_EQ(a.height, b.height) << letter;
  }

  const std::string cut = ::testing::TempDir() + "/cut_fallback.ttf";
  const std::vector<unsigned char> bytes = ReadFont("DroidSansFallbackFull.ttf");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // FromFile opens the same path.
  std::ofstream(cut, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), 4096);
  for (const std::string& bad : {cut, fonts + "no_such_font.ttf"}) {
    // Without this, the message left by the first bad file would satisfy the check for the second.
    error.clear();
    EXPECT_EQ(FontFace::FromFile(bad, error, false), nullptr) << bad;
    EXPECT_FALSE(error.empty()) << bad;
  }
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
    // Entry i belongs to quad i / 6 and takes corner[i % 6]. Entry 9 is in quad 1 with corner[3] =
    // 2, so it must equal vertex 1 * 4 + 2 = 6.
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
  // Quads 0 and 1 are the first line, 2 and 3 the second. With y upwards, a lower line has its top
  // below the other's bottom. The left edges may differ a little because 'a' and 'c' have
  // different side bearings.
  EXPECT_LT(Box(mesh_, 2).top, Box(mesh_, 0).bottom);
  EXPECT_NEAR(Box(mesh_, 2).left, Box(mesh_, 0).left, 3.0f);

  style.wrap = true;
  // The 80 units hold either word but not both. The space has no quad, so the first word is quads
  // 0 to 3 and the second starts at quad 4.
  const auto wrapped = Layout("aaaa bbbb", style, Rect2{{0, 0}, {80, 200}});
  EXPECT_EQ(wrapped.lineCount, 2);
  ASSERT_EQ(mesh_.QuadCount(), 8);
  EXPECT_LT(Box(mesh_, 4).top, Box(mesh_, 3).bottom);
  EXPECT_NEAR(Box(mesh_, 4).left, Box(mesh_, 0).left, 1.0f);

  style.wrap = false;
  // The same text in the same rect stays on one line, which shows that the break above came from
  // the wrap flag and not from the width alone.
  EXPECT_EQ(Layout("aaaa bbbb", style, Rect2{{0, 0}, {80, 200}}).lineCount, 1);
}

TEST_F(TextLayoutTest, AlignmentPlacesTheBlockInTheRect) {
  const Rect2 rect{{-100, -40}, {200, 80}};
  struct Case {
    TextAlignment alignment;
    float expectLeft, expectRight, expectTop, expectBottom;  // NaN = not checked
  };
  // NaN can't be mistaken for a real edge, but it also compares unequal to itself, hence the isnan
  // tests below. The centred case leaves its four edges open and is checked by its midpoints
  // instead.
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
    // Letters differ in height, so the block's top and bottom are the extremes over the five
    // quads. The start values lie far outside the rect, so the first quad replaces them.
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
  style.wrap = false;
  const auto result = Layout("A rather long caption", style, Rect2{{0, 0}, {120, 60}});
  EXPECT_LT(result.fontSize, 60.0f);
  EXPECT_GE(result.fontSize, 8.0f);
  // The rect starts at x = 0 and is 120 wide, so the last letter must end by 120, with one unit
  // left for rounding.
  EXPECT_LE(Box(mesh_, mesh_.QuadCount() - 1).right, 121.0f);
}

TEST_F(TextLayoutTest, GlyphsAreRasterisedAtScreenResolution) {
  TextStyle style;
  style.fontSize = 20;
  const auto sharp = LayoutText(*face_, "A", style, Rect2{{0, 0}, {100, 100}}, 2.5f, mesh_);
  EXPECT_EQ(sharp.atlas->PixelSize(), 52);  // 50 snapped to the size ladder
  // The scale chooses the glyph resolution but must not change the size in layout units. This
  // width is taken now because the next layout overwrites the mesh.
  const float width = Box(mesh_, 0).right - Box(mesh_, 0).left;
  LayoutText(*face_, "A", style, Rect2{{0, 0}, {100, 100}}, 1.0f, mesh_);
  EXPECT_NEAR(Box(mesh_, 0).right - Box(mesh_, 0).left, width, 1.0f);  // same size in units
}

TEST_F(TextLayoutTest, AFullAtlasGrowsAndTheLayoutStillGetsValidGlyphs) {
  TextStyle style;
  style.fontSize = 90;
  std::string many;
  // Adds each capital and its small letter, 32 higher in ASCII ('A' 65, 'a' 97). That makes 52
  // different glyphs at size 90, more than the first page holds, so the atlas has to grow during
  // this layout.
  for (uint32_t c = 'A'; c <= 'Z'; ++c) {
    many += static_cast<char>(c);
    many += static_cast<char>(c + 32);
  }
  const auto result = Layout(many, style, Rect2{{0, 0}, {100000, 200}});
  EXPECT_GT(result.atlas->PageWidth(), GlyphAtlas::kFirstPageSize);
  // Matching generations tie the result's uvs to the atlas as it stands after growing.
  EXPECT_EQ(result.atlasGeneration, result.atlas->Generation());
  ASSERT_EQ(mesh_.QuadCount(), 52);
  // Every quad samples an inked region of the current page.
  const auto& pixels = result.atlas->Pixels();
  const float side = static_cast<float>(result.atlas->PageWidth());
  for (int q = 0; q < mesh_.QuadCount(); ++q) {
    // The uvs run from 0 to 1, so multiplying by the page side gives pixels. One side serves both
    // axes, which relies on a square page.
    const glm::ivec2 low(mesh_.Vertex(4 * q).uv * side), high(mesh_.Vertex(4 * q + 2).uv * side);
    int inked = 0;
    for (int y = low.y; y < high.y; ++y) {
      for (int x = low.x; x < high.x; ++x) {
        // Pixels are four bytes each and the fourth is tested. On a page 512 wide, x = 3, y = 2
        // reads byte (2 * 512 + 3) * 4 + 3 = 4111.
        inked += pixels[(static_cast<size_t>(y) * result.atlas->PageWidth() + x) * 4 + 3] > 128;
      }
    }
    // A tenth of the box is low enough for thin or open letters, yet a quad pointing at an empty
    // part of the page fails.
    EXPECT_GT(inked, (high.x - low.x) * (high.y - low.y) / 10) << "quad " << q;
  }
}

// A linear congruential generator: unsigned overflow wraps by definition, so a seed gives the same
// bytes on each platform. The top byte is taken because the low bits of such a generator repeat
// after short periods.
std::vector<unsigned char> RandomBytes(size_t size, uint32_t seed) {
  std::vector<unsigned char> bytes(size);
  for (unsigned char& byte : bytes) {
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<unsigned char>(seed >> 24);
  }
  return bytes;
}

TEST(FontFaceTest, RefusesBytesThatAreNoFontWithTheReason) {
  std::vector<unsigned char> sfntThenRandom = RandomBytes(4096, 7);
  const unsigned char sfnt[] = {0, 1, 0, 0, 0, 200};  // version 1.0, 200 tables
  // A directory of 200 entries takes 12 + 200 * 16 = 3212 bytes, so it fits in the 4096. What
  // falls outside is the table data its random offsets and lengths point to.
  std::copy(std::begin(sfnt), std::end(sfnt), sfntThenRandom.begin());
  const struct {
    const char* what;
    std::vector<unsigned char> bytes;
    const char* reason;
  } cases[] = {
      {"empty", {}, "file too short for a font (0 bytes)"},
      {"same byte", std::vector<unsigned char>(4096, 0x5A), "not a TrueType or OpenType font"},
      {"random", RandomBytes(4096, 1), "not a TrueType or OpenType font"},
      {"sfnt header, random directory", sfntThenRandom, "font cut short"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(FontFace::FromBytes(c.bytes, error)) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// A shipped font cut anywhere short of its last table is refused, never read past its end:
// every length through the table directory, then lengths spread over the rest of the file.
TEST(FontFaceTest, EveryCutOfTheShippedFontsIsRefused) {
  for (const char* file : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "DroidSansFallbackFull.ttf"}) {
    const std::vector<unsigned char> whole = ReadFont(file);
    // Keeps the fixed cuts below 400 and the subtraction of 4 inside the file, so each cut is
    // shorter than the whole.
    ASSERT_GT(whole.size(), 4096u) << file;
    std::vector<size_t> cuts;
    for (size_t cut = 0; cut < 400; ++cut) {
      cuts.push_back(cut);
    }
    for (size_t step = 1; step < 64; ++step) {
      cuts.push_back(whole.size() * step / 64);
    }
    cuts.push_back(whole.size() - 4);  // the last table loses its final bytes
    for (size_t cut : cuts) {
      std::string error;
      // The copy is exactly as long as the cut, so the bytes beyond it are not there to be read by
      // accident.
      std::vector<unsigned char> part(whole.begin(),
                                      whole.begin() + static_cast<std::ptrdiff_t>(cut));
      EXPECT_FALSE(FontFace::FromBytes(std::move(part), error, /*latin=*/false))
          << file << " cut at " << cut;
      EXPECT_FALSE(error.empty()) << file << " cut at " << cut;
    }
  }
}

// Damage inside the tables (the directory intact) is the font library's to find: whatever it
// accepts draws without reading out of bounds, glyphs it cannot read come out blank.
TEST(FontFaceTest, AFontDamagedInsideItsTablesNeverCrashes) {
  const std::vector<unsigned char> whole = ReadFont("DejaVuSans.ttf");
  int drawn = 0;
  for (uint32_t seed = 1; seed <= 12; ++seed) {
    std::vector<unsigned char> damaged = whole;
    const std::vector<unsigned char> noise = RandomBytes(64, seed);
    for (size_t spot = 0; spot < 64; ++spot) {
      // Adding 400 after the modulo spares the first 400 bytes and keeps the index inside the
      // file. The factor spot + 1 spreads equal noise bytes apart: with seed 1 and a zero byte the
      // sum is 7919, so in a file longer than 8319 bytes the spot is 8319.
      const size_t at =
          400 + (static_cast<size_t>(noise[spot]) * 2654435761u * (spot + 1) + seed * 7919u) %
                    (damaged.size() - 400);
      damaged[at] = noise[(spot + 1) % noise.size()];
    }
    std::string error;
    auto face = FontFace::FromBytes(std::move(damaged), error, /*latin=*/false);
    // Refusing a damaged copy is a valid outcome, provided a reason is given.
    if (!face) {
      EXPECT_FALSE(error.empty()) << seed;
      continue;
    }
    GlyphAtlas& atlas = face->AtlasFor(24);
    for (uint32_t codepoint = 32; codepoint < 400; ++codepoint) {
      const AtlasGlyph glyph = atlas.Glyph(codepoint);
      EXPECT_TRUE(std::isfinite(glyph.advance)) << seed << " " << codepoint;
    }
    EXPECT_TRUE(std::isfinite(face->Metrics(24).ascent));
    ++drawn;
  }
  // Without this count the test would pass even if no copy got as far as drawing.
  EXPECT_GT(drawn, 0) << "every damaged copy was refused: nothing was drawn";
}

}  // namespace
}  // namespace engine
