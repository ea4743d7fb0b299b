#include <gtest/gtest.h>

#include <cmath>

#include "gl_fixture.h"

using namespace engine;

namespace {

class RenderTargetTest : public GlFixture {};

TEST_F(RenderTargetTest, CameraRendersAKnownSceneThatReadsBackPixelExact) {
  // 64x32 pixels, orthographic size 16: one world unit per pixel, centred on the camera.
  auto target = RenderTarget::Create(64, 32);
  AddCamera({100, 0, -10}, 16, target);
  AddQuad(Unlit(nullptr, {1, 0, 0, 1}, false), {84, 0, 0}, {32, 32});     // left half red
  AddQuad(Unlit(nullptr, {0, 1, 0, 1}, true), {84, 8, -1}, {32, 16});     // its top half green
  AddQuad(Unlit(nullptr, {0, 0, 1, 0.5f}, true), {116, 0, 0}, {32, 32});  // right: half blue
  Render();
  auto pixels = ReadBack(*target);
  EXPECT_TRUE(PixelNear(pixels->GetPixel(5, 3), {255, 0, 0, 255}));  // row 0 is the bottom
  EXPECT_TRUE(PixelNear(pixels->GetPixel(5, 28), {0, 255, 0, 255}));
  EXPECT_TRUE(PixelNear(pixels->GetPixel(31, 15), {255, 0, 0, 255}));  // edges land on pixels
  EXPECT_TRUE(PixelNear(pixels->GetPixel(32, 15), {0, 0, 255, 128}));  // straight alpha again
  EXPECT_TRUE(PixelNear(pixels->GetPixel(63, 31), {0, 0, 255, 128}));
}

TEST_F(RenderTargetTest, TransparentClearLeavesTransparentPixelsAroundShapes) {
  auto target = RenderTarget::Create(16, 16);
  AddCamera({0, 0, -10}, 8, target);
  AddQuad(Unlit(nullptr, {1, 1, 1, 1}, true), {0, 0, 0}, {4, 4});
  Render();
  auto pixels = ReadBack(*target);
  EXPECT_TRUE(PixelNear(pixels->GetPixel(0, 0), {0, 0, 0, 0}));
  EXPECT_TRUE(PixelNear(pixels->GetPixel(8, 8), {255, 255, 255, 255}));
}

TEST_F(RenderTargetTest, WrapAroundSamplingFollowsTextureScaleAndOffset) {
  // Four texels red, green, blue, white across; the quad shows the texture twice, shifted left
  // by one texel (offset -0.25), as a piece's picture layer does with negative offsets.
  auto texture = Texture::Create(4, 1, "strip");
  const glm::u8vec4 texels[4] = {
      {255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}};
  for (int i = 0; i < 4; ++i) {
    texture->SetPixel(i, 0, texels[i]);
  }
  texture->SetFilter(TextureFilter::Point);
  auto target = RenderTarget::Create(16, 4);
  AddCamera({0, 0, -10}, 2, target);
  auto material = Unlit(texture, glm::vec4(1), false);
  material->SetTextureScale("_MainTex", {2, 1});
  material->SetTextureOffset("_MainTex", {-0.25f, 0});
  AddQuad(material, {0, 0, 0}, {16, 4});

  for (TextureWrap wrap : {TextureWrap::Repeat, TextureWrap::Clamp}) {
    texture->SetWrap(wrap);
    Render();
    auto pixels = ReadBack(*target);
    for (int x = 0; x < 16; ++x) {
      const double u = (x + 0.5) / 16.0 * 2.0 - 0.25;
      const double sampled =
          wrap == TextureWrap::Repeat ? u - std::floor(u) : std::clamp(u, 0.0, 1.0);
      const int texel = std::min(3, static_cast<int>(sampled * 4));
      EXPECT_TRUE(PixelNear(pixels->GetPixel(x, 1), texels[texel]))
          << (wrap == TextureWrap::Repeat ? "repeat" : "clamp") << " x = " << x;
    }
  }
}

}  // namespace
