// The Android back and home keys, by current window, for both routes: the ad manager (main
// scene) and the reward receiver with the host activity (host scene).
#include <string>
#include <vector>

#include "game/ads/ad_manager_orvane.h"
#include "game/screens/ui_root.h"
#include "game/state/game.h"
#include "tests/unit/game/ads/ads_fixture.h"

namespace {

using Windows = std::vector<std::string>;

struct Route {
  const char* scene;
  bool quitsOnMainMenu;  // else hands over to the host's "onExit"
};
void PrintTo(const Route& r, std::ostream* os) {
  *os << r.scene << " scene";
}

class BackKey : public AdsTest, public ::testing::WithParamInterface<Route> {
 protected:
  void SetUp() override { StartScene(GetParam().scene); }

  // Opens `window` as the navigation would, with game 4 as the game being played.
  void Open(WindowName window) {
    Game::gameID = 4;
    UIRoot::CloseAll();
    UIRoot::Load(window, nullptr);
    Step(3);
    UIRoot::ChooseEnsureGameName = window;
  }

  std::size_t HostExits() { return java->CallsOf("onExit").size(); }
};

TEST_P(BackKey, StepsBackByTheCurrentWindow) {
  struct Case {
    WindowName current;
    Windows after;
    WindowName currentAfter;
  };
  const Case cases[] = {
      {WindowName::Win_GameMenu, {"Win_Classify"}, WindowName::Win_Classify},
      {WindowName::Win_Board, {"Win_GameMenu"}, WindowName::Win_GameMenu},
      {WindowName::Win_GameOver, {"Win_GameMenu"}, WindowName::Win_GameMenu},
      {WindowName::Win_Classify, {"Win_MainMenu"}, WindowName::Win_MainMenu},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(WindowNameText(c.current));
    Open(c.current);
    PressKey(engine::Key::Back);
    EXPECT_EQ(OpenWindows(), c.after);
    EXPECT_EQ(UIRoot::ChooseEnsureGameName, c.currentAfter);
    if (c.currentAfter == WindowName::Win_GameMenu) {
      EXPECT_EQ(Game::gameID, 4);
    }
  }
  EXPECT_FALSE(world->QuitRequested());
  EXPECT_EQ(HostExits(), 0u);
}

TEST_P(BackKey, OnTheMainMenuLeavesTheGame) {
  Open(WindowName::Win_MainMenu);
  PressKey(engine::Key::Back);
  EXPECT_EQ(world->QuitRequested(), GetParam().quitsOnMainMenu);
  EXPECT_EQ(HostExits(), GetParam().quitsOnMainMenu ? 0u : 1u);
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
}

// The ad manager looks at the home key only together with the back key; the receiver hands
// every home press to the host.
TEST_P(BackKey, HomeKey) {
  Open(WindowName::Win_Classify);
  PressKey(engine::Key::Home);
  PressKey(engine::Key::Home);
  EXPECT_FALSE(world->QuitRequested());
  EXPECT_EQ(HostExits(), GetParam().quitsOnMainMenu ? 0u : 2u);

  world->Input().FeedKeyDown(engine::Key::Back);
  world->Input().FeedKeyDown(engine::Key::Home);
  Step();
  EXPECT_EQ(world->QuitRequested(), GetParam().quitsOnMainMenu);
}

INSTANTIATE_TEST_SUITE_P(Routes, BackKey,
                         ::testing::Values(Route{"main", true}, Route{"host", false}),
                         [](const auto& info) { return std::string(info.param.scene); });

// A banner that is up stops only the banner timer, not the keys.
TEST_F(AdsTest, TheAdManagerHandlesTheBackKeyWhileABannerIsUp) {
  StartScene("main");
  AdManager_Orvane& ads = *AdManager_Orvane::Instence_;
  ads.LoadBanner();
  ASSERT_FALSE(ads.IsShowBanner);
  UIRoot::CloseAll();
  UIRoot::Load(WindowName::Win_Classify, nullptr);
  Step(3);
  PressKey(engine::Key::Back);
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  PressKey(engine::Key::Back);
  EXPECT_TRUE(world->QuitRequested());
}

}  // namespace
