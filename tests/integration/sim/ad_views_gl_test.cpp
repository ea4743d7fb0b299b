// The ad views on a real GL screen: drawn above the game once the SDK's views are up.
#include <gtest/gtest.h>

#include <filesystem>
#include <mutex>

#include "apps/desktop/png_writer.h"
#include "engine/platform/java_bridge.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_module.h"
#include "sim/simulation.h"
#include "tests/support/headless_gl_test.h"

namespace {

using engine::JavaArgs;
using engine::JavaRef;
using engine::JavaValue;

// Drives a simulated ad SDK through the Java bridge and checks, in pixels read back from a
// headless GL screen, that its views are drawn. The fixture installs a render hook that turns the
// UI into a draw list, then builds the simulation on the same world. The test makes SDK calls by
// class and method name and lets time pass with Run between them. Keeper listens to init, banner
// and video alike and holds the banner's view, which the test itself must add to the activity
// before it can show.
class Keeper : public engine::JavaProxyHandler {
 public:
  JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
    if (method == "onBannerLoaded") {
      std::lock_guard lock(mutex);
      view = std::get<JavaRef>(args[0]);
    }
    return {};
  }
  std::mutex mutex;
  JavaRef view;
};

class AdViewsGlTest : public test::HeadlessGlTest<320, 240> {
 protected:
  void RegisterModules(engine::World& w) override {
    engine::RegisterUiComponents(w.Registry());
    engine::RegisterUiLoaders(w.Store());
    engine::RegisterRenderComponents(w.Registry());
    engine::RegisterRenderLoaders(w.Store());
  }
  void SetUp() override {
    HeadlessGlTest::SetUp();
    // A fatal assertion leaves only the function it is in, so a failed base set-up still returns
    // here, and world may not be usable.
    if (HasFatalFailure()) {
      return;
    }
    world->Screen().SetSize(320, 240);
    world->Screen().SetDpi(160);
    // Run draws nothing itself: this hook fills the screen that ReadScreen reads later.
    world->SetRenderHook([this](engine::World& w) {
      engine::DrawList list;
      engine::BuildUiDrawList(w, list);
      renderer->RenderFrame(w, {320, 240}, &list);
    });
    simulation = std::make_unique<sim::Simulation>(
        *world, sim::OptionsFor(sim::AdsMode::Fill, sim::SimClock::Source::Driven));
  }
  void TearDown() override {
    // The simulation was built on the world, so it goes before the base class tears down.
    simulation.reset();
    HeadlessGlTest::TearDown();
  }
  void Run(double seconds) {
    // Time moves in whole steps: Run(0.3) makes three. Ten additions of 0.1 end just below 1, so
    // Run(1) makes eleven.
    for (double t = 0; t < seconds; t += 0.1) {
      simulation->BeforeStep(0.1);
      world->Step(0.1f);
    }
  }
  // RGBA at a screen pixel, origin top-left.
  std::array<int, 3> Pixel(const engine::ScreenPixels& pixels, int x, int y) {
    // Rows are stored bottom first, so y is flipped: in a 320 x 240 screen, (4, 4) is row 235 and
    // starts at byte (235 * 320 + 4) * 4 = 300816. Alpha is left out of the result.
    const std::size_t at = (static_cast<std::size_t>(pixels.height - 1 - y) * pixels.width + x) * 4;
    return {pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]};
  }
  // Kept beside the build for a look at what the player sees.
  static void Save(const engine::ScreenPixels& pixels, const std::string& name) {
    const std::filesystem::path dir =
        std::filesystem::path(PUZZLE_BINARY_DIR) / "tests/integration/sim/out";
    std::filesystem::create_directories(dir);
    app::WritePngBottomUp((dir / name).string(), pixels.width, pixels.height, pixels.rgba);
  }

  std::unique_ptr<sim::Simulation> simulation;
};

TEST_F(AdViewsGlTest, BannerAndRewardedVideoAreDrawnOnTop) {
  engine::JavaBridge& java = *world->Java();
  const JavaRef activity =
      std::get<JavaRef>(java.GetStatic(engine::kPlayerClass, engine::kCurrentActivityField));
  const std::string sdk = PUZZLE_SDK_PACKAGE;
  auto keeper = std::make_shared<Keeper>();
  java.CallStatic(
      sdk + ".TessalySDK", "init",
      {activity, std::string("app"), java.NewProxy(sdk + ".listener.OnTyInitListener", keeper)});
  Run(1);
  const JavaRef banner = java.NewObject(
      sdk + ".TessalyBanner",
      {activity, std::string("b"), java.NewProxy(sdk + ".listener.OnTyBannerAdListener", keeper)});
  java.Call(banner, "loadAd", {});
  Run(2);
  // Fatal, because the view is handed to addView below.
  ASSERT_NE(keeper->view, nullptr);
  const JavaRef content =
      std::get<JavaRef>(java.Call(activity, "findViewById", {int32_t{16908290}}));
  // The lambda captures locals by reference, so it must have run before the test body ends; the
  // Run below gives it frames to do so and to be drawn.
  java.Call(activity, "runOnUiThread", {java.NewRunnable([&] {
              java.Call(content, "addView",
                        {keeper->view, java.NewObject("android.widget.FrameLayout$LayoutParams",
                                                      {int32_t{-2}, int32_t{-2}, int32_t{49}})});
            })});
  Run(0.3);
  engine::ScreenPixels pixels = renderer->ReadScreen();
  Save(pixels, "ad_banner_gl.png");
  // The "Ad" badge, yellow, at the banner's top-left; the screen below it stays clear.
  const auto badge = Pixel(pixels, 4, 4);
  EXPECT_GT(badge[0], 200);
  EXPECT_GT(badge[1], 150);
  EXPECT_LT(badge[2], 100);
  const auto below = Pixel(pixels, 160, 200);
  const auto inBanner = Pixel(pixels, 160, 25);
  EXPECT_NE(below, inBanner);

  const JavaRef video =
      java.NewObject(sdk + ".TessalyRewardVideo",
                     {activity, std::string("v"),
                      java.NewProxy(sdk + ".listener.OnTyRewardVideoAdListener", keeper)});
  Run(2);
  java.Call(video, "show", {});
  Run(1);
  pixels = renderer->ReadScreen();
  Save(pixels, "ad_video_gl.png");
  // The shade covers the whole screen, banner included.
  const auto corner = Pixel(pixels, 2, 220);
  // The three channels together stay below 60, an average under 20 each: nearly black.
  EXPECT_LT(corner[0] + corner[1] + corner[2], 60);
  // The badge's own pixel must have changed, which shows that the video lies above the banner.
  EXPECT_NE(Pixel(pixels, 4, 4), badge);
}

}  // namespace
