/*
 * Checks textures from their creation or decoding, through reading, changing and releasing pixels,
 * to the refusal of damaged files. Image files are encoded in memory, and the damaged ones are
 * made by altering the bytes of a good one. Files store the top row first while textures count
 * rows from the bottom, so the tests with two different rows check the flip too. Refusals are
 * checked twice, by the null result and by the logged reason, and the log is cleared wherever an
 * older line could be mistaken for the new one.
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

std::vector<uint8_t> Gradient(int width, int height) {
  std::vector<uint8_t> rgba;
  for (int i = 0; i < width * height; ++i) {
    // The casts keep only the low byte, so the colours wrap: pixel 37 has red 259 - 256 = 3. Alpha
    // is always 255.
    rgba.insert(rgba.end(), {static_cast<uint8_t>(i * 7), static_cast<uint8_t>(i * 3), 90, 255});
  }
  return rgba;
}

// A JPEG whose first Huffman table claims more codes than any table can hold.
std::vector<uint8_t> BadHuffmanJpeg() {
  std::vector<uint8_t> jpeg = EncodeJpeg(16, 16, Gradient(16, 16));
  // The bound leaves room for the whole fill: 5 bytes of marker, length and table number, then the
  // 16 counts.
  for (size_t i = 0; i + 5 + 16 < jpeg.size(); ++i) {
    if (jpeg[i] == 0xff && jpeg[i + 1] == 0xc4) {
      // These 16 bytes say how many codes there are of each length. At 255 each they claim 4080,
      // while a table holds at most 256.
      std::fill(jpeg.begin() + static_cast<std::ptrdiff_t>(i + 5),
                jpeg.begin() + static_cast<std::ptrdiff_t>(i + 5 + 16), 0xff);
      return jpeg;
    }
  }
  ADD_FAILURE() << "no Huffman table in the encoded JPEG";
  return jpeg;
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
  EXPECT_EQ(texture->GetPixel(0, 0), glm::u8vec4(0, 0, 255, 255));
  // The one pixel with another alpha is at the bottom right, so this also shows that columns are
  // not mirrored and that alpha does not change the stored colour.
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
  // A copy, so that releasing the texture's pixels cannot affect what the later result is compared
  // with.
  const std::vector<uint8_t> decoded = texture->Pixels();

  texture->ReleaseCpuPixels();
  EXPECT_FALSE(texture->HoldsCpuPixels());
  EXPECT_EQ(texture->GetPixel(1, 1), glm::u8vec4(255, 0, 0, 255));
  EXPECT_EQ(texture->Pixels(), decoded);

  // The reads above brought the pixels back, so they are released again to make SetPixel start
  // without them.
  texture->ReleaseCpuPixels();
  const uint64_t version = texture->Version();
  texture->SetPixel(0, 0, {9, 9, 9, 9});
  EXPECT_GT(texture->Version(), version);
  // A neighbour still has its value from the file, so the image was restored before the one pixel
  // was written.
  EXPECT_EQ(texture->GetPixel(1, 0), glm::u8vec4(0, 0, 255, 128));
  texture->ReleaseCpuPixels();
  // The file no longer matches the changed image, so dropping these pixels would lose the change.
  EXPECT_TRUE(texture->HoldsCpuPixels());
  EXPECT_EQ(texture->GetPixel(0, 0), glm::u8vec4(9, 9, 9, 9));

  auto made = Texture::Create(2, 2, "made");
  made->ReleaseCpuPixels();
  // A texture made in memory has no file to restore it from, so a release has to leave its pixels
  // in place.
  EXPECT_TRUE(made->HoldsCpuPixels());
}

TEST_F(TextureTest, DecodedJpegHasItsSizeAndColours) {
  const std::vector<uint8_t> grey(8 * 4 * 4, 128);
  auto texture = Texture::Decode(EncodeJpeg(8, 4, grey), "grey");
  ASSERT_TRUE(texture);
  EXPECT_EQ(texture->Width(), 8);
  EXPECT_EQ(texture->Height(), 4);
  const glm::u8vec4 pixel = texture->GetPixel(3, 2);
  // JPEG is lossy, so the grey may be off by up to 2. Alpha is 255 although the source had 128,
  // because the format does not store it.
  EXPECT_NEAR(pixel.r, 128, 2);
  EXPECT_NEAR(pixel.g, 128, 2);
  EXPECT_EQ(pixel.a, 255);
}

// Hostile and damaged files: each is refused with a line naming the file and the true reason,
// and nothing is read or written out of bounds (this table runs under the sanitizers too).
TEST_F(TextureTest, HostileFilesAreRefusedWithTheirReason) {
  const std::vector<uint8_t> png = EncodePng(8, 8, Gradient(8, 8));
  std::vector<uint8_t> huge = png;
  PatchPngSize(huge, 60000, 60000);
  std::vector<uint8_t> hugeBadCrc = png;
  // The old checksum stays and is wrong now, yet the expected reason is still the size, so the
  // size has to be judged before the checksum is reported.
  PatchPngSize(hugeBadCrc, 60000, 60000, /*fixCrc=*/false);
  std::vector<uint8_t> wide = png;
  PatchPngSize(wide, 5000, 16);
  std::vector<uint8_t> zeroSide = png;
  PatchPngSize(zeroSide, 0, 8);
  std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + png.size() / 2);
  std::vector<uint8_t> badCrc = png;
  const size_t idat = FindPngChunk(png, "IDAT");
  // FindPngChunk returns 0 when there is no such chunk, and the offsets below would then alter the
  // wrong bytes.
  ASSERT_GT(idat, 0u);
  const size_t idatLength = (size_t{png[idat]} << 24) | (size_t{png[idat + 1]} << 16) |
                            (size_t{png[idat + 2]} << 8) | size_t{png[idat + 3]};
  // The checksum follows 4 bytes of length, 4 of type and the data. XOR with a value other than 0
  // is certain to change the byte.
  badCrc[idat + 8 + idatLength] ^= 0x55;  // the data is whole, its checksum does not match
  const std::vector<uint8_t> jpeg = EncodeJpeg(32, 32, Gradient(32, 32));
  std::vector<uint8_t> truncatedJpeg(jpeg.begin(), jpeg.begin() + jpeg.size() * 2 / 3);
  std::vector<uint8_t> random(4096);
  uint32_t seed = 12345;
  for (uint8_t& byte : random) {
    // The fixed seed gives the same bytes on every run, and unsigned arithmetic wraps by
    // definition. The top byte is used because the low bits of such a generator repeat quickly.
    // The first byte is 5, which starts neither a PNG nor a JPEG.
    seed = seed * 1664525u + 1013904223u;
    byte = static_cast<uint8_t>(seed >> 24);
  }
  // 75 bytes whose text chunk claims 603,979,776 (a fuzzing finding: libpng allocated it all).
  const std::vector<uint8_t> chunkPastTheEnd = {
      0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
      0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00, 0x00, 0x1f,
      0x15, 0xc4, 0x89, 0x24, 0x00, 0x00, 0x00, 0x69, 0x54, 0x58, 0x74, 0x0d, 0x49, 0x44, 0x41,
      0x54, 0x78, 0x5e, 0x63, 0x60, 0x50, 0xf5, 0xca, 0x07, 0x00, 0x01, 0x77, 0x00, 0xdf, 0x20,
      0x44, 0xe1, 0x98, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
  std::vector<uint8_t> pngSignatureThenRandom = random;
  // Only the 8 signature bytes are real, which gets the data recognised as PNG and makes the
  // decoder itself meet the random rest.
  std::copy(png.begin(), png.begin() + 8, pngSignatureThenRandom.begin());
  std::vector<uint8_t> jpegStartThenRandom = random;
  jpegStartThenRandom[0] = 0xff;
  jpegStartThenRandom[1] = 0xd8;
  jpegStartThenRandom[2] = 0xff;

  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"huge", huge, "image of 60000x60000 pixels is too large (at most 4096 a side)"},
      {"huge, bad header checksum", hugeBadCrc, "image of 60000x60000 pixels is too large"},
      {"wide", wide, "image of 5000x16 pixels is too large"},
      {"zero side", zeroSide, "image of 0x8 pixels has no area"},
      {"truncated png", truncatedPng, "broken PNG data"},
      {"bad crc", badCrc, "broken PNG data (IDAT: CRC error)"},
      {"chunk past the end", chunkPastTheEnd,
       "broken PNG data (chunk \"iTXt\" claims 603979776 bytes, past the end of the file)"},
      {"truncated jpeg", truncatedJpeg, "broken JPEG data"},
      {"bad huffman table", BadHuffmanJpeg(), "broken JPEG data (Bogus Huffman table definition)"},
      {"png signature, random rest", pngSignatureThenRandom, "broken PNG"},
      {"jpeg start, random rest", jpegStartThenRandom, "broken JPEG"},
      {"random bytes", random, "not a PNG or JPEG file"},
      {"empty", {}, "empty file"},
  };
  for (const Case& c : cases) {
    // Without this, a line left by an earlier case could satisfy the check.
    log.Clear();
    EXPECT_EQ(Texture::Decode(c.bytes, c.name), nullptr) << c.name;
    EXPECT_TRUE(log.Contains(std::string("Texture \"") + c.name + "\": " + c.reason))
        << c.name << ": " << log.Last();
  }
}

