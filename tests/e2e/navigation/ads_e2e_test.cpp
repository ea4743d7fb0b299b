#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/navigation/tap_session.h"

namespace {

using Windows = std::vector<std::string>;

#define TAP(...) ASSERT_TRUE(session.Tap(__VA_ARGS__)) << session.LastError()

// Past the start-up notice, in seconds.
constexpr float kStart = 2.4f;
// At this seed the first game pick rolls the rewarded video (one pick in twenty).
constexpr int kVideoSeed = 9;
// The ads run on seconds-long clocks: these sessions step 20 frames a second to be quick.
constexpr int kHz = 20;

struct ModeCase {
  const char* mode;
  Windows after;  // the windows once the video's outcome is in
};

void PrintTo(const ModeCase& c, std::ostream* out) {
  *out << c.mode;
}

class AdsMode : public testing::TestWithParam<ModeCase> {};

// A game pick that asks for a rewarded video, in every behaviour of the SDK: the game ends
// responsive, with time running, and the chosen game's menu open only when the video was
// watched to its end.
TEST_P(AdsMode, RewardedVideoPickEndsWithTheGameResponsive) {
  const ModeCase& c = GetParam();
  TapSession session(std::string("ads_") + c.mode, 1280, 720, c.mode, kVideoSeed, "", kHz);
  ASSERT_TRUE(session.Look(session.Frames(kStart)).contains("objects")) << session.LastOutput();
  TAP("OnCklickChoosePattern", 1);
  TAP("SelectGame", 2);
  if (std::string(c.mode) == "fill") {
    EXPECT_EQ(session.Dump().value("timeScale", -1.0), 0.0) << "the game waits for the video";
    session.Look(session.Frames(1.0f));
    EXPECT_TRUE(session.Screenshot(session.Dir() / "rewarded_video.png")) << session.LastError();
  }
  // Past the longest video (loaded in 1.5 s, played 5 s; eight times as slow to load).
  const double time = session.Look(session.Frames(7.0f)).value("time", 0.0);
  EXPECT_EQ(session.Dump().value("timeScale", -1.0), 1.0);
  EXPECT_EQ(session.Windows(), c.after);
  EXPECT_GT(session.Look(session.Frames(0.5f)).value("time", 0.0), time) << "game time runs";
  if (c.after == Windows{"Win_GameMenu"}) {
    // The watched video waits for the player to close it.
    ASSERT_TRUE(session.TapObject("AdOverlay/Layers/rewardVideo/Close")) << session.LastError();
    TAP("SelectImage");
    EXPECT_EQ(session.Windows(), Windows{"Win_Board"});
  } else {
    TAP("BackMainMenu");
    EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sdk, AdsMode,
    testing::Values(ModeCase{"fill", {"Win_GameMenu"}}, ModeCase{"nofill", {"Win_Classify"}},
                    ModeCase{"fail-init", {"Win_Classify"}}, ModeCase{"slow", {"Win_Classify"}},
                    ModeCase{"close-early", {"Win_Classify"}},
                    ModeCase{"offline", {"Win_Classify"}}, ModeCase{"off", {"Win_Classify"}}),
    [](const testing::TestParamInfo<ModeCase>& info) {
      std::string name = info.param.mode;
      std::replace(name.begin(), name.end(), '-', '_');
      return name;
    });

// The host activity's route: the rewarded video is the host's, and its answer by message opens
// the chosen game's menu; its back key leaves through the host's "onExit".
TEST(HostRoute, RewardedVideoAnswerOpensTheGameAndBackLeaves) {
  TapSession session("host", 1280, 720, "fill", kVideoSeed, "host", kHz);
  ASSERT_TRUE(session.Look(session.Frames(kStart)).contains("objects")) << session.LastOutput();
  TAP("OnCklickChoosePattern", 1);
  TAP("SelectGame", 2);
  session.Look(session.Frames(7.0f));
  EXPECT_EQ(session.Dump().value("timeScale", -1.0), 1.0);
  EXPECT_EQ(session.Windows(), Windows{"Win_GameMenu"});
  session.Key("back");
  session.Key("back");
  EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  session.Key("back");
  EXPECT_TRUE(session.LastOutput().find("Quit requested") != std::string::npos)
      << session.LastOutput();
}

// The back key walks back through the windows and, on the main menu, leaves the game.
TEST(AdsBackKey, WalksBackAndQuitsOnTheMainMenu) {
  TapSession session("back_key", 1280, 720, "fill", 3, "", kHz);
  ASSERT_TRUE(session.Look(session.Frames(kStart)).contains("objects")) << session.LastOutput();
  TAP("OnCklickChoosePattern", 2);
  TAP("SelectGame", 1);
  ASSERT_EQ(session.Windows(), Windows{"Win_GameMenu"});
  session.Key("back");
  EXPECT_EQ(session.Windows(), Windows{"Win_Classify"});
  session.Key("back");
  EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  session.Key("back");
  EXPECT_TRUE(session.LastOutput().find("Quit requested") != std::string::npos)
      << session.LastOutput();
}

// The third finished picture brings an interstitial over the game-over window.
TEST(AdsInterstitial, TheThirdFinishedPictureShowsOne) {
  TapSession session("interstitial", 1280, 720, "fill", 3, "", kHz);
  ASSERT_TRUE(session.Look(session.Frames(kStart)).contains("objects")) << session.LastOutput();
  TAP("OnCklickChoosePattern", 1);
  TAP("SelectGame", 1);
  TAP("SelectImage");
  for (int picture = 1; picture <= 3; ++picture) {
    SCOPED_TRACE(picture);
    ASSERT_TRUE(session.SolveBoard()) << session.LastError();
    session.Look(session.Frames(1.0f));
    ASSERT_EQ(session.Windows(), (Windows{"Win_Board", "Win_GameOver"}));
    const int shown = session.Statics().value("AdManager_Orvane.IsShowInter", -1);
    EXPECT_EQ(shown, picture % 3) << "requests counted since the last one shown";
    if (picture < 3) {
      TAP("Replay");
    }
  }
  EXPECT_TRUE(session.Screenshot(session.Dir() / "interstitial.png")) << session.LastError();
}

}  // namespace
