// The ad views on screen: drawn above everything, taking the pointer while up, closing through
// their control.
#include <gmock/gmock.h>

#include "engine/ui/ui_query.h"
#include "sim/ad_overlay.h"
#include "tests/unit/sim/sim_fixture.h"

namespace sim_test {
namespace {

using engine::JavaRef;

// Starts the simulation in Fill mode and initialises the SDK before each test, so the tests can go
// straight to creating ads.
class AdOverlayTest : public SimTest {
 protected:
  void SetUp() override {
    Start(sim::AdsMode::Fill);
    Java().CallStatic(Sdk("TessalySDK"), "init",
                      {Activity(), std::string("app"), Proxy("OnTyInitListener", init)});
    Run(1);
  }
  // Steps one frame after moving the pointer, so the query sees the new position; each call
  // therefore also moves the world on by dt.
  bool PointerOverUi(glm::vec2 at) {
    world.Input().FeedPointerMove(at);
    world.Step(dt);
    return engine::UiQuery::IsPointerOverUI(world);
  }

  std::shared_ptr<Recorder> init = std::make_shared<Recorder>();
};

// The recorder hands back no objects; this one keeps the banner view to add it.
class ViewKeeper : public Recorder {
 public:
  // Keeps the first argument of onBannerLoaded, then passes every call on, so the method is still
  // recorded for the checks on Methods().
  engine::JavaValue Invoke(const std::string& method, const engine::JavaArgs& args) override {
    if (method == "onBannerLoaded") {
      view = engine::JavaObjectArg(args, 0);
    }
    return Recorder::Invoke(method, args);
  }
  // Stays null until the banner has loaded.
  JavaRef view;
};

TEST_F(AdOverlayTest, BannerTakesThePointerOverItselfAndClosesThroughItsControl) {
  auto keeper = std::make_shared<ViewKeeper>();
  const JavaRef ad = Java().NewObject(
      Sdk("TessalyBanner"), {Activity(), std::string("b"), Proxy("OnTyBannerAdListener", keeper)});
  Java().Call(ad, "loadAd", {});
  Run(2);
  ASSERT_NE(keeper->view, nullptr);
  // The banner is loaded but not yet in the content view, so its later place does not take the
  // pointer.
  EXPECT_FALSE(PointerOverUi({400, 580}));
  const int contentId = std::get<int32_t>(Java().GetStatic("android.R$id", "content"));
  // Android allows a view hierarchy to be changed only on its UI thread.
  OnUiThread([&] {
    const JavaRef content = std::get<JavaRef>(Java().Call(Activity(), "findViewById", {contentId}));
    // The arguments are width, height and gravity, in that order.
    const JavaRef params = Java().NewObject("android.widget.FrameLayout$LayoutParams",
                                            {int32_t{-2}, int32_t{-2}, int32_t{49}});
    Java().Call(content, "addView", {keeper->view, params});
  });
  Run(0.2);
  auto* overlay = world.FindObjectOfType<sim::AdOverlay>();
  ASSERT_NE(overlay, nullptr);
  EXPECT_EQ(overlay->ViewsUp(), 1);
  // 320 x 50 at the top centre of 800 x 600 (origin bottom-left).
  EXPECT_TRUE(PointerOverUi({400, 580}));
  // The banner covers x from 240 to 560 and y from 550 to 600. This point is just inside its lower
  // left corner; the next two miss it on the left and below.
  EXPECT_TRUE(PointerOverUi({245, 555}));
  EXPECT_FALSE(PointerOverUi({230, 580}));
  EXPECT_FALSE(PointerOverUi({400, 540}));

  // 11 px in from the banner's right and top edges, at 560 and 600.
  const glm::vec2 close{549, 589};
  // Press and release go in separate frames, so the UI sees both as one click.
  world.Input().FeedPointerDown(close);
  world.Step(dt);
  world.Input().FeedPointerUp(close);
  world.Step(dt);
  Run(0.2);
  EXPECT_THAT(keeper->Methods(), ::testing::ElementsAre("onBannerLoaded", "onBannerClosed"));

  const nlohmann::json state = world.Inspector().Statics();
  EXPECT_FALSE(state.contains("AndroidSim")) << "only once the app adds it";
  simulation->AddToInspector(world);
  const nlohmann::json sim = world.Inspector().Statics()["AndroidSim"];
  EXPECT_EQ(sim["mode"], "fill");
  // The report still lists one view after the close: the listener was told, but the test never
  // removes the view from the content.
  EXPECT_EQ(sim["views"].size(), 1u);
  EXPECT_GT(sim["callCount"].get<int>(), 5);
}

TEST_F(AdOverlayTest, FullScreenVideoTakesThePointerEverywhereUntilClosed) {
  auto video = std::make_shared<Recorder>();
  const JavaRef ad =
      Java().NewObject(Sdk("TessalyRewardVideo"),
                       {Activity(), std::string("v"), Proxy("OnTyRewardVideoAdListener", video)});
  // No loadAd call is needed here, unlike for the banner; the listener gets onVideoAdLoaded after
  // the ad is created.
  Run(2);
  Java().Call(ad, "show", {});
  Run(1);
  EXPECT_TRUE(PointerOverUi({10, 10}));
  EXPECT_TRUE(PointerOverUi({790, 300}));
  // Lets the video play to its end. It then reports completion but not closing, which waits for
  // the control.
  Run(5);
  ASSERT_THAT(video->Methods(),
              ::testing::ElementsAre("onVideoAdLoaded", "onVideoAdShow", "onVideoAdComplete"));
  // The close control, top-right: 32 x 32 at 8 px from the right, 4 from the top.
  const glm::vec2 close{800 - 8 - 16, 600 - 4 - 16};
  // The centre of the control works out at (776, 580).
  world.Input().FeedPointerDown(close);
  world.Step(dt);
  world.Input().FeedPointerUp(close);
  world.Step(dt);
  Run(0.3);
  EXPECT_THAT(video->Methods(), ::testing::ElementsAre("onVideoAdLoaded", "onVideoAdShow",
                                                       "onVideoAdComplete", "onVideoAdClosed"));
  // The same point was covered while the video was up, so the pointer is free again.
  EXPECT_FALSE(PointerOverUi({10, 10}));
}

}  // namespace
}  // namespace sim_test