TEST_F(TextureTest, CreateRefusesSizesBeyondTheCap) {
  EXPECT_TRUE(Texture::Create(4096, 1));
  // One pixel over the limit of 4096 on one side is enough, however small the other side is.
  EXPECT_FALSE(Texture::Create(4097, 16));
  EXPECT_FALSE(Texture::Create(0, 16));
  EXPECT_TRUE(log.Contains("size 0x16 refused"));
  EXPECT_FALSE(RenderTarget::Create(16, 5000));
}

TEST_F(TextureTest, ReadPixelsFromATargetNoGpuDrewReadsTransparentAndClips) {
  auto texture = Texture::Create(4, 4);
  // The texture starts at 255 and the undrawn target reads as 0, so each pixel shows whether it
  // was written.
  std::vector<uint8_t> opaque(4 * 4 * 4, 255);
  texture->SetPixels(opaque);
  auto target = RenderTarget::Create(3, 3);
  // Source rect partly outside the target and destination partly outside the texture.
  texture->ReadPixels(*target, {-1, 0, 3, 3}, 2, 2);
  EXPECT_EQ(texture->GetPixel(2, 2), glm::u8vec4(255));  // came from x = -1: clipped away
  // Source x = 0 lands on 2 + 1 = 3 and x = 1 on 4, outside the texture. Rows 0 and 1 land on 2
  // and 3, so only (3, 2) and (3, 3) are written.
  EXPECT_EQ(texture->GetPixel(3, 2), glm::u8vec4(0));
  EXPECT_EQ(texture->GetPixel(3, 3), glm::u8vec4(0));
  EXPECT_EQ(texture->GetPixel(1, 1), glm::u8vec4(255));
}

TEST_F(TextureTest, PixelChangesBumpTheVersionAndMarkTheWorldChanged) {
  auto texture = Texture::Create(2, 2);
  world->ClearChanged();
  const uint64_t before = texture->Version();
  texture->SetPixel(1, 1, {9, 9, 9, 9});
  EXPECT_GT(texture->Version(), before);
  EXPECT_TRUE(world->Changed());
  log.Clear();
  texture->SetPixels(std::vector<uint8_t>(3));
  // A 2 x 2 texture takes 2 * 2 * 4 = 16 bytes, and a buffer of another size must be reported with
  // both numbers.
  EXPECT_TRUE(log.Contains("SetPixels with 3 bytes, expected 16"));
}

}  // namespace
