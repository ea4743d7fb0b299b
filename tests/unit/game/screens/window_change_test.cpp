// Changing windows in the real main scene: the menus' backdrop stays while one menu gives way
// to the next, a quick second tap cannot act on the window that is still fading in, and no
// button keeps a tint it got from a pointer that did not move onto it.
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/layout_rect.h"
#include "game/screens/window_backdrop.h"
#include "tests/unit/game/screens/main_scene_fixture.h"

namespace {

using Windows = std::vector<std::string>;

class WindowChangeTest : public MainSceneFixture {
 protected:
  engine::FadeGroup& Backdrop() {
    return *world->Find("Canvas/Backdrop")->GetComponent<engine::FadeGroup>();
  }
  glm::vec2 CentreOf(const std::string& window, std::string_view operation, int argument) {
    engine::SceneObject* win = Window(window);
    EXPECT_NE(win, nullptr) << window;
    engine::Button* button = win != nullptr ? FindButton(*win, operation, argument) : nullptr;
    EXPECT_NE(button, nullptr) << operation;
    return button != nullptr
               ? button->Owner().GetComponent<engine::LayoutRect>()->ScreenRect().Center()
               : glm::vec2(0.0f);
  }
  // Down, a frame, up, a frame: one quick tap.
  void QuickTap(glm::vec2 point) {
    world->Input().FeedPointerDown(point);
    Step();
    world->Input().FeedPointerUp(point);
    Step();
  }
};

TEST_F(WindowChangeTest, ADoubleTapActsOnceAndTheNextWindowTakesTapsOnceShown) {
  const glm::vec2 category = CentreOf("Win_MainMenu", "OnCklickChoosePattern", 1);
  QuickTap(category);
  Step(2);
  ASSERT_EQ(OpenWindows(), Windows{"Win_Classify"});
  // The second tap of a double tap, 60 ms after the first, on whatever lies there now.
  const glm::vec2 game = CentreOf("Win_Classify", "SelectGame", 1);
  QuickTap(game);
  StepSeconds(0.5f);
  EXPECT_EQ(OpenWindows(), Windows{"Win_Classify"});
  EXPECT_EQ(Game::gameID, 0);
  // Once shown, the same tap acts.
  QuickTap(game);
  StepSeconds(0.5f);
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(Game::gameID, 1);
}

TEST_F(WindowChangeTest, TheBackdropStaysThroughAMenuChangeAndFadesOutForTheBoard) {
  EXPECT_EQ(Backdrop().Alpha(), 1.0f);
  world->Input().FeedPointerDown(CentreOf("Win_MainMenu", "OnCklickChoosePattern", 2));
  Step();
  world->Input().FeedPointerUp(world->Input().PointerPosition());
  // Every frame of the change: the old menu gone, the new one fading in over a full backdrop.
  for (int frame = 0; frame < 30; ++frame) {
    Step();
    EXPECT_EQ(Backdrop().Alpha(), 1.0f) << frame;
    EXPECT_TRUE(Backdrop().CatchPointer()) << frame;
  }
  Press("Win_Classify", "SelectGame", 1);
  engine::Button* picture = FindButton(*Window("Win_GameMenu"), "SelectImage", std::nullopt);
  ASSERT_NE(picture, nullptr);
  const glm::vec2 point =
      picture->Owner().GetComponent<engine::LayoutRect>()->ScreenRect().Center();
  world->Input().FeedPointerDown(point);
  Step();
  world->Input().FeedPointerUp(point);
  Step();  // the board starts, the menu closes
  // It fades from the frame the menu is removed in, the next one: done within its fade time.
  StepSeconds(Backdrop().Owner().GetComponent<WindowBackdrop>()->fadeSeconds);
  ASSERT_EQ(OpenWindows(), Windows{"Win_Board"});
  EXPECT_EQ(Backdrop().Alpha(), 0.0f);
  EXPECT_FALSE(Backdrop().CatchPointer());  // the board takes the presses again
}

TEST_F(WindowChangeTest, AButtonThatAppearsUnderARestingPointerIsNotLitUp) {
  const glm::vec2 category = CentreOf("Win_MainMenu", "OnCklickChoosePattern", 1);
  QuickTap(category);
  StepSeconds(0.5f);
  for (engine::Button* button :
       Window("Win_Classify")->GetComponentsInChildren<engine::Button>(false)) {
    EXPECT_FALSE(button->Hovered()) << button->Owner().Path();
    EXPECT_FALSE(button->Pressed()) << button->Owner().Path();
  }
}

}  // namespace
