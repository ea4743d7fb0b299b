/*
 * Checks what the renderer puts on screen together with what it costs. The tests build a small
 * scene of quads, render it, and compare single pixels and the renderer's counters, so that a
 * saving in draw calls cannot hide a wrong picture. Between them they cover drawing order,
 * batching over a shared atlas, the clipped overlay, and the release of GPU objects. Cameras are
 * sized so that world units fall on whole pixels, which makes the expected colours easy to work
 * out.
 */
#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "gl_fixture.h"

using namespace engine;

namespace {

class BatchingTest : public GlFixture {};

TEST_F(BatchingTest, TransparentQuadsDrawBackToFrontWhateverTheSceneOrder) {
  auto target = RenderTarget::Create(8, 8);
  AddCamera({0, 0, -10}, 4, target);
  AddQuad(Unlit(nullptr, {0, 1, 0, 1}, true), {0, 0, -5}, {8, 8});  // nearest, first in scene
  AddQuad(Unlit(nullptr, {1, 0, 0, 1}, true), {0, 0, 5}, {8, 8});
  // Blue covers only columns 4 to 7. Pixel (1, 4) therefore tests green over red, and (7, 4) green
  // over blue over red. The camera looks towards greater z, so the right order is red, blue,
  // green, which is not the order they were added in.
  AddQuad(Unlit(nullptr, {0, 0, 1, 1}, true), {2, 0, 0}, {4, 8});
  Render();
  auto pixels = ReadBack(*target);
  EXPECT_TRUE(PixelNear(pixels->GetPixel(1, 4), {0, 255, 0, 255}));
  EXPECT_TRUE(PixelNear(pixels->GetPixel(7, 4), {0, 255, 0, 255}));
  // The three differ only in tint, which travels in the vertices: still one draw call.
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
}

TEST_F(BatchingTest, AnOpaqueQuadInFrontCoversTransparentOnesBehindIt) {
  // The finished picture shown over the pieces at the end of a game.
  auto target = RenderTarget::Create(8, 8);
  AddCamera({0, 0, -10}, 4, target);
  // Covers columns 2 to 5. Its z of -50 is beyond the camera's own -10, and it is still expected
  // to be drawn.
  AddQuad(Unlit(nullptr, {1, 0, 0, 1}, false), {0, 0, -50}, {4, 8});   // opaque, in front
  AddQuad(Unlit(nullptr, {0, 0, 1, 0.5f}, true), {0, 0, -2}, {8, 8});  // transparent, behind
  Render();
  auto pixels = ReadBack(*target);
  EXPECT_TRUE(PixelNear(pixels->GetPixel(4, 4), {255, 0, 0, 255}));
  // Column 0 lies outside the opaque quad, so only the transparent one shows; its alpha of 0.5 is
  // 127.5 of 255.
  EXPECT_TRUE(PixelNear(pixels->GetPixel(0, 4), {0, 0, 255, 128}));
}

TEST_F(BatchingTest, AFullBoardOfPiecesOnOneAtlasIsOneDrawCallWithEveryWindowRight) {
  // An 18x18 atlas, one texel per piece; each piece's material selects its own texel, as the
  // display quads select their block of the piece atlas.
  constexpr int kPieces = 18;
  auto atlas = Texture::Create(kPieces, kPieces, "atlas");
  for (int y = 0; y < kPieces; ++y) {
    for (int x = 0; x < kPieces; ++x) {
      // Every texel gets its own colour, so a piece showing the wrong one is noticed. The largest
      // factors still fit a byte: 17 x 14 is 238.
      atlas->SetPixel(x, y, {uint8_t(x * 14), uint8_t(y * 14), uint8_t(255 - x * 7), 255});
    }
  }
  // Point filtering keeps neighbouring texels from mixing in; the comparison at the end allows no
  // difference.
  atlas->SetFilter(TextureFilter::Point);
  auto target = RenderTarget::Create(kPieces, kPieces);
  AddCamera({0, 0, -10}, kPieces / 2.0f, target);
  auto shared = Unlit(atlas, glm::vec4(1), true);
  for (int i = 0; i < kPieces * kPieces; ++i) {
    const int x = i % kPieces, y = i / kPieces;
    // Each piece has its own material object, so the single draw call shows that separate
    // materials on one texture do not split the batch.
    auto own = shared->Copy();
    own->SetTextureScale("_MainTex", glm::vec2(1.0f / kPieces));
    own->SetTextureOffset("_MainTex", {float(x) / kPieces, float(y) / kPieces});
    // Piece 20 is column 2, row 1: it sits at (-6.5, -7.5), exactly on pixel (2, 1), and shows the
    // texel at offset (2/18, 1/18). Each piece also has its own depth.
    AddQuad(own, {x - kPieces / 2.0f + 0.5f, y - kPieces / 2.0f + 0.5f, -2.0f * i}, {1, 1});
  }
  Render();
  EXPECT_EQ(renderer->Stats().drawCalls, 1);
  // Guards the check above: one draw call would mean little if some of the 324 quads had been
  // dropped.
  EXPECT_EQ(renderer->Stats().quads, kPieces * kPieces);
  auto pixels = ReadBack(*target);
  for (int y = 0; y < kPieces; ++y) {
    for (int x = 0; x < kPieces; ++x) {
      ASSERT_TRUE(PixelNear(pixels->GetPixel(x, y), atlas->GetPixel(x, y), 0)) << x << ", " << y;
    }
  }
}

TEST_F(BatchingTest, OverlayDrawsOnTheScreenAfterCamerasClippedToItsRect) {
  Camera& camera = AddCamera({0, 0, -10}, 24);
  camera.clearColor = {0, 0, 1, 1};
  DrawList overlay;
  overlay.PushClip({0, 0, 32, 48});
  // Spans x 16 to 48 and y 8 to 24; the clip ends at x 32.
  overlay.AddRect({16, 8, 32, 16}, {1, 0, 0, 1});  // right half clipped away
  overlay.PopClip();
  const glm::ivec2 size = platform->DrawableSize();
  world->Screen().SetSize(size.x, size.y);
  renderer->RenderFrame(*world, size, &overlay);
  const ScreenPixels screen = renderer->ReadScreen();
  ASSERT_EQ(screen.width, 64);
  ASSERT_EQ(screen.height, 48);
  auto at = [&](int x, int y) {  // y from the bottom
    // Four bytes per pixel, rows from the bottom: (20, 10) starts at byte (10 x 64 + 20) x 4 =
    // 2640.
    const uint8_t* p = &screen.rgba[(static_cast<size_t>(y) * screen.width + x) * 4];
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
  };
  EXPECT_TRUE(PixelNear(at(20, 10), {255, 0, 0, 255}));
  EXPECT_TRUE(PixelNear(at(40, 10), {0, 0, 255, 255}));  // clipped
  // Also fixes the direction of y: measured from the top, the rect would cover rows 24 to 40 from
  // the bottom and this pixel would be red.
  EXPECT_TRUE(PixelNear(at(20, 30), {0, 0, 255, 255}));  // above the rect
}

TEST_F(BatchingTest, GpuObjectCountsReturnToTheirLevelWhenResourcesGo) {
  // A first frame before counting puts whatever the renderer creates for itself into the base
  // level.
  Render();
  const RenderStats before = renderer->Stats();
  {
    // Built from the stored shader's sources but owned by this block, so its program can go when
    // the block ends. The stored shader would stay with the world.
    auto shader = std::make_shared<Shader>(
        "own", world->Store().Load<Shader>("shaders/unlit")->VertexSource(),
        world->Store().Load<Shader>("shaders/unlit")->FragmentSource());
    auto target = RenderTarget::Create(8, 8);
    Camera& camera = AddCamera({0, 0, -10}, 4, target);
    auto material = std::make_shared<Material>(shader);
    material->SetMainTexture(Texture::Create(4, 4));
    // The texture count below leaves this one out: of the three textures made here, two are
    // expected.
    material->SetTexture("_Extra", Texture::Create(2, 2));
    QuadRenderer& quad = AddQuad(material, {0, 0, 0}, {2, 2});
    Render();
    const RenderStats during = renderer->Stats();
    EXPECT_EQ(during.textures, before.textures + 2);  // the main texture and the target's colour
    EXPECT_EQ(during.framebuffers, before.framebuffers + 1);
    EXPECT_EQ(during.programs, before.programs + 1);
    world->Destroy(camera.Owner());
    world->Destroy(quad.Owner());
    // The owners must be gone before the block ends, or their components would still hold the
    // material and the target.
    world->ProcessDestroyed();
  }
  // Checked outside the block, since its local pointers keep the shader, target and material alive
  // until the closing brace.
  EXPECT_EQ(renderer->Stats().textures, before.textures);
  EXPECT_EQ(renderer->Stats().framebuffers, before.framebuffers);
  EXPECT_EQ(renderer->Stats().buffers, before.buffers);
  EXPECT_EQ(renderer->Stats().programs, before.programs);
}

}  // namespace
