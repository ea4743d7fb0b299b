/*
 * Checks how UIRoot loads windows from templates, shows, hides and closes them, and scales its own
 * object to the screen. A loaded window becomes a child of the root; its window component, where
 * it has one, shows it on its first frame, and until then a close has no effect. That is why many
 * tests step the world between a load and a close. Hiding keeps the window as a child, while
 * closing removes it. The current window, the scale and the sizes are static members of UIRoot,
 * read here without an instance.
 */
#include "game/screens/ui_root.h"

#include <string>
#include <vector>

#include "engine/ui/layout_rect.h"
#include "tests/unit/game/screens/window_fixture.h"

namespace {

using UIRootTest = WindowFixture;

TEST_F(UIRootTest, LoadByWindowNameRecordsTheCurrentWindowAndNamesTheClone) {
  // The name inside the template differs from the window's, which proves that the clone is named
  // after the window asked for.
  AddTemplate("Store/Win_Board", WindowJson("SomethingElse", false));
  engine::SceneObject* window = UIRoot::Load(WindowName::Win_Board, nullptr);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->Name(), "Win_Board");
  EXPECT_EQ(window->Parent(), &WindowRoot());
  EXPECT_EQ(window->LocalScale(), glm::vec3(1.0f));
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_Board);
}

TEST_F(UIRootTest, MissingTemplateLogsAndGivesNoWindow) {
  EXPECT_EQ(UIRoot::Load(std::string("Win_Nowhere"), static_cast<engine::SceneObject*>(nullptr)),
            nullptr);
  EXPECT_TRUE(log.Contains("Root: Не найден объект для добавления: Win_Nowhere"));
  // The overload with arguments must fail in the same way, with a null result and no child left
  // behind.
  EXPECT_EQ(UIRoot::Load(std::string("Win_Nowhere"), engine::Args{1}), nullptr);
  EXPECT_TRUE(WindowRoot().Children().empty());
}

TEST_F(UIRootTest, LoadingTwiceGivesTwoChildrenAndCloseAllClosesBoth) {
  UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Win_Test", "Win_Test"}));
  // Lets both windows show themselves first; a CloseAll before that would leave them open.
  Step(2);
  UIRoot::CloseAll();
  Step(2);
  EXPECT_TRUE(WindowRoot().Children().empty());
}

TEST_F(UIRootTest, CloseBeforeTheFirstFrameDoesNothing) {
  engine::SceneObject* window =
      UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  // The window component has not shown the window yet, so there is nothing to hide and the close
  // is dropped rather than kept for later. The window then shows itself as usual.
  UIRoot::Close(window, 0.0f, nullptr);
  UIRoot::CloseAll();
  Step(3);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Win_Test"});
  EXPECT_TRUE(window->GetComponent<UIGroup>()->show);
}

TEST_F(UIRootTest, CloseAllDuringAPendingCloseClosesOnce) {
  engine::SceneObject* window =
      UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  Step(2);
  int closed = 0;
  UIRoot::Close(window, 0.5f, [&closed] { ++closed; });
  // Neither call may cut the pending 0.5 s close short or start another. The window is therefore
  // still there at 0.25 s and gone at 0.75 s, with the callback run once.
  UIRoot::CloseAll();
  UIRoot::CloseAll();
  StepSeconds(0.25f);
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Win_Test"});
  StepSeconds(0.5f);
  EXPECT_EQ(closed, 1);
  EXPECT_TRUE(WindowRoot().Children().empty());
}

TEST_F(UIRootTest, LoadWithArgumentsShowsAtOnceAndKeepsTheCurrentWindow) {
  engine::SceneObject* window = UIRoot::Load(std::string("Win_Test"), 0.0f, engine::Args{42});
  ASSERT_NE(window, nullptr);
  // No frame has passed, so this overload itself has set the flag, not the window component.
  EXPECT_TRUE(window->GetComponent<UIGroup>()->show);
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_MainMenu);
}

TEST_F(UIRootTest, CloseByNameListsAndExceptions) {
  AddTemplate("Store/Win_Other", WindowJson("Win_Other", false));
  UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  UIRoot::Load(std::string("Win_Other"), static_cast<engine::SceneObject*>(nullptr));
  UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  Step(2);
  // The list matches by name, so both copies of Win_Test go and only Win_Other stays.
  UIRoot::CloseAllExceptFor(std::vector<std::string>{"Win_Other"});
  Step();
  EXPECT_EQ(OpenWindows(), std::vector<std::string>{"Win_Other"});
  UIRoot::Close(std::vector<std::string>{"Win_Other"});
  Step();
  EXPECT_TRUE(OpenWindows().empty());
}

