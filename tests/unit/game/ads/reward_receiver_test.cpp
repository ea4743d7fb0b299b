// The host-activity route: the receiver takes the host activity once, parses the host's
// "RewardedVideo" status, and AdManagerAndriod calls the host by name.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/message.h"
#include "game/ads/ad_manager_andriod.h"
#include "game/ads/ads_reward.h"
#include "game/screens/ui_root.h"
#include "game/state/game.h"
#include "tests/unit/game/ads/ads_fixture.h"

namespace {

using Windows = std::vector<std::string>;
using test::JavaCall;

// Plays the host activity's part towards the reward receiver in the host scene. Statuses go in
// through SendMessage, by object and method name, and show up as time scale, open window and game
// id; calls in the other direction are read from the recording bridge. Game 8 is the chosen game
// throughout, so a grant is recognised by that id.
class RewardReceiver : public AdsTest {
 protected:
  void SetUp() override {
    StartScene("host");
    UIRoot::Instence_->ChosseEnsureGameId = 8;
  }
};

TEST_F(RewardReceiver, TakesTheHostActivityOnceAtStart) {
  EXPECT_EQ(java->CallsOf(engine::kCurrentActivityField),
            (std::vector<JavaCall>{{"field", engine::kPlayerClass, "currentActivity", {}}}));
  EXPECT_EQ(AdManagerAndriod::ajo, java->Activity());
  EXPECT_TRUE(adsReward::hasInitAds);
  EXPECT_TRUE(log.Contains("=========android int call start========"));
  EXPECT_TRUE(log.Contains("=========android int call end========"));

  adsReward* first = adsReward::instence.Get();
  ASSERT_NE(first, nullptr);
  // A second receiver must neither replace the first as the instance nor look the activity up
  // again. The step gives its start-up code the chance to run.
  world->CreateObject("Second").AddComponent<adsReward>();
  Step();
  EXPECT_EQ(adsReward::instence.Get(), first);
  EXPECT_EQ(java->CallsOf(engine::kCurrentActivityField).size(), 1u);
}

// Exact, case-sensitive fields: the result, then the kind; later fields are ignored.
TEST_F(RewardReceiver, RewardedVideoStatusGrantsOnlyTrueAndOpenGame) {
  struct Case {
    const char* status;
    bool grants;
  };
  // "true;OpenGame;42" splits into three fields, of which the first two decide. "true;" has an
  // empty kind and "true" has none at all, so the parser must cope with a missing second field as
  // well as with an empty status.
  const Case cases[] = {{"true;OpenGame", true},   {"true;OpenGame;42", true},
                        {"True;OpenGame", false},  {"true;opengame", false},
                        {"false;OpenGame", false}, {"true;", false},
                        {"true", false},           {";OpenGame", false},
                        {"true;Coins", false},     {"", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.status);
    UIRoot::CloseAll();
    UIRoot::Load(WindowName::Win_Classify, nullptr);
    Step(3);
    // 0 differs from the chosen game 8, so a refused status is seen to leave the id untouched.
    Game::gameID = 0;
    log.Clear();
    // Time is stopped before each status, because refused ones must resume it too.
    world->SetTimeScale(0.0f);
    engine::SendMessage(*world->Find("AdsReward"), "RewardedVideo", std::string(c.status));
    Step(3);
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_TRUE(log.Contains(std::string("=========callback status=======") + c.status));
    EXPECT_EQ(OpenWindows(), c.grants ? Windows{"Win_GameMenu"} : Windows{"Win_Classify"});
    EXPECT_EQ(Game::gameID, c.grants ? 8 : 0);
  }
}

TEST_F(RewardReceiver, HostMethodsByNameKindAndArguments) {
  const std::string host = test::RecordingJavaBridge::kActivityClass;
  struct Case {
    const char* name;
    std::function<void()> call;
    JavaCall expected;
    bool pauses;
  };
  // The banner pair is called on the activity object ("call"), the others are static methods. Java
  // names can differ from the C++ ones: showBanner reaches showBls and onShowVedioAds reaches
  // showVideo.
  const Case cases[] = {
      {"showBanner", AdManagerAndriod::showBanner, {"call", host, "showBls", {"'top'"}}, false},
      {"closeBanner", AdManagerAndriod::closeBanner, {"call", host, "closeBls", {}}, false},
      {"showIns", AdManagerAndriod::showIns, {"static", host, "showIns", {}}, false},
      {"onExit", AdManagerAndriod::onExit, {"static", host, "onExit", {}}, false},
      {"onShowVedioAds",
       [] { AdManagerAndriod::onShowVedioAds("OpenGame"); },
       {"static", host, "showVideo", {"'OpenGame'"}},
       true},
      {"onShowFullVideo",
       [] { AdManagerAndriod::onShowFullVideo("OpenGame"); },
       {"static", host, "onShowFullVideo", {"'OpenGame'"}},
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A pausing case leaves the scale at 0, which would make the next case fail if it does not
    // pause.
    world->SetTimeScale(1.0f);
    java->ClearCalls();
    c.call();
    // Comparing the whole list also proves that no second activity lookup is made.
    EXPECT_EQ(java->Calls(), std::vector<JavaCall>{c.expected});
    EXPECT_EQ(world->TimeScale(), c.pauses ? 0.0f : 1.0f);
  }
}

}  // namespace
