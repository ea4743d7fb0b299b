// A drag over a pile: the pile is drawn once into a background and then only copied; where the
// backend cannot keep one, frames go on as before, never drawn whole again and again.
#include <gtest/gtest.h>

#include <memory>

#include "engine/render/camera.h"
#include "engine/render/frame_renderer.h"
#include "engine/render/material.h"
#include "engine/render/quad_renderer.h"
#include "engine/render/shader.h"
#include "render_fixture.h"

using namespace engine;

namespace {

// Counts what it is asked to do; its captures succeed or fail as told.
class CountingRenderer final : public FrameRenderer {
 public:
  explicit CountingRenderer(bool captures) : captures_(captures) {}
  void SetScreenKeepsFrame(bool) override {}
  ScreenPixels ReadScreen() override { return {}; }
  int captures = 0;
  int copies = 0;
  int releases = 0;

 protected:
  bool BeginFrame(World&, glm::ivec2) override { return true; }
  void ClearScreen(glm::ivec2, const PixelRect*) override {}
  int DrawPass(const RenderPass&, const Batcher& batcher, const PixelRect*) override {
    // Reports one draw per batch, so the statistics have plausible numbers without a graphics
    // device.
    return static_cast<int>(batcher.Batches().size());
  }
  void EndFrame() override {}
  void FillLiveCounts(RenderStats&) const override {}
  bool CaptureBackground(glm::ivec2) override {
    // Counted before the answer is given, so refused attempts show up as well.
    ++captures;
    return captures_;
  }
  void CopyBackground(const PixelRect&) override { ++copies; }
  void ReleaseBackground() override { ++releases; }

 private:
  bool captures_;
};

class FrameBackgroundTest : public RenderFixture {
 protected:
  FrameBackgroundTest() {
    SceneObject& cameraObject = world->CreateObject("Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographicSize = 100;
    camera.isMain = true;
    auto material = std::make_shared<Material>(std::make_shared<Shader>("shaders/test", "", ""));
    material->SetTransparent(true);
    for (int i = 0; i < 20; ++i) {
      // Depth runs from 5 down to 3.1, and the camera looks from z = -10 towards +z, so the pile
      // lies behind the piece at z = 0 and later quads lie nearer than earlier ones.
      AddQuad(material, {static_cast<float>(i), 0, 5 - 0.1f * i});
    }
    piece = &AddQuad(material, {0, 0, 0}).Owner();
  }

  QuadRenderer& AddQuad(std::shared_ptr<Material> material, glm::vec3 position) {
    SceneObject& object = world->CreateObject("Quad");
    object.SetLocalPosition(position);
    object.SetLocalScale({30, 30, 1});
    auto& quad = object.AddComponent<QuadRenderer>();
    quad.material = std::move(material);
    return quad;
  }

  // Draws `frames` frames, the piece moved a little before each; the pixels drawn in each.
  std::vector<int64_t> Drag(CountingRenderer& renderer, int frames) {
    // A first frame with the piece at rest. Its pixels are not returned, so index 0 of the result
    // belongs to the first frame after a move.
    renderer.RenderFrame(*world, {200, 200}, nullptr);
    std::vector<int64_t> pixels;
    for (int i = 1; i <= frames; ++i) {
      // A half height of 100 on 200 pixels makes one unit per pixel, so each step shifts the 30 by
      // 30 piece by 2 across and 1.5 up, and its old and new places overlap.
      piece->SetLocalPosition({2.0f * i, 1.5f * i, 0});
      renderer.RenderFrame(*world, {200, 200}, nullptr);
      pixels.push_back(renderer.Stats().pixelsDrawn);
    }
    return pixels;
  }

  SceneObject* piece = nullptr;
};

TEST_F(FrameBackgroundTest, ThePileIsDrawnOnceThenOnlyThePieceOverItsCopy) {
  CountingRenderer renderer(true);
  const std::vector<int64_t> pixels = Drag(renderer, 6);
  EXPECT_EQ(renderer.captures, 1);
  // The background is made in the second moved frame, not the first, so a single move does not pay
  // for a whole redraw.
  EXPECT_EQ(pixels[1], 200 * 200) << "the frame that makes the background is drawn whole";
  for (size_t i = 2; i < pixels.size(); ++i) {
    EXPECT_LT(pixels[i], 200 * 200);
  }
  // The last frame drew the piece alone; the twenty quads of the pile came from the copy.
  EXPECT_EQ(renderer.Stats().quads, 1);
  // Six moved frames less the two before the background is ready leave four, and each of them
  // copies at least once.
  EXPECT_GE(renderer.copies, 4);
}

TEST_F(FrameBackgroundTest, AnIdleScreenLetsTheBackgroundGo) {
  CountingRenderer renderer(true);
  Drag(renderer, 4);
  world->Step(0.5f);
  renderer.FrameSkipped(*world);
  EXPECT_EQ(renderer.releases, 0) << "a short pause keeps it";
  // The idle time adds up to 1.1 seconds, past the limit that 0.5 seconds had not reached.
  // FrameSkipped is what notices it, so it has to be called while nothing is drawn.
  world->Step(0.6f);
  renderer.FrameSkipped(*world);
  EXPECT_EQ(renderer.releases, 1);
  // The background is gone already, so a further skipped frame must not release it again.
  renderer.FrameSkipped(*world);
  EXPECT_EQ(renderer.releases, 1);
}

TEST_F(FrameBackgroundTest, ABackendThatCannotCaptureIsAskedOnce) {
  CountingRenderer renderer(false);
  const std::vector<int64_t> pixels = Drag(renderer, 6);
  // One refusal is remembered for the rest of the drag. Asking again would cost a whole redraw
  // each time, which the pixel counts below rule out.
  EXPECT_EQ(renderer.captures, 1);
  EXPECT_EQ(renderer.copies, 0);
  for (size_t i = 2; i < pixels.size(); ++i) {
    EXPECT_LT(pixels[i], 200 * 200) << "frame " << i;
  }
  EXPECT_GT(renderer.Stats().quads, 1) << "the pile under the piece is drawn as before";
}

}  // namespace
