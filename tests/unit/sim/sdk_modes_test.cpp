// The simulated SDK per --ads mode: which listener methods it calls, and from which thread.
#include <gmock/gmock.h>

#include "tests/unit/sim/sim_fixture.h"

namespace sim_test {
namespace {

using engine::JavaRef;
using sim::AdsMode;
using Methods = std::vector<std::string>;

// Runs the simulated SDK's init, banner and rewarded video in each mode of a table and compares
// the listener calls with the expected sequence. Recorders behind Java proxies store each call
// with its thread, and the tests read them after Run has moved the clock far enough. Ads are
// created only after init has had time to answer. Further tests cover the full-screen video and
// interstitial, refused constructor arguments and the registered types.
struct ModeCase {
  AdsMode mode;
  Methods init;
  Methods banner;
  Methods video;
};
void PrintTo(const ModeCase& c, std::ostream* os) {
  *os << AdsModeName(c.mode);
}

class SdkModesTest : public SimTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(SdkModesTest, AnswersTheRightListenersFromItsOwnThread) {
  const ModeCase& c = GetParam();
  Start(c.mode);
  auto init = std::make_shared<Recorder>();
  auto banner = std::make_shared<Recorder>();
  auto video = std::make_shared<Recorder>();
  const JavaRef activity = Activity();

  Java().CallStatic(Sdk("TessalySDK"), "init",
                    {activity, std::string("app-1"), Proxy("OnTyInitListener", init)});
  // The waits must outlast the slowest mode: the Slow row expects the same calls as Fill, and a
  // shorter run could cut its list short.
  Run(10);
  const JavaRef bannerAd =
      Java().NewObject(Sdk("TessalyBanner"),
                       {activity, std::string("banner-1"), Proxy("OnTyBannerAdListener", banner)});
  Java().Call(bannerAd, "loadAd", {});
  // Unlike the banner, the video gets no loadAd call; creating it is what starts the load, and the
  // table expects an answer.
  const JavaRef videoAd = Java().NewObject(
      Sdk("TessalyRewardVideo"),
      {activity, std::string("video-1"), Proxy("OnTyRewardVideoAdListener", video)});
  Run(15);
  // When no video was loaded nothing is shown, so the list ends with onVideoAdFailed, or stays
  // empty when offline.
  if (std::get<bool>(Java().Call(videoAd, "isReady", {}))) {
    Java().Call(videoAd, "show", {});
    Run(6);
    // The close control shows once the video has played to the end.
    for (const sim::ShownAdView& view : simulation->Screen().State().views) {
      // The banner can share the screen with the video, so the kind is checked before pressing
      // Close.
      if (view.visual.closable && view.visual.kind == sim::AdKind::RewardVideo) {
        simulation->Screen().Press(view.id, sim::AdControl::Close);
      }
    }
    // Leaves time for the close to be reported and for the next video to load.
    Run(15);
  }

