// The rewarded-video gate: the game pauses while a video runs, its completion grants the
// request's reward, and no outcome at all (none ready, closed early) still lets the game run.
#include <string>
#include <thread>
#include <vector>

#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"
#include "game/screens/ui_root.h"
#include "game/state/content.h"
#include "game/state/game.h"
#include "game/state/game_type.h"
#include "tests/unit/game/ads/ads_fixture.h"

namespace {

using Windows = std::vector<std::string>;

class AdManagerVideo : public AdsTest {
 protected:
  void SetUp() override {
    StartScene("main");
    SdkInitialised();
    UIRoot::Instence_->ChosseEnsureGameId = 5;
    EventDispatcher::Add(EventName::GameSelect, &world->CreateObject("Listener"),
                         [this] { ++gameSelects; });
  }

  void Request(const std::string& videoType) {
    AdManager_Orvane::Instence_->ShowRewardVideo(videoType);
    java->RunUiThread();
  }
  void Video(const std::string& method, engine::JavaArgs args = {}) {
    Sdk("OnTyRewardVideoAdListener", method, std::move(args));
    java->RunUiThread();
    Step(3);
  }
  void ExpectGameMenuOfChosenGame() {
    EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
    EXPECT_EQ(Game::gameID, 5);
    ASSERT_TRUE(Content::currentGame);
    EXPECT_EQ(Content::currentGame->ID, 5);
  }

  int gameSelects = 0;
};

TEST_F(AdManagerVideo, CompletionResumesTimeAndOpenGameOpensTheChosenGamesMenu) {
  Request("OpenGame");
  EXPECT_EQ(world->TimeScale(), 0.0f);
  EXPECT_EQ(java->CallsOf("show").size(), 1u);
  Video("onVideoAdComplete");
  EXPECT_EQ(world->TimeScale(), 1.0f);
  ExpectGameMenuOfChosenGame();
  EXPECT_EQ(gameSelects, 1);
}

TEST_F(AdManagerVideo, AnyOtherVideoTypeOnlyResumesTime) {
  Request("Coins");
  Video("onVideoAdComplete");
  EXPECT_EQ(world->TimeScale(), 1.0f);
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(gameSelects, 0);
}

TEST_F(AdManagerVideo, FailureResumesTimeLogsTheTypeAndGrantsNothing) {
  Request("OpenGame");
  Video("onVideoAdFailed", {std::string("timeout")});
  EXPECT_EQ(world->TimeScale(), 1.0f);
  EXPECT_TRUE(log.Contains("=====视频失败====OpenGame"));
  EXPECT_TRUE(log.Contains("onVideoAdFailed：timeout"));
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(gameSelects, 0);
}

// Neither completion nor failure: the game must not stay paused, and a completion that still
// comes later grants as usual.
TEST_F(AdManagerVideo, NoneReadyOrClosedEarlyResumesTimeAndALateCompletionStillGrants) {
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "closed before the end" : "none ready");
    UIRoot::CloseAll();
    UIRoot::Load(WindowName::Win_MainMenu, nullptr);
    Step(3);
    gameSelects = 0;
    log.Clear();
    java->videoReady = ready;
    java->ClearCalls();
    Request("OpenGame");
    EXPECT_EQ(java->CallsOf("show").size(), ready ? 1u : 0u);
    EXPECT_EQ(log.Contains("请先初始化广告"), !ready);
    if (ready) {
      Video("onVideoAdClosed");
    } else {
      Step(3);
    }
    EXPECT_EQ(world->TimeScale(), 1.0f);
    EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
    EXPECT_EQ(gameSelects, 0);

    Video("onVideoAdComplete");
    ExpectGameMenuOfChosenGame();
    EXPECT_EQ(gameSelects, 1);
  }
}

// Each request replaces the listeners of the one before: one outcome acts once, with the
// latest request's type.
TEST_F(AdManagerVideo, TwoRequestsBeforeAnOutcomeActOnceWithTheSecondType) {
  struct Case {
    const char* first;
    const char* second;
    int grants;
  };
  for (const Case& c : {Case{"Coins", "OpenGame", 1}, Case{"OpenGame", "Coins", 0}}) {
    SCOPED_TRACE(c.second);
    gameSelects = 0;
    Request(c.first);
    Request(c.second);
    Video("onVideoAdComplete");
    EXPECT_EQ(gameSelects, c.grants);
    EXPECT_EQ(world->TimeScale(), 1.0f);
  }
}

TEST_F(AdManagerVideo, ARequestBeforeTheObjectExistsOnlyMakesItAndKeepsTimeRunning) {
  AdManager_Orvane& ads = *AdManager_Orvane::Instence_;
  ads.rewardVideo.reset();
  Request("OpenGame");
  EXPECT_NE(ads.rewardVideo, nullptr);
  EXPECT_EQ(world->TimeScale(), 1.0f);
  EXPECT_TRUE(log.Contains("请先初始化"));
  EXPECT_EQ(java->CallsOf("isReady").size(), 0u);
}

// The SDK calls from a thread of its own: nothing reaches the game before the next frame, and
// then on the main thread.
TEST_F(AdManagerVideo, CallbacksFromAnotherThreadTakeEffectInTheNextFrame) {
  Request("OpenGame");
  std::thread sdk([this] {
    java->Proxy("OnTyRewardVideoAdListener")->Invoke("onVideoAdComplete", {});
    java->Proxy("OnTyInitListener")->Invoke("onSucceed", {});
  });
  sdk.join();
  AdManager_Orvane& ads = *AdManager_Orvane::Instence_;
  const TessalyRewardVideo* before = ads.rewardVideo.get();
  EXPECT_EQ(world->TimeScale(), 0.0f);
  EXPECT_EQ(gameSelects, 0);
  EXPECT_EQ(ads.rewardVideo.get(), before);

  Step();
  EXPECT_EQ(world->TimeScale(), 1.0f);
  EXPECT_EQ(gameSelects, 1);
  EXPECT_NE(ads.rewardVideo.get(), before) << "the init success made a new object";
}

}  // namespace
