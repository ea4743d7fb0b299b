// The screens' navigation through the real executable: every step is a tap from --input at
// the centre of the button's screenRect in the inspector dump. Screenshots of the menus at
// each size are left in the output folder for a look.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/e2e/navigation/tap_session.h"

namespace {

using Windows = std::vector<std::string>;

// Frames until the start-up notice (2 s) has gone and the main menu has faded in.
constexpr int kStartFrames = 140;

// One screen size the menu walk runs at; the suite at the end of the file lists them.
struct ScreenSize {
  int width, height;
};
// GoogleTest finds this by argument-dependent lookup, so a failure names the case as 1280x720 and
// not as raw bytes.
void PrintTo(const ScreenSize& s, std::ostream* os) {
  *os << s.width << "x" << s.height;
}

// Each size gets its own fixture and so its own session. The two helpers read the last dump's
// statics with fallbacks ("" and -1) that match no expected value, so a missing static fails the
// comparison.
class NavigationE2E : public ::testing::TestWithParam<ScreenSize> {
 protected:
  // The size is part of the session's name, which keeps the sizes apart. GetParam() is already set
  // when GoogleTest constructs the fixture.
  NavigationE2E()
      : session(std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height),
                GetParam().width, GetParam().height) {}

  std::string Current() const { return session.Statics().value("UIRoot.ChooseEnsureGameName", ""); }
  int Static(const std::string& name) const { return session.Statics().value(name, -1); }

  TapSession session;
};

// Needs a variable or member called `session` in scope. ASSERT_TRUE returns from the enclosing
// function on failure, so a missed tap ends the test before later steps run against the wrong
// window.
#define TAP(...) ASSERT_TRUE(session.Tap(__VA_ARGS__)) << session.LastError()

