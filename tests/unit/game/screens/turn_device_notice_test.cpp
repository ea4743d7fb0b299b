// The main scene on a portrait screen: a notice asks to turn the device, over everything and
// catching every press, and goes as soon as the screen is landscape again.
#include "engine/ui/ui_query.h"
#include "tests/unit/game/screens/main_scene_fixture.h"

namespace {

class TurnDeviceNoticeTest : public MainSceneFixture {
 protected:
  void SetUp() override {
    world->Screen().SetSize(720, 1280);
    MainSceneFixture::SetUp();
  }

  bool NoticeShown() { return world->Find("Canvas/Turn Device/Panel")->ActiveInHierarchy(); }

  glm::vec2 CategoryButton(int category) {
    engine::Button* button = FindButton(*Window("Win_MainMenu"), "OnCklickChoosePattern", category);
    return button->Owner().GetComponent<engine::LayoutRect>()->ScreenRect().Center();
  }
};

TEST_F(TurnDeviceNoticeTest, CoversPortraitScreensAndCatchesEveryPress) {
  EXPECT_TRUE(NoticeShown());
  TapAt(CategoryButton(1));
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Win_MainMenu"});
  EXPECT_TRUE(engine::UiQuery::IsPointerOverUI(*world));
}

TEST_F(TurnDeviceNoticeTest, GoesWhenTheScreenTurnsAndComesBackWhenItTurnsAgain) {
  world->Screen().SetSize(1280, 720);
  Step();
  EXPECT_FALSE(NoticeShown());
  Step();  // the window root takes the new size
  TapAt(CategoryButton(2));
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Win_Classify"});

  world->Screen().SetSize(1080, 2400);
  Step();
  EXPECT_TRUE(NoticeShown());
}

}  // namespace
