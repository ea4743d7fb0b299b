// Off Android (no Java bridge) nothing reaches Java, and the game plays on: requests that
// cannot be shown leave the game time running, the keys are the platform's own.
#include <string>
#include <vector>

#include "engine/core/message.h"
#include "game/ads/ad_manager_andriod.h"
#include "game/ads/ad_manager_orvane.h"
#include "game/ads/ads_reward.h"
#include "game/screens/ui_root.h"
#include "tests/support/game_world_test.h"

namespace {

using Windows = std::vector<std::string>;

// Runs the main and the host scene in a world without a Java bridge and calls the ad entry points
// directly. Start loads the scene and steps past the start-up notice, the tests then read the log,
// the time scale and the open windows, and TearDown fails a test that logged an error.
class NotOnAndroid : public test::GameWorldTest {
 protected:
  void Start(const std::string& scene) {
    ASSERT_EQ(world->Java(), nullptr);
    ASSERT_TRUE(world->LoadScene("scenes/" + scene));
    Step();
    StepSeconds(2.1f);
  }
  void TearDown() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }
};

TEST_F(NotOnAndroid, TheAdManagerAsksForNothingThatWouldFreezeTheGame) {
  Start("main");
  AdManager_Orvane& ads = *AdManager_Orvane::Instence_;
  EXPECT_TRUE(log.Contains("======InitSDK========="));
  for (int i = 0; i < 3; ++i) {
    ads.ShowRewardVideo("OpenGame");
    ads.ShowInterstitial();
    Step();
    EXPECT_EQ(world->TimeScale(), 1.0f);
  }
  EXPECT_TRUE(log.Contains("请先初始化广告"));
  // The first of the three requests only makes the object, the other two are counted: 3 - 1 = 2.
  EXPECT_EQ(ads.IsShowInter, 2);
  StepSeconds(121.0f);
  EXPECT_TRUE(log.Contains("=====加载Banner======"));
  // Nothing is asserted on the spot: the call has to return, and TearDown checks that it logged no
  // error.
  ads.LoadSplash();

  UIRoot::Load(WindowName::Win_Classify, nullptr);
  Step(3);
  // Back and home in one frame is the pair that makes the ad manager quit on Android; here it
  // neither quits nor steps back from Win_Classify.
  world->Input().FeedKeyDown(engine::Key::Back);
  world->Input().FeedKeyDown(engine::Key::Home);
  Step(3);
  EXPECT_FALSE(world->QuitRequested());
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_Classify);
}

TEST_F(NotOnAndroid, TheReceiverHandlesNoKeysButStillTakesItsCallback) {
  Start("host");
  EXPECT_EQ(AdManagerAndriod::ajo, nullptr);
  EXPECT_FALSE(log.Contains("=========android int call start========"));
  UIRoot::Instence_->ChosseEnsureGameId = 2;
  world->Input().FeedKeyDown(engine::Key::Back);
  world->Input().FeedKeyDown(engine::Key::Home);
  Step(3);
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});

  AdManagerAndriod::onExit();
  AdManagerAndriod::onShowVedioAds("OpenGame");
  EXPECT_EQ(world->TimeScale(), 0.0f) << "the pause happens on every platform";
  // Takes the place of the host's callback: one status ends the pause made above and also grants
  // the menu.
  engine::SendMessage(*world->Find("AdsReward"), "RewardedVideo", std::string("true;OpenGame"));
  Step(3);
  EXPECT_EQ(world->TimeScale(), 1.0f);
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
}

}  // namespace