TEST_F(UIRootTest, ShowReachesInactivePanelsAndHideOnlyActiveOnes) {
  // Without a window component nothing but the explicit Show and Hide calls below changes the
  // flags.
  nlohmann::json window = WindowJson("Win_Panels", false, false);
  auto panel = [](const std::string& name, bool active) {
    return nlohmann::json{{"name", name},
                          {"active", active},
                          {"components",
                           {{{"type", "LayoutRect"}, {"fields", nlohmann::json::object()}},
                            {{"type", "FadeGroup"}, {"fields", nlohmann::json::object()}},
                            {{"type", "UIGroup"}, {"fields", nlohmann::json::object()}}}}};
  };
  window["children"] = {panel("Shown", true), panel("Asleep", false)};
  AddTemplate("Store/Win_Panels", window);
  engine::SceneObject* win =
      UIRoot::Load(std::string("Win_Panels"), static_cast<engine::SceneObject*>(nullptr));
  UIGroup* shown = win->Find("Shown")->GetComponent<UIGroup>();
  UIGroup* asleep = win->Find("Asleep")->GetComponent<UIGroup>();
  UIRoot::Show(win, 0.0f, nullptr);
  EXPECT_TRUE(shown->show);
  EXPECT_TRUE(asleep->show);
  Step(2);
  UIRoot::Hide(win, 0.0f, nullptr);
  EXPECT_FALSE(win->GetComponent<UIGroup>()->show);
  EXPECT_FALSE(shown->show);
  // Hide passes over the inactive panel, so its flag keeps the value that Show gave it.
  EXPECT_TRUE(asleep->show);
}

TEST_F(UIRootTest, HideByNameHidesThatWindowAndIgnoresUnknownNames) {
  AddTemplate("Store/Win_Other", WindowJson("Win_Other", false));
  engine::SceneObject* test =
      UIRoot::Load(std::string("Win_Test"), static_cast<engine::SceneObject*>(nullptr));
  engine::SceneObject* other =
      UIRoot::Load(std::string("Win_Other"), static_cast<engine::SceneObject*>(nullptr));
  Step(2);
  // A name that matches no open window must leave the others as they are.
  UIRoot::Hide(std::string("Win_Nobody"), 0.0f, nullptr);
  UIRoot::Hide(std::string("Win_Other"), 0.0f, nullptr);
  Step();
  EXPECT_TRUE(test->GetComponent<UIGroup>()->show);
  EXPECT_FALSE(other->GetComponent<UIGroup>()->show);
  EXPECT_EQ(OpenWindows(), (std::vector<std::string>{"Win_Test", "Win_Other"}));  // hidden, kept
}

// A screen size and dpi, with the scale and logical root size expected from them.
struct ScaleCase {
  int width, height;
  float dpi;
  float size;
  int rootWidth, rootHeight;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ScaleCase; without it a failing case would print as raw bytes.
void PrintTo(const ScaleCase& c, std::ostream* os) {
  *os << c.width << "x" << c.height << " at dpi " << c.dpi;
}

class UIRootScaleTest : public UIRootTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(UIRootScaleTest, ScalesTheRootToTheScreen) {
  const ScaleCase& c = GetParam();
  world->Screen().SetSize(c.width, c.height);
  world->Screen().SetDpi(c.dpi);
  // The root takes up the new screen during a frame, so the static values are still the old ones
  // before this step.
  Step();
  EXPECT_FLOAT_EQ(UIRoot::size, c.size);
  EXPECT_EQ(UIRoot::width, c.rootWidth);
  EXPECT_EQ(UIRoot::height, c.rootHeight);
  EXPECT_EQ(UIRoot::screenWidth, c.width);
  EXPECT_EQ(UIRoot::screenHeight, c.height);
  EXPECT_EQ(WindowRoot().LocalScale(), glm::vec3(c.size, c.size, 1.0f));
  auto* rect = WindowRoot().GetComponent<engine::LayoutRect>();
  EXPECT_EQ(rect->LocalRect().size, glm::vec2(c.rootWidth, c.rootHeight));
}

// The root's size is the screen divided by the scale, cut to a whole even number: 1080 / (1920 /
// 700) is 393.75, which gives 392. At 800x480 the exact quotients are 700 and 420, but in float
// they fall just short, so 698 and 418 are expected. With a dpi of 10 or 0 the scale stays 1.
INSTANTIATE_TEST_SUITE_P(Screens, UIRootScaleTest,
                         ::testing::Values(ScaleCase{1920, 1080, 160, 1920.0f / 700.0f, 700, 392},
                                           ScaleCase{800, 480, 160, 800.0f / 700.0f, 698, 418},
                                           ScaleCase{700, 500, 160, 1.0f, 700, 500},
                                           ScaleCase{640, 360, 160, 1.0f, 640, 360},
                                           ScaleCase{600, 400, 160, 600.0f / 700.0f, 700, 466},
                                           ScaleCase{1920, 1080, 10, 1.0f, 1920, 1080},
                                           ScaleCase{1920, 1080, 0, 1.0f, 1920, 1080}),
                         [](const auto& info) {
                           // Test names may hold only letters, digits and underscores, so the dpi
                           // is cast to int to avoid a decimal point. It also keeps the three
                           // 1920x1080 cases apart, since names must be unique.
                           return std::to_string(info.param.width) + "x" +
                                  std::to_string(info.param.height) + "_dpi" +
                                  std::to_string(static_cast<int>(info.param.dpi));
                         });

TEST_F(UIRootTest, RecomputesOnlyWhenTheScreenSizeChanges) {
  world->Screen().SetSize(1920, 1080);
  Step();
  // This odd scale is a marker: it survives a frame with an unchanged screen, and the size change
  // below must overwrite it.
  WindowRoot().SetLocalScale(glm::vec3(3.0f));
  Step();
  EXPECT_EQ(WindowRoot().LocalScale(), glm::vec3(3.0f));
  world->Screen().SetSize(800, 480);
  Step();
  EXPECT_FLOAT_EQ(UIRoot::size, 800.0f / 700.0f);
  EXPECT_EQ(UIRoot::height, 418);
}

}  // namespace
