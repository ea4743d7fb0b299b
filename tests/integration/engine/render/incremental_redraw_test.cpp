/*
 * Checks that redrawing just the changed part of the screen gives the same image as drawing the
 * whole frame. Each check changes the scene, draws one frame incrementally, notes the renderer's
 * statistics, then forces a whole frame of the same scene and compares the two. RunSteps goes
 * through single kinds of change and DragOverAPile moves one quad over many; both run once with
 * the renderer's default way of keeping the last frame and once with SetScreenKeepsFrame on. The
 * steps share one scene and build on each other, so their order matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/draw_list.h"
#include "gl_fixture.h"

using namespace engine;

namespace {

// A frame drawn only where it changed must match, pixel for pixel, the same frame drawn whole.
class IncrementalRedrawTest : public GlFixture {
 protected:
  // Three overlapping layers, back to front at z 2, 1 and 0, seen from z -10: an opaque quad and
  // two blended ones. Redrawing a part therefore has to bring back what lies under the changed
  // quad too.
  void SetUp() override {
    GlFixture::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    // One world unit per pixel; positions off the pixel grid so that edges are rasterised and
    // the bilinear texture sampled in between.
    camera = &AddCamera({0, 0, -10}, 24);
    camera->clearColor = {0.1f, 0.2f, 0.3f, 1};
    gradient = Texture::Create(8, 8, "gradient");
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 8; ++x) {
        // Colour and alpha differ from texel to texel (alpha runs from 80 to 220), so a redrawn
        // part that samples slightly elsewhere shows up in the comparison.
        gradient->SetPixel(x, y, {uint8_t(x * 32), uint8_t(y * 32), 200, uint8_t(80 + x * 20)});
      }
    }
    back = &AddQuad(Unlit(gradient, glm::vec4(1), false), {-9.5f, 3.25f, 2}, {30, 20});
    middle = &AddQuad(Unlit(gradient, {1, 0.5f, 0.5f, 1}, true), {4.3f, -2.6f, 1}, {17.5f, 13});
    front = &AddQuad(Unlit(nullptr, {0.2f, 1, 0.2f, 0.6f}, true), {14.7f, 9.1f, 0}, {9, 7});
    overlayTint = {1, 1, 1, 0.7f};
  }

  // Built anew for each frame from overlayTint and clip, which is how a step changes the overlay.
  // The second rect spans 40 to 60 across and the first clip 44.5 to 54.5, so the clip decides
  // what shows and moving it alone changes the picture.
  DrawList Overlay() const {
    DrawList list;
    list.AddRect({2.5f, 30.25f, 12, 9}, overlayTint, gradient);
    list.PushClip(clip);
    list.AddRect({40, 4, 20, 20}, {1, 0.3f, 0, 0.8f});
    list.PopClip();
    return list;
  }

  void RunSteps();
  void DragOverAPile();

  // Draws one frame and reads the screen back. The renderer itself decides how much to redraw;
  // drew receives its answer to whether it drew at all.
  ScreenPixels Frame(glm::ivec2 size, bool& drew) {
    world->Screen().SetSize(size.x, size.y);
    const DrawList overlay = Overlay();
    drew = renderer->RenderFrame(*world, size, &overlay);
    return renderer->ReadScreen();
  }

  // Gives the reference image. It counts as a frame of its own, so it replaces the renderer's
  // statistics and becomes the frame that the next incremental one starts from.
  ScreenPixels FullFrame(glm::ivec2 size) {
    renderer->RedrawInFull();
    bool drew = false;
    return Frame(size, drew);
  }

  // What the steps change.
  Camera* camera = nullptr;
  std::shared_ptr<Texture> gradient;
  QuadRenderer* back = nullptr;
  QuadRenderer* middle = nullptr;
  QuadRenderer* front = nullptr;
  glm::vec4 overlayTint{1};
  ScreenRect clip{44.5f, 6, 10, 10};
};

// How much of the screen a step should cost: more than no pixels but fewer than all, exactly all,
// or no drawing at all.
enum class Redraw { Part, Whole, Nothing };

// One change to the scene and the screen size to draw it at. Changes stay in place for the steps
// after it.
struct Step {
  std::string name;
  Redraw expected;
  std::function<void(IncrementalRedrawTest&)> change;
  glm::ivec2 size{64, 48};
};

// The steps in order, each frame drawn incrementally after the last one and compared with the
// same frame drawn whole.
void IncrementalRedrawTest::RunSteps() {
  IncrementalRedrawTest& t = *this;
  const std::vector<Step> steps = {
      {"move a quad", Redraw::Part,
       [](auto& t) {
         t.middle->Owner().SetLocalPosition({6.1f, -1.3f, 1});
       }},
      {"bring a quad to the front", Redraw::Part,
       [](auto& t) {
         // z -1 is nearer the camera than the front quad at 0, so the drawing order changes while
         // the quad's place on screen does not.
         t.back->Owner().SetLocalPosition({-9.5f, 3.25f, -1});
       }},
      {"change a colour", Redraw::Part,
       [](auto& t) {
         t.front->material->SetColor("_Color", {1, 0.2f, 0.2f, 0.9f});
       }},
      {"change texture pixels", Redraw::Part,
       [](auto& t) {
         // The gradient is shared by the back quad, the middle quad and the overlay's first rect,
         // so one texel changes the screen in several places.
         t.gradient->SetPixel(3, 3, {255, 255, 255, 255});
         t.gradient->Apply();
       }},
      {"change the overlay", Redraw::Part,
       [](auto& t) {
         t.overlayTint = {0.2f, 0.4f, 1, 1};
       }},
      {"move the overlay's clip", Redraw::Part,
       [](auto& t) {
         t.clip = {41.3f, 9.5f, 8, 12};
       }},
      {"hide a quad", Redraw::Part, [](auto& t) { t.front->SetEnabled(false); }},
      {"nothing", Redraw::Nothing, [](auto&) {}},
      {"move the camera", Redraw::Whole,
       [](auto& t) {
         t.camera->Owner().SetLocalPosition({1.5f, 0.5f, -10});
       }},
      {"change the clear colour", Redraw::Whole,
       [](auto& t) {
         t.camera->clearColor = {0.5f, 0.1f, 0.1f, 1};
       }},
      {"resize the screen", Redraw::Whole, [](auto&) {}, {40, 30}},
      {"move a quad after the resize",
       Redraw::Part,
       [](auto& t) {
         t.back->Owner().SetLocalPosition({-8, 2, 2});
       },
       {40, 30}},
  };
  // Sets the starting point: the first step needs a finished frame to differ from.
  ScreenPixels previous = t.FullFrame({64, 48});
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    step.change(t);
    bool drew = false;
    const ScreenPixels incremental = t.Frame(step.size, drew);
    // Must be read before FullFrame, whose own frame would overwrite the count with that of a
    // whole screen.
    const int64_t pixelsDrawn = t.renderer->Stats().pixelsDrawn;
    const int64_t screen = int64_t{step.size.x} * step.size.y;
    const ScreenPixels full = t.FullFrame(step.size);
    ASSERT_EQ(incremental.width, full.width);
    ASSERT_EQ(incremental.height, full.height);
    EXPECT_TRUE(incremental.rgba == full.rgba) << "the incremental frame differs";
    switch (step.expected) {
      case Redraw::Nothing:
        EXPECT_FALSE(drew);
        // The screen must still hold the last image although no drawing took place.
        EXPECT_TRUE(incremental.rgba == previous.rgba);
        break;
      case Redraw::Part:
        EXPECT_TRUE(drew);
        EXPECT_GT(pixelsDrawn, 0);
        EXPECT_LT(pixelsDrawn, screen);
        // Guards against a step that passes only because its change is invisible: an unchanged
        // image would equal the full one as well.
        EXPECT_FALSE(incremental.rgba == previous.rgba) << "the change does not show";
        break;
      case Redraw::Whole:
        EXPECT_TRUE(drew);
        EXPECT_EQ(pixelsDrawn, screen);
        break;
    }
    // Later steps compare against this image to see that their change shows. After the resize it
    // is 40 x 30, the size the last step uses too.
    previous = full;
  }
}

TEST_F(IncrementalRedrawTest, EveryKindOfChangeMatchesAFullRedrawInAKeptImage) {
  RunSteps();
}

TEST_F(IncrementalRedrawTest, EveryKindOfChangeMatchesAFullRedrawInAKeptBackBuffer) {
  ASSERT_TRUE(platform->KeepsBackBuffer());
  renderer->SetScreenKeepsFrame(true);
  RunSteps();
}

// A piece dragged over a pile, frame after frame: the second frame is drawn whole and keeps the
// pile as a background, the later ones copy it and draw only the piece and the overlay. Every
// frame must match the frame drawn whole.
void IncrementalRedrawTest::DragOverAPile() {
  for (int i = 0; i < 24; ++i) {
    const glm::vec4 tint{1, 0.4f + 0.02f * i, 1 - 0.03f * i, 0.55f + 0.015f * i};
    // z runs from 1.5 down to 1.27, so the pile lies between the back quad at 2 and the middle one
    // at 1, each piece nearer than the one before. The dragged quad at 0 stays above them all.
    AddQuad(Unlit(gradient, tint, true), {-12.3f + 1.07f * i, -8.6f + 0.71f * i, 1.5f - 0.01f * i},
            {9.5f + 0.3f * i, 7.25f});
  }
  FullFrame({64, 48});
  for (int frame = 0; frame < 8; ++frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    // The quad moves in every frame, the first included, since SetUp left it at (14.7, 9.1). So
    // each frame has something to draw.
    front->Owner().SetLocalPosition({10.7f - 1.9f * frame, 6.1f - 1.3f * frame, 0});
    bool drew = false;
    const ScreenPixels incremental = Frame({64, 48}, drew);
    EXPECT_TRUE(drew);
    const RenderStats stats = renderer->Stats();
    if (frame == 1) {
      EXPECT_EQ(stats.pixelsDrawn, 64 * 48);
    } else {
      EXPECT_LT(stats.pixelsDrawn, 64 * 48);
    }
    if (frame >= 2) {
      // Three quads are the dragged piece and the overlay's two rects; a count above that means
      // pile quads were drawn again.
      EXPECT_LE(stats.quads, 3) << "only the piece and the overlay over the background";
    }
    // The whole frame in between leaves the background as it was.
    EXPECT_TRUE(incremental.rgba == FullFrame({64, 48}).rgba) << "the incremental frame differs";
  }
}

TEST_F(IncrementalRedrawTest, ADragOverAPileMatchesAFullRedrawInAKeptImage) {
  DragOverAPile();
}

TEST_F(IncrementalRedrawTest, ADragOverAPileMatchesAFullRedrawInAKeptBackBuffer) {
  renderer->SetScreenKeepsFrame(true);
  DragOverAPile();
}

TEST_F(IncrementalRedrawTest, ACameraDrawingIntoATargetRedrawsTheWholeScreen) {
  // What the target camera draws reaches the screen through a texture no quad's record shows.
  auto target = RenderTarget::Create(16, 16);
  // Sees x from 492 to 508, far from the -32 to 32 of the screen camera, so neither camera sees
  // the other's quads.
  Camera& drawing = AddCamera({500, 0, -10}, 8, target);
  drawing.depth = -1;
  AddQuad(Unlit(nullptr, {1, 1, 0, 1}, false), {500, 0, 0}, {8, 8});
  AddQuad(Unlit(Texture::OfRenderTarget(target), glm::vec4(1), false), {-20, -14, 0}, {16, 16});
  FullFrame({64, 48});
  bool drew = false;
  // Nothing in the scene has changed since the last frame, yet the whole screen of 3072 pixels is
  // expected, unlike the "nothing" step above.
  const ScreenPixels incremental = Frame({64, 48}, drew);
  EXPECT_TRUE(drew);
  EXPECT_EQ(renderer->Stats().pixelsDrawn, 64 * 48);
  EXPECT_TRUE(incremental.rgba == FullFrame({64, 48}).rgba);
}

}  // namespace