  // Whole lists are compared, so a missing, repeated or reordered call fails.
  EXPECT_EQ(init->Methods(), c.init);
  EXPECT_EQ(banner->Methods(), c.banner);
  EXPECT_EQ(video->Methods(), c.video);
  for (const auto& recorder : {init, banner, video}) {
    // A silent listener has nothing to check here; the comparisons above cover that case.
    for (const Heard& heard : recorder->Heard_()) {
      EXPECT_NE(heard.thread, std::this_thread::get_id()) << heard.method << " on the main thread";
      EXPECT_NE(heard.thread, simulation->UiThread().Id()) << heard.method << " on the UI thread";
      EXPECT_EQ(heard.thread, simulation->SdkThread().Id()) << heard.method;
    }
  }
}

// The second onVideoAdLoaded comes after the close: the ad loads its next video without being
// asked.
const Methods kFilledVideo = {"onVideoAdLoaded", "onVideoAdShow", "onVideoAdComplete",
                              "onVideoAdClosed", "onVideoAdLoaded"};

// After a failed init the ads still answer, with failures; offline there is no callback, not even
// a failure. CloseEarly differs from a full view only by the missing onVideoAdComplete.
INSTANTIATE_TEST_SUITE_P(
    Modes, SdkModesTest,
    ::testing::Values(
        ModeCase{AdsMode::Fill, {"onSucceed"}, {"onBannerLoaded"}, kFilledVideo},
        ModeCase{AdsMode::Slow, {"onSucceed"}, {"onBannerLoaded"}, kFilledVideo},
        ModeCase{AdsMode::NoFill, {"onSucceed"}, {"onBannerFailed"}, {"onVideoAdFailed"}},
        ModeCase{AdsMode::FailInit, {"onFailed"}, {"onBannerFailed"}, {"onVideoAdFailed"}},
        ModeCase{AdsMode::CloseEarly,
                 {"onSucceed"},
                 {"onBannerLoaded"},
                 {"onVideoAdLoaded", "onVideoAdShow", "onVideoAdClosed", "onVideoAdLoaded"}},
        ModeCase{AdsMode::Offline, {}, {}, {}}),
    [](const auto& info) {
      // GoogleTest allows only letters, digits and underscores in these names, so hyphens go:
      // "a-b" would become "ab".
      std::string name = sim::AdsModeName(info.param.mode);
      std::erase(name, '-');
      return name;
    });

class SdkTest : public SimTest {};

TEST_F(SdkTest, FullScreenVideoSkippedReportsSkipAndInterstitialCloses) {
  Start(AdsMode::Fill);
  auto init = std::make_shared<Recorder>();
  Java().CallStatic(Sdk("TessalySDK"), "init",
                    {Activity(), std::string("app"), Proxy("OnTyInitListener", init)});
  Run(2);
  auto full = std::make_shared<Recorder>();
  auto inter = std::make_shared<Recorder>();
  const JavaRef fullAd = Java().NewObject(
      Sdk("TessalyFullScreenVideo"),
      {Activity(), std::string("f"), int32_t{1}, Proxy("OnTyFullScreenVideoAdListener", full)});
  const JavaRef interAd =
      Java().NewObject(Sdk("TessalyInterstitial"),
                       {Activity(), std::string("i"), Proxy("OnTyInterstitialAdListener", inter)});
  Run(3);
  Java().Call(fullAd, "show", {});
  // Both ads are up at once, so the loop below has to close two views.
  Java().Call(interAd, "show", {});
  Run(3.5);  // past the full-screen video's skip lock and the interstitial's close lock
  for (const sim::ShownAdView& view : simulation->Screen().State().views) {
    EXPECT_TRUE(view.visual.closable) << sim::AdKindName(view.visual.kind);
    simulation->Screen().Press(view.id, sim::AdControl::Close);
  }
  // The close calls arrive from the SDK's thread, so the clock must move before the lists are
  // read.
  Run(0.5);
  EXPECT_EQ(full->Methods(),
            (Methods{"onVideoAdLoaded", "onVideoAdShow", "onVideoAdComplete", "onVideoAdClosed"}));
  // A skipped video still reports onVideoAdComplete, third in the list; its argument `true` tells
  // the skip apart.
  EXPECT_EQ(full->Heard_()[2].args, "(true)");
  EXPECT_EQ(inter->Methods(), (Methods{"onInterstitialLoaded", "onInterstitialClosed"}));
  EXPECT_TRUE(simulation->Screen().State().views.empty());

  // A proxy for the wrong interface, or a bad orientation, is refused like Java would.
  EXPECT_THROW(Java().NewObject(Sdk("TessalyInterstitial"),
                                {Activity(), std::string("i"), Proxy("OnTyInitListener", init)}),
               engine::JavaException);
  // Differs from the accepted call above in the orientation, 7 instead of 1, so that value alone
  // causes the refusal.
  EXPECT_THROW(Java().NewObject(Sdk("TessalyFullScreenVideo"),
                                {Activity(), std::string("f"), int32_t{7},
                                 Proxy("OnTyFullScreenVideoAdListener", full)}),
               engine::JavaException);
}

TEST_F(SdkTest, EveryStandInNamesOnlyRegisteredTypes) {
  Start(AdsMode::Fill);
  // Needs no ad or init: starting the simulation is enough to fill the runtime that is asked here.
  EXPECT_THAT(simulation->Runtime().UnknownParameterTypes(), ::testing::IsEmpty());
}

}  // namespace
}  // namespace sim_test