// One long walk: each step starts from the window and settings the step before left, so the order
// of the taps matters.
TEST_P(NavigationE2E, MenusGameMenuAndBoardByTaps) {
  ASSERT_TRUE(session.Look(kStartFrames).contains("objects")) << session.LastOutput();
  EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(Current(), "Win_MainMenu");
  EXPECT_EQ(Static("Game.piecesX"), 2);
  EXPECT_EQ(Static("Game.piecesY"), 2);
  EXPECT_EQ(Static("Game.gameID"), 0);
  EXPECT_TRUE(session.Screenshot(session.Dir() / "main_menu.png")) << session.LastError();

  TAP("OnCklickChoosePattern", 3);
  EXPECT_EQ(session.Windows(), Windows{"Win_Classify"});
  EXPECT_EQ(Current(), "Win_Classify");
  EXPECT_EQ(Static("UIRoot.Instence_.ClassifyId"), 3);

  TAP("BackMainMenu");
  EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(Current(), "Win_MainMenu");

  // Pick 3 after pattern 2 is game 6, and pick 1 further down is game 4: the ids run on from one
  // pattern to the next.
  TAP("OnCklickChoosePattern", 2);
  TAP("SelectGame", 3);
  EXPECT_EQ(session.Windows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(Current(), "Win_GameMenu");
  EXPECT_EQ(Static("Game.gameID"), 6);
  EXPECT_EQ(Static("Content.currentGame"), 6);

  // The width starts at 2, its lower limit here, so stepping down leaves it there. One step up
  // then gives 3, and two steps of the height give 4.
  TAP("PrevSizeX");
  EXPECT_EQ(Static("Game.piecesX"), 2);
  TAP("NextSizeX");
  TAP("NextSizeY");
  TAP("NextSizeY");
  EXPECT_EQ(Static("Game.piecesX"), 3);
  EXPECT_EQ(Static("Game.piecesY"), 4);
  EXPECT_EQ(session.Windows(), Windows{"Win_GameMenu"});
  EXPECT_TRUE(session.Screenshot(session.Dir() / "game_menu.png")) << session.LastError();

  // The same operation name leads one window back from here, to Win_Classify, while on
  // Win_Classify it led to the main menu.
  TAP("BackMainMenu");
  EXPECT_EQ(session.Windows(), Windows{"Win_Classify"});
  EXPECT_EQ(Current(), "Win_Classify");

  // Pattern 2 is not tapped again; the window still holds that choice, hence game 4.
  TAP("SelectGame", 1);
  EXPECT_EQ(Static("Game.gameID"), 4);
  TAP("SelectImage");
  EXPECT_EQ(session.Windows(), Windows{"Win_Board"});
  EXPECT_EQ(Current(), "Win_Board");
  EXPECT_EQ(session.Statics().value("Game.image", ""), "Pictures/patterns/01");

  // Leaving the board must keep the 3 x 4 size chosen before it was opened.
  TAP("BackGameMenu");
  EXPECT_EQ(session.Windows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(Current(), "Win_GameMenu");
  EXPECT_EQ(Static("Game.piecesX"), 3);
  EXPECT_EQ(Static("Game.piecesY"), 4);
}

// The rows that need a finished picture: a 2 x 2 jigsaw solved by dragging its pieces.
TEST(NavigationE2EGameOver, ReplayNextPictureAndBothWaysBack) {
  // The piece counts are left at their starting 2 x 2, which keeps the number of drags small.
  TapSession session("game_over", 1280, 720);
  auto current = [&] { return session.Statics().value("UIRoot.ChooseEnsureGameName", ""); };
  ASSERT_TRUE(session.Look(kStartFrames).contains("objects")) << session.LastOutput();
  TAP("OnCklickChoosePattern", 1);
  TAP("SelectGame", 1);
  TAP("SelectImage");
  ASSERT_TRUE(session.SolveBoard()) << session.LastError();
  session.Look(60);  // the board waits 0.5 s before it reports the finished picture
  // The game-over window opens over the board, so both are listed, while the current name is the
  // upper one's.
  EXPECT_EQ(session.Windows(), (Windows{"Win_Board", "Win_GameOver"}));
  EXPECT_EQ(current(), "Win_GameOver");

  // Replay closes the game-over window and keeps picture 01; NextPic below moves on to 02.
  TAP("Replay");
  EXPECT_EQ(session.Windows(), Windows{"Win_Board"});
  EXPECT_EQ(current(), "Win_Board");
  EXPECT_EQ(session.Statics().value("Game.image", ""), "Pictures/landscapes/01");
  ASSERT_TRUE(session.SolveBoard()) << session.LastError();
  session.Look(60);

  TAP("NextPic");
  EXPECT_EQ(session.Windows(), Windows{"Win_Board"});
  EXPECT_EQ(current(), "Win_Board");
  EXPECT_EQ(session.Statics().value("Game.image", ""), "Pictures/landscapes/02");
  ASSERT_TRUE(session.SolveBoard()) << session.LastError();
  session.Look(60);

  TAP("BackGameMenu");
  EXPECT_EQ(session.Windows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(current(), "Win_GameMenu");

  // A way back closes the finished board, so the second way needs another board solved first.
  TAP("SelectImage");
  ASSERT_TRUE(session.SolveBoard()) << session.LastError();
  session.Look(60);
  TAP("BackMainMenu");
  EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(current(), "Win_MainMenu");
}

// On a portrait screen the turn-your-device notice lies over the menu and takes the taps.
TEST(NavigationE2EPortrait, TheNoticeCoversTheMenuAndTakesTheTaps) {
  TapSession session("portrait", 720, 1280);
  ASSERT_TRUE(session.Look(kStartFrames).contains("objects")) << session.LastOutput();
  // Stays false when the panel is not in the dump at all, so a missing notice fails like a hidden
  // one.
  bool noticeShown = false;
  for (const nlohmann::json& object : session.Dump()["objects"]) {
    if (object.value("path", "") == "Canvas/Turn Device/Panel") {
      noticeShown = object.value("activeInHierarchy", false);
    }
  }
  EXPECT_TRUE(noticeShown);
  // The tap itself has to succeed; that the main menu is still the only window shows that the
  // button did not get it.
  TAP("OnCklickChoosePattern", 1);
  EXPECT_EQ(session.Windows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(session.Statics().value("UIRoot.ChooseEnsureGameName", ""), "Win_MainMenu");
  EXPECT_TRUE(session.Screenshot(session.Dir() / "turn_device.png")) << session.LastError();
}

// All three sizes are landscape, at 16:9, 5:3 and 20:9.
INSTANTIATE_TEST_SUITE_P(Screens, NavigationE2E,
                         ::testing::Values(ScreenSize{1280, 720}, ScreenSize{800, 480},
                                           ScreenSize{2400, 1080}),
                         [](const auto& info) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, hence the plain "x".
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height);
                         });

}  // namespace
