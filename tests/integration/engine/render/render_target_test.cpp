/*
 * Draws small scenes into render targets and checks the pixels read back: placement, blending,
 * texture sampling, orientation, cropped quads and copies made on the GPU. The cameras are sized
 * so that one world unit covers one pixel, which lets the expected pixels be worked out from the
 * quads' positions. Scenes that share a world are kept apart by distance, by layers and culling
 * masks, or both. GpuCopyTest adds a gradient target whose pixels exist only after Render, so its
 * tests depend on whether they copy before or after that call.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gl_fixture.h"
#include "tests/support/log_capture.h"

using namespace engine;

namespace {

class RenderTargetTest : public GlFixture {};

TEST_F(RenderTargetTest, CameraRendersAKnownSceneThatReadsBackPixelExact) {
  // 64x32 pixels, orthographic size 16: one world unit per pixel, centred on the camera.
  auto target = RenderTarget::Create(64, 32);
  // Sees x from 68 to 132 and y from -16 to 16. The quad centred on 84 and 32 wide spans 68 to
  // 100, which is columns 0 to 31; the one on 116 fills columns 32 to 63.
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
  // Covers columns and rows 6 to 9 of the 16, so (8, 8) lies inside and (0, 0) well outside.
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
  // Point sampling returns one whole texel per pixel, so each result can be compared with a single
  // entry of the table.
  texture->SetFilter(TextureFilter::Point);
  auto target = RenderTarget::Create(16, 4);
  AddCamera({0, 0, -10}, 2, target);
  auto material = Unlit(texture, glm::vec4(1), false);
  material->SetTextureScale("_MainTex", {2, 1});
  material->SetTextureOffset("_MainTex", {-0.25f, 0});
  AddQuad(material, {0, 0, 0}, {16, 4});

  for (TextureWrap wrap : {TextureWrap::Repeat, TextureWrap::Clamp}) {
    // The same texture is drawn again with another wrap mode, so the change must take effect on a
    // texture already in use.
    texture->SetWrap(wrap);
    Render();
    auto pixels = ReadBack(*target);
    for (int x = 0; x < 16; ++x) {
      // The pixel centre's coordinate after scale and offset. For x = 0 it is 0.0625 - 0.25 =
      // -0.1875: repeat turns that into 0.8125, texel 3, white, while clamp gives 0, texel 0, red.
      const double u = (x + 0.5) / 16.0 * 2.0 - 0.25;
      const double sampled =
          wrap == TextureWrap::Repeat ? u - std::floor(u) : std::clamp(u, 0.0, 1.0);
      // The limit is for clamp: at x = 15 the coordinate 1.6875 becomes 1, and 1 * 4 would index
      // past the last texel.
      const int texel = std::min(3, static_cast<int>(sampled * 4));
      EXPECT_TRUE(PixelNear(pixels->GetPixel(x, 1), texels[texel]))
          << (wrap == TextureWrap::Repeat ? "repeat" : "clamp") << " x = " << x;
    }
  }
}

TEST_F(RenderTargetTest, ChangedPixelsReachTheGpuOnTheNextFrame) {
  auto texture = Texture::Create(1, 1, "swatch");
  texture->SetPixel(0, 0, {255, 0, 0, 255});
  auto target = RenderTarget::Create(4, 4);
  AddCamera({0, 0, -10}, 2, target);
  AddQuad(Unlit(texture, glm::vec4(1), false), {0, 0, 0}, {4, 4});
  // Draws with the first colour, so the second frame has to replace pixels that are already in use
  // on the GPU.
  Render();
  EXPECT_TRUE(PixelNear(ReadBack(*target)->GetPixel(1, 1), {255, 0, 0, 255}));
  texture->SetPixel(0, 0, {0, 0, 255, 255});
  texture->Apply();
  Render();
  EXPECT_TRUE(PixelNear(ReadBack(*target)->GetPixel(1, 1), {0, 0, 255, 255}));
}

TEST_F(RenderTargetTest, ABrokenShaderIsLoggedOnceAndItsQuadsSkipped) {
  test::LogCapture log;
  // The vertex source names an undeclared identifier, so compiling it fails. Drawn, the quad would
  // cover the green one behind it.
  auto broken = std::make_shared<Material>(std::make_shared<Shader>(
      "shaders/broken", "void main() { gl_Position = nothing; }", "void main() {}"));
  broken->SetTransparent(true);
  auto target = RenderTarget::Create(4, 4);
  AddCamera({0, 0, -10}, 2, target);
  AddQuad(Unlit(nullptr, {0, 1, 0, 1}, false), {0, 0, 1}, {4, 4});
  AddQuad(broken, {0, 0, 0}, {4, 4});
  Render();
  // The second frame shows that the failure is remembered: the log must still hold one error, not
  // one per frame.
  Render();
  const std::vector<std::string> errors = log.Errors();
  EXPECT_TRUE(PixelNear(ReadBack(*target)->GetPixel(1, 1), {0, 255, 0, 255}));
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Shader \"shaders/broken\": compile error"), std::string::npos)
      << errors[0];
}

TEST_F(RenderTargetTest, ATargetShownThroughItsTextureIsTheRightWayUp) {
  // Camera 1 renders red over green (top) into a target on layer 1; camera 2 shows the target
  // full screen. The screen reads back with red at the top as well.
  auto target = RenderTarget::Create(16, 16);
  // The target has to be filled before the screen camera's quad samples it; the depth of -1 orders
  // the two cameras.
  Camera& toTarget = AddCamera({500, 0, -10}, 8, target);
  toTarget.cullingMask = 1 << 1;
  toTarget.depth = -1;
  // This quad spans y -8 to 0, the lower half of the target, and the red one 0 to 8, the upper
  // half.
  AddQuad(Unlit(nullptr, {0, 1, 0, 1}, false), {500, -4, 0}, {16, 8}).Owner().SetLayer(1);
  AddQuad(Unlit(nullptr, {1, 0, 0, 1}, false), {500, 4, 0}, {16, 8}).Owner().SetLayer(1);
  Camera& toScreen = AddCamera({0, 0, -10}, 24);  // the 64 x 48 screen: one unit per pixel
  toScreen.cullingMask = 1 << 0;
  AddQuad(Unlit(Texture::OfRenderTarget(target), glm::vec4(1), false), {0, 0, 0}, {64, 48});
  Render();
  const ScreenPixels screen = renderer->ReadScreen();
  auto at = [&](int x, int y) {
    // Four bytes per pixel, row after row from the bottom: (32, 40) on the 64 wide screen starts
    // at byte (40 * 64 + 32) * 4 = 10368.
    const uint8_t* p = &screen.rgba[(static_cast<size_t>(y) * screen.width + x) * 4];
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
  };
  EXPECT_TRUE(PixelNear(at(32, 40), {255, 0, 0, 255}));  // rows counted from the bottom
  EXPECT_TRUE(PixelNear(at(32, 8), {0, 255, 0, 255}));
}

TEST_F(RenderTargetTest, ADrawnPartShowsWhatTheWholeQuadShowsThereAndNothingElse) {
  auto texture = Texture::Create(8, 8, "checks");
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) {
      texture->SetPixel(x, y,
                        {static_cast<uint8_t>(x * 32), static_cast<uint8_t>(y * 32), 90,
                         static_cast<uint8_t>(128 + x * 16)});
    }
  }
  auto whole = RenderTarget::Create(32, 32, "whole");
  auto part = RenderTarget::Create(32, 32, "part");
  AddCamera({-100, 0, -10}, 16, whole).cullingMask = 1 << 1;
  AddCamera({100, 0, -10}, 16, part).cullingMask = 1 << 2;
  auto material = Unlit(texture, glm::vec4(1), true);
  // With a scale of 2 the crop's left edge, a quarter into the quad, must sample at 0.5. A crop
  // that began its own coordinates at 0 would show other texels.
  material->SetTextureScale("_MainTex", {2, 1});  // texture coordinates of the whole quad hold
  AddQuad(material, {-100, 0, 0}, {32, 32}).Owner().SetLayer(1);
  QuadRenderer& cropped = AddQuad(material, {100, 0, 0}, {32, 32});
  cropped.Owner().SetLayer(2);
  // Fractions of the quad as left, bottom, right, top: of 32 pixels that leaves columns 8 to 23
  // and rows 16 to 31.
  cropped.drawnPart = {0.25f, 0.5f, 0.75f, 1.0f};
  Render();
  auto expected = ReadBack(*whole);
  auto drawn = ReadBack(*part);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      const bool inside = x >= 8 && x < 24 && y >= 16;
      // No tolerance: inside the part the pixels equal those of the whole quad, outside they keep
      // the transparent clear colour.
      ASSERT_TRUE(
          PixelNear(drawn->GetPixel(x, y), inside ? expected->GetPixel(x, y) : glm::u8vec4(0), 0))
          << x << ", " << y;
    }
  }
}

// A 64 x 32 target holding premultiplied colour of every alpha, drawn from a straight-alpha
// texture one texel per pixel.
class GpuCopyTest : public RenderTargetTest {
 protected:
  // Only sets up the scene; the target stays undrawn until the test calls Render. The camera and
  // quad remain in the world, so later calls draw it again.
  std::shared_ptr<RenderTarget> GradientTarget() {
    auto source = Texture::Create(64, 32, "gradient");
    for (int y = 0; y < 32; ++y) {
      for (int x = 0; x < 64; ++x) {
        source->SetPixel(x, y,
                         {static_cast<uint8_t>(x * 4), static_cast<uint8_t>(255 - y * 8), 200,
                          static_cast<uint8_t>((x * 4 + y * 8) % 256)});
      }
    }
    source->SetFilter(TextureFilter::Point);
    auto target = RenderTarget::Create(64, 32, "gradient target");
    AddCamera({100, 0, -10}, 16, target).cullingMask = 1 << 1;
    AddQuad(Unlit(source, glm::vec4(1), true), {100, 0, 0}, {64, 32}).Owner().SetLayer(1);
    return target;
  }
};

TEST_F(GpuCopyTest, ACopyMadeOnTheGpuDrawsAndReadsBackAsTheCpuReadBackDoes) {
  auto target = GradientTarget();
  Render();
  const PixelRect rect{8, 4, 40, 20};
  auto copy = Texture::CopyOf(*target, rect, "copy");
  ASSERT_NE(copy, nullptr);
  // The copy stays on the GPU at first; its pixels come to the CPU when GetPixel asks for them.
  EXPECT_FALSE(copy->HoldsCpuPixels());
  auto cpu = Texture::Create(rect.width, rect.height, "cpu");
  cpu->ReadPixels(*target, rect, 0, 0);
  cpu->Apply();

  // Byte for byte: the GPU rounds as the CPU does. Drawn (unblended, so the target holds the
  // texels as they are), the copy shows the pixels it
  // holds on the GPU: none are uploaded over them.
  auto shown = RenderTarget::Create(rect.width, rect.height, "shown");
  // Half a height of 10 matches the 20 rows of the copy, so each texel lands on one pixel. Layer 2
  // keeps this quad out of the gradient camera's view.
  AddCamera({-100, 0, -10}, 10, shown).cullingMask = 1 << 2;
  AddQuad(Unlit(copy, glm::vec4(1), false), {-100, 0, 0}, {40, 20}).Owner().SetLayer(2);
  copy->SetFilter(TextureFilter::Point);
  Render();
  std::vector<uint8_t> drawn(static_cast<size_t>(rect.width) * rect.height * 4);
  shown->ReadPixels({0, 0, rect.width, rect.height}, drawn.data());
  // Has to come before the loop below, since GetPixel on the copy brings its pixels to the CPU.
  EXPECT_FALSE(copy->HoldsCpuPixels()) << "drawing reads nothing back";

  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      const glm::u8vec4 expected = cpu->GetPixel(x, y);
      ASSERT_TRUE(PixelNear(copy->GetPixel(x, y), expected, 0)) << x << ", " << y;
      const uint8_t* p = &drawn[(static_cast<size_t>(y) * rect.width + x) * 4];
      ASSERT_TRUE(PixelNear({p[0], p[1], p[2], p[3]}, expected, 0)) << x << ", " << y;
    }
  }
  EXPECT_TRUE(copy->HoldsCpuPixels()) << "read back once, on demand";
}

TEST_F(GpuCopyTest, OnlyTheGivenPartsAreCopiedTheRestIsTransparent) {
  auto target = GradientTarget();
  Render();
  const PixelRect rect{8, 4, 40, 20};
  // One part inside, one reaching out of the copy (clipped to it).
  const std::vector<PixelRect> parts{{2, 3, 10, 5}, {30, 12, 20, 20}};
  auto copy = Texture::CopyOf(*target, rect, "parts", parts);
  ASSERT_NE(copy, nullptr);
  auto cpu = Texture::Create(rect.width, rect.height, "cpu");
  cpu->ReadPixels(*target, rect, 0, 0);
  for (int y = 0; y < rect.height; ++y) {
    for (int x = 0; x < rect.width; ++x) {
      // The second part needs no upper limits, because the loops end at the copy's own edges.
      const bool inside = (x >= 2 && x < 12 && y >= 3 && y < 8) || (x >= 30 && y >= 12);
      ASSERT_TRUE(PixelNear(copy->GetPixel(x, y), inside ? cpu->GetPixel(x, y) : glm::u8vec4(0), 0))
          << x << ", " << y;
    }
  }
}

TEST_F(GpuCopyTest, ACopyWithoutPixelsOnAGpuReadsTransparent) {
  test::LogCapture log;
  auto target = GradientTarget();
  // Copied before any Render, so there are no pixels to take; the result is still a texture, not
  // null.
  auto undrawn = Texture::CopyOf(*target, {0, 0, 4, 4}, "undrawn");
  ASSERT_NE(undrawn, nullptr);
  EXPECT_TRUE(PixelNear(undrawn->GetPixel(1, 1), {0, 0, 0, 0}, 0)) << "never drawn by a GPU";

  Render();
  auto released = Texture::CopyOf(*target, {0, 0, 64, 32}, "released");
  ASSERT_NE(released, nullptr);
  // Nothing has read the copy back yet, so dropping the GPU side loses its pixels for good.
  released->ReleaseGpu();
  // The gradient has alpha 320 - 256 = 64 at this pixel, so a zero here means lost pixels and not
  // a transparent spot in the source. Neither this case nor the undrawn one logs an error.
  EXPECT_TRUE(PixelNear(released->GetPixel(40, 20), {0, 0, 0, 0}, 0)) << "its only copy dropped";
  EXPECT_TRUE(log.Errors().empty());

  // Each rect fails in its own way: 60 + 8 passes the width of 64, one starts below row 0, one has
  // no width. Each gives null and logs one error.
  for (const PixelRect rect :
       {PixelRect{60, 0, 8, 8}, PixelRect{0, -1, 4, 4}, PixelRect{0, 0, 0, 4}}) {
    EXPECT_EQ(Texture::CopyOf(*target, rect, "outside"), nullptr);
  }
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), 3u);
  EXPECT_NE(errors[0].find("not inside render target \"gradient target\""), std::string::npos)
      << errors[0];

  // A copy whose renderer (and GL context) went reads as transparent, and says why, once.
  auto orphan = Texture::CopyOf(*target, {0, 0, 64, 32}, "orphan");
  ASSERT_NE(orphan, nullptr);
  // Replacing the renderer takes away the one that held the copy's pixels, while the copy itself
  // lives on.
  renderer = Renderer::CreateGl();
  EXPECT_TRUE(PixelNear(orphan->GetPixel(40, 20), {0, 0, 0, 0}, 0));
  EXPECT_TRUE(PixelNear(orphan->GetPixel(41, 20), {0, 0, 0, 0}, 0));
  const std::vector<std::string> after = log.Errors();
  // The three errors from the rects plus one for the orphan, although two of its pixels were read.
  ASSERT_EQ(after.size(), 4u);
  EXPECT_NE(after[3].find("Texture \"orphan\": its pixels were on a GPU that is gone"),
            std::string::npos)
      << after[3];
}

}  // namespace
