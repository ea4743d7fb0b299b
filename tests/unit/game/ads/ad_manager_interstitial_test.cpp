// Interstitial pacing: every InterShowCount-th counted request shows one; a request while no
// interstitial object exists only makes it.
#include <string>
#include <vector>

#include "game/ads/ad_manager_orvane.h"
#include "tests/unit/game/ads/ads_fixture.h"

namespace {

// Drives the ad manager's interstitial request through its make-only and counted branches. The
// outcome is read from two sides: the "show" calls the Java bridge recorded and the manager's own
// IsShowInter counter. The bridge queues UI-thread work, so RunUiThread follows each request
// before its calls are inspected.
class AdManagerInterstitial : public AdsTest {};

TEST_F(AdManagerInterstitial, ARequestBeforeTheObjectExistsMakesItAndIsNotCounted) {
  AdManager_Orvane& ads = AddAdManager();
  ads.ShowInterstitial();
  java->RunUiThread();
  EXPECT_NE(ads.interstitial, nullptr);
  EXPECT_EQ(ads.IsShowInter, 0);
  // CallsOf matches the member name on any class, so an ad's show would be listed here beside the
  // toast's.
  EXPECT_EQ(java->CallsOf("show"),
            (std::vector<test::JavaCall>{{"call", "android.widget.Toast", "show", {}}}));
  EXPECT_TRUE(log.Contains("请先初始化"));
}

TEST_F(AdManagerInterstitial, ShowsOnEveryNthCountedRequest) {
  struct Case {
    int interShowCount;
    std::vector<int> shownAt;  // counted requests 1..6
  };
  for (const Case& c :
       {Case{3, {3, 6}}, Case{1, {1, 2, 3, 4, 5, 6}}, Case{0, {1, 2, 3, 4, 5, 6}}, Case{4, {4}}}) {
    SCOPED_TRACE(c.interShowCount);
    MakeGameWorld();
    java = std::make_shared<test::RecordingJavaBridge>();
    world->SetJava(java);
    AdManager_Orvane& ads = AddAdManager();
    ads.InterShowCount = c.interShowCount;
    SdkInitialised();
    std::vector<int> shownAt;
    for (int request = 1; request <= 6; ++request) {
      java->ClearCalls();
      ads.ShowInterstitial();
      java->RunUiThread();
      if (!java->CallsOf("show").empty()) {
        shownAt.push_back(request);
      }
    }
    EXPECT_EQ(shownAt, c.shownAt);
    // The counter restarts at a show and so holds the requests since the last one: with 4, the
    // show at request 4 leaves 6 - 4 = 2; with 3, the show at request 6 leaves 0.
    EXPECT_EQ(ads.IsShowInter, 6 - (c.shownAt.empty() ? 0 : c.shownAt.back()));
  }
}

}  // namespace
