/*
 * Loads materials, pictures and textures from real files in a temporary store root and checks both
 * the results and the log. A test first writes its files with Write or WriteBytes, then asks the
 * store of the fixture's world for them by path without extension. Loads build on one another: a
 * material or a JSON picture names a texture, which is loaded through the same store. Failed loads
 * come back as null, and the log line is then the only place where the reason can be checked.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "engine/core/resource_store.h"
#include "engine/render/material.h"
#include "engine/render/picture.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "png_bytes.h"
#include "render_fixture.h"

namespace fs = std::filesystem;
using engine::Material;
using engine::Picture;
using engine::Texture;

namespace {

// A store root of its own, with the real shaders and whatever files a test writes.
class AssetLoaderTest : public RenderFixture {
 protected:
  AssetLoaderTest() {
    // The process id keeps test processes that run at the same time out of each other's files.
    root = fs::temp_directory_path() / ("render_assets_" + std::to_string(::getpid()));
    // Clears what an interrupted run with the same process id may have left, since the destructor
    // would not have run then.
    fs::remove_all(root);
    fs::create_directories(root / "shaders");
    // The target directory exists already, so the contents of the source are copied into it.
    // Without the recursive option this takes the files directly inside, not those in
    // subdirectories.
    fs::copy(fs::path(PUZZLE_ASSETS_DIR) / "shaders", root / "shaders");
    world->Store().SetRoot(root);
  }
  ~AssetLoaderTest() override { fs::remove_all(root); }

  void Write(const std::string& relative, const std::string& content) {
    fs::create_directories((root / relative).parent_path());
    // The stream is a temporary that closes at the end of the statement, so the content is on disk
    // before a test loads it. Binary mode keeps the line-end bytes of the PNG signature unchanged
    // on every platform.
    std::ofstream(root / relative, std::ios::binary) << content;
  }
  void WriteBytes(const std::string& relative, const std::vector<uint8_t>& bytes) {
    fs::create_directories((root / relative).parent_path());
    std::ofstream(root / relative, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
  }

  fs::path root;
};

std::vector<uint8_t> TinyPng() {
  // Six pixels of four bytes each, 24 bytes, all of the same value; the width and height differ so
  // that swapping them would be noticed.
  return EncodePng(3, 2, std::vector<uint8_t>(3 * 2 * 4, 200));
}

TEST_F(AssetLoaderTest, MaterialJsonGivesShaderTexturesFloatsAndColours) {
  WriteBytes("Pictures/tiny.png", TinyPng());
  Write("Materials/Piece.json", R"({
    "shader": "shaders/unlit", "transparent": true,
    "textures": {"_MainTex": {"texture": "Pictures/tiny", "scale": [0.5, 2], "offset": [0.25, -1]},
                 "_Side1": null},
    "floats": {"_Invert1": 1}, "colors": {"_Color": [1, 0.5, 0, 1]}})");
  auto material = world->Store().Load<Material>("Materials/Piece");
  ASSERT_TRUE(material);
  EXPECT_TRUE(material->Transparent());
  ASSERT_TRUE(material->GetShader());
  EXPECT_NE(material->GetShader()->FragmentSource().find("_MainTex"), std::string::npos);
  ASSERT_TRUE(material->MainTexture());
  // Loading the path again gives the very texture the material holds, so both share one cached
  // object.
  EXPECT_EQ(material->MainTexture(), world->Store().Load<Texture>("Pictures/tiny"));
  // Pictures wrap around: the boards sample them with negative offsets.
  EXPECT_EQ(material->MainTexture()->Wrap(), engine::TextureWrap::Repeat);
  EXPECT_EQ(material->GetTextureScale("_MainTex"), glm::vec2(0.5f, 2));
  EXPECT_EQ(material->GetTextureOffset("_MainTex"), glm::vec2(0.25f, -1));
  // The slot was given as null in the JSON, yet it counts as present: null differs from leaving
  // the name out.
  EXPECT_TRUE(material->HasTexture("_Side1"));
  EXPECT_EQ(material->GetFloat("_Invert1"), 1);
  EXPECT_EQ(material->Color(), glm::vec4(1, 0.5f, 0, 1));
}

TEST_F(AssetLoaderTest, BadMaterialsAreRefusedWithTheirReason) {
  struct Case {
    const char* json;
    const char* reason;
  };
  const Case cases[] = {
      {R"({"transparent": true})", "needs \"shader\""},
      {R"({"shader": "shaders/none"})", "shader \"shaders/none\" could not be loaded"},
      {R"({"shader": "shaders/unlit", "floats": {"_X": "one"}})", "float \"_X\" must be a number"},
      {R"({"shader": "shaders/unlit", "colors": {"_Color": [1, 1]}})", "must be [r, g, b, a]"},
      {R"({"shader": "shaders/unlit", "textures": {"_MainTex": "Pictures/missing"}})",
       "\"Pictures/missing\" could not be loaded"},
      {R"({"shader": )", "Materials/Bad"},
  };
  for (const Case& c : cases) {
    // The cases reuse one path, so the cache is emptied to make the store read the file just
    // written. Clearing the log keeps the reason of an earlier case from satisfying this one.
    world->Store().ClearCache();
    log.Clear();
    Write("Materials/Bad.json", c.json);
    EXPECT_EQ(world->Store().Load<Material>("Materials/Bad"), nullptr) << c.json;
    EXPECT_TRUE(log.Contains(c.reason)) << c.json << " -> " << log.Last();
  }
}

TEST_F(AssetLoaderTest, PictureIsTheWholeTextureOrAJsonRegion) {
  WriteBytes("Pictures/tiny.png", TinyPng());
  // The rectangle is x, y, width, height. From x = 1 a width of 2 just fits the 3 pixels, while
  // the height of 9 is more than the 2 rows there are.
  Write("Pictures/part.json", R"({"texture": "Pictures/tiny", "rect": [1, 0, 2, 9]})");
  auto whole = world->Store().Load<Picture>("Pictures/tiny");
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->Width(), 3);
  EXPECT_EQ(whole->Height(), 2);
  EXPECT_EQ(whole->UvRect(), glm::vec4(0, 0, 1, 1));
  auto part = world->Store().Load<Picture>("Pictures/part");
  ASSERT_TRUE(part);
  // Both pictures share one texture; the region is a view into it, not a copy of pixels.
  EXPECT_EQ(part->GetTexture(), whole->GetTexture());
  EXPECT_EQ(part->Rect(), (engine::PixelRect{1, 0, 2, 2}));  // clipped to the texture
}

TEST_F(AssetLoaderTest, BrokenAndOversizedPicturesAreALogLineAndNull) {
  // The signature is right but no header chunk follows it, so the failure is reported as a broken
  // header.
  Write("Pictures/broken.png", "\x89PNG\r\n\x1a\n this is not really a png");
  // A valid header claiming 8192 x 8192 pixels: refused before any pixel memory is taken.
  std::vector<uint8_t> oversized = TinyPng();
  PatchPngSize(oversized, 8192, 8192);
  WriteBytes("Pictures/oversized.png", oversized);
  Write("Pictures/garbled.jpg", std::string("\xff\xd8\xff\xe0") + std::string(40, '\x01'));
  const std::pair<const char*, const char*> cases[] = {
      {"Pictures/broken", "Texture \"Pictures/broken\": broken PNG header"},
      {"Pictures/oversized",
       "Texture \"Pictures/oversized\": image of 8192x8192 pixels is too large"},
      {"Pictures/garbled", "Texture \"Pictures/garbled\""},
  };
  for (const auto& [path, line] : cases) {
    log.Clear();
    // The picture is asked for, but the log line speaks of the texture: the failure happens one
    // level down and passes up as null.
    EXPECT_EQ(world->Store().Load<Picture>(path), nullptr) << path;
    EXPECT_TRUE(log.Contains(line)) << path << " -> " << log.Last();
  }
}

// Pictures larger than the limit given to the loaders come out scaled to fit, aspect kept;
// other textures keep their size.
TEST_F(AssetLoaderTest, PicturesBeyondTheSideLimitAreScaledDownToFit) {
  // The side limit of 4 has to be set before the first load, as pictures are scaled while loading.
  engine::RegisterRenderLoaders(world->Store(), 4);
  std::vector<uint8_t> stripes;
  for (int i = 0; i < 8 * 2; ++i) {
    // The width is even, so the alternation gives the same columns in both rows: 0, 200, 0, 200
    // and so on.
    const uint8_t v = i % 2 == 0 ? 0 : 200;
    stripes.insert(stripes.end(), {v, v, v, 255});
  }
  WriteBytes("Pictures/wide.png", EncodePng(8, 2, stripes));
  WriteBytes("UI/wide.png", EncodePng(8, 2, stripes));
  auto picture = world->Store().Load<Picture>("Pictures/wide");
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->Width(), 4);
  EXPECT_EQ(picture->Height(), 1);
  // Halving both sides merges blocks of 2x2 pixels. Each block holds two of 0 and two of 200, so
  // the average is 100; picking a single source pixel would give 0 or 200 instead.
  EXPECT_EQ(picture->GetTexture()->GetPixel(2, 0), glm::u8vec4(100, 100, 100, 255));
  EXPECT_EQ(picture->GetTexture()->Wrap(), engine::TextureWrap::Repeat);
  EXPECT_TRUE(log.Contains("Texture \"Pictures/wide\": 8x2 pixels scaled down to 4x1"));
  EXPECT_EQ(world->Store().Load<Texture>("UI/wide")->Width(), 8);
}

TEST_F(AssetLoaderTest, TextureSidecarSetsWrapAndFilter) {
  WriteBytes("UI/icon.png", TinyPng());
  // The sidecar's name is the full image name with .json added, so it keeps the .png. The second
  // image has none and shows the defaults for this folder, clamp and bilinear.
  Write("UI/icon.png.json", R"({"wrap": "repeat", "filter": "point"})");
  WriteBytes("UI/plain.png", TinyPng());
  auto icon = world->Store().Load<Texture>("UI/icon");
  auto plain = world->Store().Load<Texture>("UI/plain");
  ASSERT_TRUE(icon && plain);
  EXPECT_EQ(icon->Wrap(), engine::TextureWrap::Repeat);
  EXPECT_EQ(icon->Filter(), engine::TextureFilter::Point);
  EXPECT_EQ(plain->Wrap(), engine::TextureWrap::Clamp);
  EXPECT_EQ(plain->Filter(), engine::TextureFilter::Bilinear);
}

}  // namespace
