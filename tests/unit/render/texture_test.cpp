/*
 * Tests what a texture does with its pixels in memory: decoding, row order, letting pixels go and
 * getting them back, size limits, reading from a target and change tracking. The files are made in
 * memory by EncodePng, and some are then altered to reach the decoder's refusals. A refusal shows
 * as a null texture and, in most cases here, a line in the fixture's log.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/render/render_target.h"
#include "png_bytes.h"
#include "render_fixture.h"

using engine::RenderTarget;
using engine::Texture;

namespace {

// Rewrites the IHDR size of a PNG, as a hostile file would.
void PatchPngSize(std::vector<uint8_t>& png, uint32_t width, uint32_t height) {
  // Both sizes are stored high byte first, the width at byte 16 and the height at byte 20. A width
  // of 5000, 0x1388, becomes 00 00 13 88.
  for (int i = 0; i < 4; ++i) {
    png[16 + i] = static_cast<uint8_t>(width >> (24 - 8 * i));
    png[20 + i] = static_cast<uint8_t>(height >> (24 - 8 * i));
  }
}

class TextureTest : public RenderFixture {};

TEST_F(TextureTest, DecodedPngKeepsTheBottomRowFirst) {
  // Top row red, bottom row blue, as stored in the file.
  const std::vector<uint8_t> file = EncodePng(2, 2,
                                              {255, 0, 0, 255, 255, 0, 0, 255,  //
                                               0, 0, 255, 255, 0, 0, 255, 128});
  auto texture = Texture::Decode(file, "two rows");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 2);
  // Row 0 is the bottom row, so it reads the file's last row, the blue one. The alpha of 128 on
  // one pixel tells left from right.
  EXPECT_EQ(texture->GetPixel(0, 0), glm::u8vec4(0, 0, 255, 255));
  EXPECT_EQ(texture->GetPixel(1, 0), glm::u8vec4(0, 0, 255, 128));
  EXPECT_EQ(texture->GetPixel(1, 1), glm::u8vec4(255, 0, 0, 255));
}

// Once uploaded, a decoded image holds only its file's bytes; reading or changing it brings the
// same pixels back, and a changed image never lets them go again.
TEST_F(TextureTest, ReleasedPixelsComeBackFromTheFile) {
  const std::vector<uint8_t> file = EncodePng(2, 2,
                                              {255, 0, 0, 255, 255, 0, 0, 255,  //
                                               0, 0, 255, 255, 0, 0, 255, 128});
  auto texture = Texture::Decode(file, "two rows");
  ASSERT_TRUE(texture);
  // A copy, to compare with what comes back after the release.
  const std::vector<uint8_t> decoded = texture->Pixels();

  texture->ReleaseCpuPixels();
  EXPECT_FALSE(texture->HoldsCpuPixels());
  EXPECT_EQ(texture->GetPixel(1, 1), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(texture->Pixels(), decoded);

  texture->ReleaseCpuPixels();
  const uint64_t version = texture->Version();
  // Changing one pixel of a released image must first restore the others, which the read of (1, 0)
  // checks. From then on the file no longer matches the image, so the next release keeps the
  // pixels.
  texture->SetPixel(0, 0, {9, 9, 9, 9});
  EXPECT_GT(texture->Version(), version);
  EXPECT_EQ(texture->GetPixel(1, 0), glm::u8vec4(0, 0, 255, 128));
  texture->ReleaseCpuPixels();
  EXPECT_TRUE(texture->HoldsCpuPixels());
  EXPECT_EQ(texture->GetPixel(0, 0), glm::u8vec4(9, 9, 9, 9));

  // A texture made with Create has no file to read back from, so a release must leave its pixels
  // in place.
  auto made = Texture::Create(2, 2, "made");
  made->ReleaseCpuPixels();
  EXPECT_TRUE(made->HoldsCpuPixels());
}

TEST_F(TextureTest, BadFilesGiveALogLineAndNoTexture) {
  std::vector<uint8_t> huge = EncodePng(1, 1, {1, 2, 3, 4});
  PatchPngSize(huge, 5000, 5000);
  std::vector<uint8_t> enormous = EncodePng(1, 1, {1, 2, 3, 4});
  // At four bytes a pixel this size would need 2^62 bytes, far more than 32-bit arithmetic can
  // hold.
  PatchPngSize(enormous, 1u << 30, 1u << 30);
  std::vector<uint8_t> truncated = EncodePng(8, 8, std::vector<uint8_t>(8 * 8 * 4, 200));
  // Half of a real file: it begins as a proper PNG and then breaks off.
  truncated.resize(truncated.size() / 2);
  const std::vector<uint8_t> garbage(64, 0x5a);

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* expected;
  };
  const std::vector<Case> cases = {
      {"huge", huge, "image of 5000x5000 pixels refused (at most 4096 a side)"},
      {"enormous", enormous, "Texture \"enormous\""},
      {"truncated", truncated, "Texture \"truncated\""},
      {"garbage", garbage, "not a readable PNG or JPEG"},
      {"empty", {}, "empty"},
  };
  for (const Case& c : cases) {
    // Cleared for each row, so a line from an earlier file cannot satisfy this one.
    log.clear();
    EXPECT_EQ(Texture::Decode(c.bytes, c.name), nullptr) << c.name;
    EXPECT_TRUE(LogHas(c.expected)) << c.name << ": " << (log.empty() ? "no log" : log.back());
  }
}

TEST_F(TextureTest, CreateRefusesSizesBeyondTheCap) {
  // The cap is inclusive: 4096 is accepted and 4097 refused. The target below has only its height
  // over the cap.
  EXPECT_TRUE(Texture::Create(4096, 1));
  EXPECT_FALSE(Texture::Create(4097, 16));
  EXPECT_FALSE(Texture::Create(0, 16));
  EXPECT_TRUE(LogHas("size 0x16 refused"));
  EXPECT_FALSE(RenderTarget::Create(16, 5000));
}

TEST_F(TextureTest, ReadPixelsFromATargetNoGpuDrewReadsTransparentAndClips) {
  auto texture = Texture::Create(4, 4);
  // Opaque to begin with, so pixels the read writes as transparent stand out from those it leaves
  // alone.
  std::vector<uint8_t> opaque(4 * 4 * 4, 255);
  texture->SetPixels(opaque);
  auto target = RenderTarget::Create(3, 3);
  // Source rect partly outside the target and destination partly outside the texture.
  texture->ReadPixels(*target, {-1, 0, 3, 3}, 2, 2);
  // Source columns -1, 0 and 1 land on columns 2, 3 and 4. The first lies outside the target and
  // the last outside the texture, so only column 3 is written; rows 2 and 3 are hit in the same
  // way.
  EXPECT_EQ(texture->GetPixel(2, 2), glm::u8vec4(255));  // came from x = -1: clipped away
  EXPECT_EQ(texture->GetPixel(3, 2), glm::u8vec4(0));
  EXPECT_EQ(texture->GetPixel(3, 3), glm::u8vec4(0));
  EXPECT_EQ(texture->GetPixel(1, 1), glm::u8vec4(255));
}

TEST_F(TextureTest, PixelChangesBumpTheVersionAndMarkTheWorldChanged) {
  auto texture = Texture::Create(2, 2);
  // Clears the mark after the texture is made, so only the SetPixel below can set it.
  world->ClearChanged();
  const uint64_t before = texture->Version();
  texture->SetPixel(1, 1, {9, 9, 9, 9});
  EXPECT_GT(texture->Version(), before);
  EXPECT_TRUE(world->Changed());
  log.clear();
  // A 2 x 2 texture needs 2 * 2 * 4 = 16 bytes.
  texture->SetPixels(std::vector<uint8_t>(3));
  EXPECT_TRUE(LogHas("SetPixels with 3 bytes, expected 16"));
}

}  // namespace
