// The banner cycle: a load once more than 120 s of game time have passed, the timer idle while
// the banner is up, and the cycle back 30 s of game time after the banner is closed or fails.
#include <string>

#include "game/ads/ad_manager_orvane.h"
#include "tests/unit/game/ads/ads_fixture.h"

namespace {

class AdManagerBanner : public AdsTest {
 protected:
  std::size_t BannersMade() {
    java->RunUiThread();
    return java->CallsOf("loadAd").size();
  }
};

TEST_F(AdManagerBanner, LoadsOnlyOnceTheTimerIsAboveTwoMinutesThenIdles) {
  AdManager_Orvane& ads = AddAdManager();
  StepGameSeconds(120.0f);
  EXPECT_EQ(ads.BannerTimer, 120.0f);
  EXPECT_EQ(BannersMade(), 0u) << "exactly 120 s loads nothing";
  EXPECT_TRUE(ads.IsShowBanner);

  world->Step(0.5f);
  EXPECT_EQ(BannersMade(), 1u);
  EXPECT_TRUE(log.Contains("=====加载Banner======"));
  EXPECT_FALSE(ads.IsShowBanner);
  EXPECT_EQ(ads.BannerTimer, 0.0f);

  StepGameSeconds(300.0f);
  EXPECT_EQ(ads.BannerTimer, 0.0f) << "the timer stands still while the banner is up";
  EXPECT_EQ(BannersMade(), 1u);
}

TEST_F(AdManagerBanner, TimerStandsStillAtTimeScaleZeroAndGrowsWithoutLoadsWhenAdsAreOff) {
  AdManager_Orvane& ads = AddAdManager();
  StepGameSeconds(10.0f);
  world->SetTimeScale(0.0f);
  StepGameSeconds(200.0f);
  EXPECT_EQ(ads.BannerTimer, 10.0f);

  world->SetTimeScale(1.0f);
  ads.BeBugAd = true;
  StepGameSeconds(200.0f);
  EXPECT_EQ(ads.BannerTimer, 210.0f);
  EXPECT_EQ(BannersMade(), 0u);
}

// After the player closes the banner, or the banner fails to load, the flag is back 30 s of
// game time later and the timer counts again from 0. A close without a shown banner, or a
// failure of a banner that is showing, leaves the cycle to that banner's own close.
TEST_F(AdManagerBanner, CloseOrFailedLoadBringsTheCycleBackAfterThirtySeconds) {
  struct Case {
    const char* name;
    bool loaded;
    const char* outcome;
    bool restarts;
  };
  const Case cases[] = {{"closed by the player", true, "onBannerClosed", true},
                        {"failed to load", false, "onBannerFailed", true},
                        {"closed before it loaded", false, "onBannerClosed", false},
                        {"failed while showing", true, "onBannerFailed", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGameWorld();
    java = std::make_shared<test::RecordingJavaBridge>();
    world->SetJava(java);
    AdManager_Orvane& ads = AddAdManager();
    StepGameSeconds(120.5f);
    ASSERT_EQ(BannersMade(), 1u);
    const engine::JavaRef view = test::RecordingJavaBridge::MakeObject("android.view.View");
    if (c.loaded) {
      Sdk("OnTyBannerAdListener", "onBannerLoaded", {view});
      java->RunUiThread();
    }
    log.Clear();
    if (std::string(c.outcome) == "onBannerFailed") {
      Sdk("OnTyBannerAdListener", c.outcome, {std::string("no fill")});
    } else {
      Sdk("OnTyBannerAdListener", c.outcome);
    }
    java->RunUiThread();
    Step();  // the listener's effect reaches the game in this frame

    StepGameSeconds(20.0f);
    world->SetTimeScale(0.0f);
    StepGameSeconds(60.0f);  // the wait stands still
    world->SetTimeScale(1.0f);
    StepGameSeconds(9.5f);
    EXPECT_FALSE(ads.IsShowBanner);
    StepGameSeconds(1.0f);
    EXPECT_EQ(ads.IsShowBanner, c.restarts);
    EXPECT_EQ(ads.BannerTimer, c.restarts ? 0.5f : 0.0f);
    EXPECT_EQ(java->CallsOf("removeView").size(),
              std::string(c.outcome) == "onBannerClosed" && c.loaded ? 1u : 0u);
    EXPECT_EQ(log.Contains("close Banner"), std::string(c.outcome) == "onBannerClosed");
  }
}

TEST_F(AdManagerBanner, EveryRequestMakesANewBannerAndOnlyTheLatestIsKept) {
  AdManager_Orvane& ads = AddAdManager();
  ads.LoadBanner();
  ads.IsShowBanner = true;
  ads.LoadBanner();
  EXPECT_EQ(BannersMade(), 2u);
  EXPECT_EQ(java->ProxyCount("OnTyBannerAdListener"), 2u);
  ads.LoadBanner();  // the flag is down: no request
  EXPECT_EQ(BannersMade(), 2u);
}

}  // namespace
