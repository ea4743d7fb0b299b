/*
 * Drives a null renderer through whole frames and judges it by its statistics, its redrawn regions
 * and its answers about whether a frame is needed. The fixture sets up a world with one main
 * camera, and tests add quads whose depth, material, layer and position decide what is drawn and
 * in how many batches. Statistics describe a rendered frame, so they are read after RenderFrame,
 * often through DrawCalls. Other tests render repeatedly to see which changes cause a redraw, or
 * pass a draw list that is laid over the world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/shader.h"
#include "engine/render/texture.h"
#include "render_fixture.h"

using namespace engine;

namespace {

class NullRendererTest : public RenderFixture {
 protected:
  NullRendererTest() {
    SceneObject& cameraObject = world->CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<Camera>();
    // This is half the view's height, so the view is 200 units high and on a 200 x 200 screen one
    // unit is one pixel. The expected positions in the tests rely on that.
    camera->orthographicSize = 100;
    camera->isMain = true;
    world->Screen().SetSize(200, 200);
  }

  std::shared_ptr<Material> MakeMaterial(std::shared_ptr<Texture> texture, bool transparent) {
    auto material = std::make_shared<Material>(shader);
    material->SetMainTexture(std::move(texture));
    material->SetTransparent(transparent);
    return material;
  }

  QuadRenderer& AddQuad(std::shared_ptr<Material> material, glm::vec3 position, int layer = 0) {
    SceneObject& object = world->CreateObject("Quad");
    object.SetLocalPosition(position);
    object.SetLayer(layer);
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.material = std::move(material);
    return quad;
  }

  // Renders a frame first, because the count belongs to the frame just drawn. Tests then read the
  // quad count of that same frame from Stats.
  int DrawCalls() {
    renderer->RenderFrame(*world, {200, 200}, nullptr);
    return renderer->Stats().drawCalls;
  }

  std::unique_ptr<Renderer> renderer = Renderer::CreateNull();
  std::shared_ptr<Shader> shader = std::make_shared<Shader>("shaders/test", "", "");
  std::shared_ptr<Texture> atlas = Texture::Create(8, 8, "atlas");
  std::shared_ptr<Texture> other = Texture::Create(8, 8, "other");
  Camera* camera = nullptr;
};

TEST_F(NullRendererTest, PiecesWithOwnMaterialsOnOneAtlasAreOneDrawCall) {
  auto shared = MakeMaterial(atlas, true);
  for (int i = 0; i < 18 * 18; ++i) {
    auto own = shared->Copy();
    own->SetTextureScale("_MainTex", {1.0f / 18, 1.0f / 18});
    // Column and row come from the remainder and the whole quotient: piece 40 is in column 4, row
    // 2, so its offset is (4/18, 2/18). Every piece thus has a different texture window but the
    // same atlas.
    own->SetTextureOffset("_MainTex", {(i % 18) / 18.0f, (i / 18) / 18.0f});
    // Depth runs from 0 down to -646, far past the camera at -10, and all 324 quads are still
    // expected to be counted.
    AddQuad(own, {i % 18, i / 18, -2.0f * i});
  }
  EXPECT_EQ(DrawCalls(), 1);
  EXPECT_EQ(renderer->Stats().quads, 324);
}

TEST_F(NullRendererTest, DepthOrderDecidesBatchesNotSceneOrder) {
  auto a = MakeMaterial(atlas, true), b = MakeMaterial(other, true);
  // Scene order a, a, b; depth order (back to front) a, b, a: three runs.
  AddQuad(a, {0, 0, 5});
  AddQuad(a, {0, 0, -5});
  AddQuad(b, {0, 0, 0});
  // Batching in scene order would join the two quads of material a and give 2, so a count of 3
  // shows that depth was sorted first.
  EXPECT_EQ(DrawCalls(), 3);
}

TEST_F(NullRendererTest, OneBackToFrontOrderOfWhatTheCameraSees) {
  auto opaque = MakeMaterial(atlas, false), transparent = MakeMaterial(atlas, true);
  AddQuad(transparent, {0, 0, 1});
  AddQuad(opaque, {0, 0, 1.5f});
  AddQuad(transparent, {0, 0, 2});
  AddQuad(opaque, {0, 0, 1}).SetEnabled(false);
  AddQuad(opaque, {0, 0, 1}, 6);
  // Clears bit 6 only, which hides the quad on layer 6 and keeps layer 0 visible.
  camera->cullingMask = ~(1 << 6);
  AddQuad(opaque, {0, -800, 1});  // parked out of sight (the view is 200 x 200)
  // Scaled to 101 high, it reaches 50.5 up from -150 to -99.5, while the view ends at -100.
  // Culling by the centre alone would lose it.
  AddQuad(opaque, {0, -150, 1}).Owner().SetLocalScale({10, 101, 1});  // reaches in by 0.5
  // Depth order transparent, opaque (two), transparent: blending differs, so three runs.
  EXPECT_EQ(DrawCalls(), 3);
  // Seven quads were added, and the disabled one, the one on layer 6 and the parked one drop out.
  // Two of the four left share depth 1, and the three runs above come out only if the opaque one
  // is drawn before the transparent one.
  EXPECT_EQ(renderer->Stats().quads, 4);
}

TEST_F(NullRendererTest, IdleFramesNeedNoRender) {
  AddQuad(MakeMaterial(atlas, true), {0, 0, 0});
  EXPECT_TRUE(renderer->NeedsRender(*world, {200, 200}));
  renderer->RenderFrame(*world, {200, 200}, nullptr);
  EXPECT_FALSE(renderer->NeedsRender(*world, {200, 200}));
  // Asking does not render, so the last drawn size is still 200 x 200 for the question after the
  // move.
  EXPECT_TRUE(renderer->NeedsRender(*world, {300, 200}));
  // The camera was created in the fixture's constructor, so the last root is the quad.
  world->Roots().back()->SetLocalPosition({1, 0, 0});
  EXPECT_TRUE(renderer->NeedsRender(*world, {200, 200}));
}

// What a quad's look is worked out from is kept between frames: every change to any of it is
// redrawn, where the quad is now, and an unchanged frame after it draws nothing.
TEST_F(NullRendererTest, EveryChangeToAQuadsLookIsRedrawnWhereItIsNow) {
  SceneObject& group = world->CreateObject("Group");
  SceneObject& piece = world->CreateObject("Piece", &group);
  piece.SetLocalScale({10, 10, 1});
  auto& quad = piece.AddComponent<QuadRenderer>();
  quad.material = MakeMaterial(atlas, true);
  AddQuad(MakeMaterial(atlas, true), {-60, -60, 1});  // a neighbour that never changes
  const struct {
    const char* name;
    std::function<void()> change;
  } cases[] = {
      {"its own move",
       [&] {
         piece.SetLocalPosition({20, 0, 0});
       }},
      {"its group's move",
       [&] {
         group.SetLocalPosition({0, 30, 0});
       }},
      {"its group's scale",
       [&] {
         group.SetLocalScale({2, 1, 1});
       }},
      {"a new parent", [&] { piece.SetParent(nullptr, false); }},
      {"back under the group", [&] { piece.SetParent(&group, false); }},
      {"its drawn part",
       [&] {
         quad.drawnPart = {0.25f, 0, 1, 1};
       }},
      {"a colour of its material",
       [&] {
         quad.material->SetColor("_Color", {1, 0, 0, 1});
       }},
      {"its material's texture", [&] { quad.material->SetMainTexture(other); }},
      {"another material", [&] { quad.material = quad.material->Copy(); }},
  };
  // The first frame sets the state that the first change is compared with.
  renderer->RenderFrame(*world, {200, 200}, nullptr);
  // The changes add up from case to case, so their order matters: the piece must leave the group
  // before it can be put back. The last case swaps in an identical copy of the material, and even
  // that has to be redrawn.
  for (const auto& c : cases) {
    c.change();
    world->MarkChanged();  // a field set straight does not say so itself
    ASSERT_TRUE(renderer->RenderFrame(*world, {200, 200}, nullptr)) << c.name;
    // Camera at the origin, 100 units to 100 pixels: where the piece's centre is on screen.
    const glm::vec3 centre = piece.WorldPosition();
    // After the group's scale case the piece's local x of 20 is doubled and the group adds 30 in
    // y, so the centre (40, 30) falls on pixel (140, 130).
    const glm::ivec2 pixel(static_cast<int>(centre.x) + 100, static_cast<int>(centre.y) + 100);
    bool covered = false;
    for (const PixelRect& r : renderer->RedrawnRegions()) {
      covered = covered || (pixel.x >= r.x && pixel.x < r.x + r.width && pixel.y >= r.y &&
                            pixel.y < r.y + r.height);
    }
    EXPECT_TRUE(covered) << c.name;
    // Marked again with nothing altered, so the renderer cannot rely on the mark alone: it has to
    // find that the frame equals the last one and return false.
    world->MarkChanged();
    EXPECT_FALSE(renderer->RenderFrame(*world, {200, 200}, nullptr)) << c.name << ", again";
  }
}

TEST_F(NullRendererTest, OverlayQuadsBatchByTextureAndClip) {
  DrawList list;
  list.AddRect({0, 0, 10, 10}, glm::vec4(1), atlas);
  list.AddRect({10, 0, 10, 10}, glm::vec4(0.5f), atlas);  // same batch: colour is per vertex
  list.PushClip({0, 0, 50, 50});
  list.AddRect({20, 0, 10, 10}, glm::vec4(1), atlas);  // clipped: new batch
  list.AddRect({30, 0, 10, 10}, glm::vec4(1), atlas);
  list.PopClip();
  list.AddRect({40, 0, 10, 10}, glm::vec4(1), other);
  ASSERT_EQ(list.Quads().size(), 5u);
  EXPECT_TRUE(list.Quads()[2].clipped);
  EXPECT_FALSE(list.Quads()[4].clipped);
  renderer->RenderFrame(*world, {200, 200}, &list);
  // The world holds no quads here, so every draw call comes from the list: two plain atlas rects,
  // two clipped ones, then the one with the other texture.
  EXPECT_EQ(renderer->Stats().drawCalls, 3);
}

TEST_F(NullRendererTest, ScreenReadsTransparentAtTheLastSize) {
  renderer->RenderFrame(*world, {20, 10}, nullptr);
  ScreenPixels pixels = renderer->ReadScreen();
  EXPECT_EQ(pixels.width, 20);
  EXPECT_EQ(pixels.height, 10);
  // The size follows the frame just rendered, not the 200 x 200 set on the world's screen: 20 * 10
  // pixels of 4 bytes make 800.
  EXPECT_EQ(pixels.rgba.size(), 20u * 10 * 4);
}

}  // namespace
