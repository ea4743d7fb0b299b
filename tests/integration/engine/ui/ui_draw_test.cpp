#include "engine/ui/ui_draw.h"

#include <algorithm>
#include <memory>

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/camera.h"
#include "engine/render/draw_list.h"
#include "engine/render/picture.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/image_textures.h"
#include "engine/ui/layout_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_module.h"
#include "tests/support/headless_gl_test.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 100;

// Real GL under SDL's offscreen driver: a canvas with an image and a label, drawn as the
// overlay after a black camera.
class UiDrawTest : public test::HeadlessGlTest<kWidth, kHeight> {
 protected:
  void RegisterModules(engine::World& w) override {
    engine::RegisterRenderLoaders(w.Store());
    engine::RegisterRenderComponents(w.Registry());
    engine::RegisterUiLoaders(w.Store());
    engine::RegisterUiComponents(w.Registry());
  }

  void SetUp() override {
    HeadlessGlTest::SetUp();
    if (HasFatalFailure()) {
      return;
    }
    world->Screen().SetSize(kWidth, kHeight);
    auto& camera = world->CreateObject("Camera").AddComponent<engine::Camera>();
    camera.clearColor = {0, 0, 0, 1};
    canvas = &world->CreateObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
  }

  engine::LayoutRect& Element(const char* name, glm::vec2 position, glm::vec2 size) {
    auto& rect = world->CreateObject(name, canvas).AddComponent<engine::LayoutRect>();
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(position);
    return rect;
  }

  engine::ScreenPixels Draw() {
    world->Step(0.02f);
    engine::DrawList overlay;
    engine::BuildUiDrawList(*world, overlay);
    renderer->RenderFrame(*world, {kWidth, kHeight}, &overlay);
    return renderer->ReadScreen();
  }

  static glm::ivec4 Pixel(const engine::ScreenPixels& pixels, int x, int y) {
    const uint8_t* p = &pixels.rgba[(static_cast<size_t>(y) * pixels.width + x) * 4];
    return {p[0], p[1], p[2], p[3]};
  }

  engine::SceneObject* canvas = nullptr;
};

TEST_F(UiDrawTest, AnImageAndALabelDrawPixels) {
  // A red panel over the left half, a white "V" centred in the right half.
  auto& panel = Element("Panel", {-50, 0}, {100, 100}).Owner().AddComponent<engine::Image>();
  panel.color = {1, 0, 0, 1};
  auto& label = Element("Label", {50, 0}, {100, 100}).Owner().AddComponent<engine::Text>();
  label.text = "V";
  label.fontSize = 60;
  label.alignment = engine::TextAlignment::MiddleCenter;
  label.color = {1, 1, 1, 1};

  const engine::ScreenPixels pixels = Draw();
  ASSERT_EQ(pixels.width, kWidth);
  const glm::ivec4 red = Pixel(pixels, 50, 50);
  EXPECT_GT(red.r, 240);
  EXPECT_LT(red.g, 10);

  int lit = 0;
  int top = -1, bottom = kHeight;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 100; x < kWidth; ++x) {
      const glm::ivec4 p = Pixel(pixels, x, y);
      EXPECT_EQ(p.r, p.b) << "text is white on black: " << x << ", " << y;
      if (p.r > 200) {
        ++lit;
        top = std::max(top, y);
        bottom = std::min(bottom, y);
      }
    }
  }
  // A 60 px capital covers a good part of its box, but far from all of it.
  EXPECT_GT(lit, 200);
  EXPECT_LT(lit, 4000);
  ASSERT_GT(top, bottom);
  // Upright: the V is wide at its top (rows count up from the bottom) and narrow at its foot.
  auto span = [&](int y) {
    int low = kWidth, high = -1;
    for (int x = 100; x < kWidth; ++x) {
      if (Pixel(pixels, x, y).r > 200) {
        low = std::min(low, x);
        high = std::max(high, x);
      }
    }
    return high - low;
  };
  EXPECT_GT(span(top - 1), 2 * span(bottom + 1));
  // Centred in its half.
  EXPECT_NEAR((top + bottom) / 2.0, 50.0, 4.0);
  // Nothing outside the two elements' rects but the black clear colour.
  EXPECT_EQ(Pixel(pixels, 100, 2).r + Pixel(pixels, 199, 99).r, 0);
}

TEST_F(UiDrawTest, ARoundedPanelHasClearCornersAndASolidMiddle) {
  // 120 x 80 centred on the screen: from (40, 10) to (160, 90).
  auto& panel = Element("Panel", {0, 0}, {120, 80}).Owner().AddComponent<engine::Image>();
  panel.type = engine::ImageType::Rounded;
  panel.cornerRadius = 20;
  panel.color = {0, 1, 0, 1};
  const engine::ScreenPixels pixels = Draw();
  EXPECT_GT(Pixel(pixels, 100, 50).g, 250);  // middle
  EXPECT_GT(Pixel(pixels, 100, 11).g, 250);  // straight bottom edge
  EXPECT_GT(Pixel(pixels, 41, 50).g, 250);   // straight left edge
  EXPECT_LT(Pixel(pixels, 41, 11).g, 10);    // the corner is cut away
  EXPECT_LT(Pixel(pixels, 158, 88).g, 10);
  EXPECT_GT(Pixel(pixels, 48, 18).g, 200);  // inside the corner's arc
}

// A large picture in a small tile is drawn from its reduced copy alone; let go of when its
// screen part goes, it uploads again and draws the same pixels when that part comes back.
TEST_F(UiDrawTest, AReducedPictureDrawsItsHalvesAndComesBackAfterARelease) {
  auto texture = engine::Texture::Create(1024, 512, "halves");
  for (int y = 0; y < 512; ++y) {
    for (int x = 0; x < 1024; ++x) {
      texture->SetPixel(x, y, x < 512 ? glm::u8vec4(255, 0, 0, 255) : glm::u8vec4(0, 0, 255, 255));
    }
  }
  texture->Apply();
  auto& tile = Element("Tile", {0, 0}, {160, 80}).Owner().AddComponent<engine::Image>();
  tile.reduceToShown = true;
  tile.SetPicture(std::make_shared<engine::Picture>(texture, "halves"));
  const engine::ScreenPixels first = Draw();
  EXPECT_GT(Pixel(first, 30, 50).r, 250);
  EXPECT_GT(Pixel(first, 170, 50).b, 250);
  EXPECT_EQ(texture->Gpu(), nullptr);  // the full-size picture was never uploaded
  const int textures = renderer->Stats().textures;

  engine::ReleaseImageTextures(*canvas);
  EXPECT_EQ(renderer->Stats().textures, textures - 1);
  renderer->RedrawInFull();
  world->MarkChanged();
  const engine::ScreenPixels again = Draw();
  EXPECT_EQ(renderer->Stats().textures, textures);
  EXPECT_EQ(again.rgba, first.rgba);
}

}  // namespace
