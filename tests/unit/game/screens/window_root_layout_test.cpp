// Window root behaviour that the other screen tests leave out: the root's layout size whatever
// its anchors, the layout a loaded window keeps, the order of a close's callbacks, and the
// start-up clearing of the root.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/ui/layout_rect.h"
#include "tests/unit/game/screens/window_fixture.h"

namespace {

class WindowRootReviewTest : public WindowFixture {
 protected:
  engine::SceneObject* LoadByName(const std::string& name) {
    return UIRoot::Load(name, static_cast<engine::SceneObject*>(nullptr));
  }
  // The layout fields go into the template as given. There is no window component, so a window
  // made from it does not show itself.
  static nlohmann::json BareWindow(const std::string& name, const nlohmann::json& layout) {
    return {{"name", name},
            {"components",
             {{{"type", "LayoutRect"}, {"fields", layout}},
              {{"type", "FadeGroup"}, {"fields", nlohmann::json::object()}},
              {{"type", "UIGroup"}, {"fields", nlohmann::json::object()}}}}};
  }
};

TEST_F(WindowRootReviewTest, TheRootGetsItsLogicalSizeAlsoWhenStretchedOverTheCanvas) {
  auto* rect = WindowRoot().GetComponent<engine::LayoutRect>();
  // With anchors at opposite corners a rect's size normally follows its parent. The root must
  // still come out at its logical 700 by 392, not at the size of the canvas.
  rect->SetAnchorMin({0.0f, 0.0f});
  rect->SetAnchorMax({1.0f, 1.0f});
  world->Screen().SetSize(1920, 1080);
  world->Screen().SetDpi(160);
  Step();
  EXPECT_EQ(rect->LocalRect().size, glm::vec2(700.0f, 392.0f));
}

TEST_F(WindowRootReviewTest, AnOddScreenAtScaleOneGivesAnEvenRoot) {
  world->Screen().SetSize(641, 361);
  world->Screen().SetDpi(160);
  Step();
  EXPECT_FLOAT_EQ(UIRoot::size, 1.0f);
  // Even at scale 1 each side drops to the next lower even number, so 641 becomes 640 and 361
  // becomes 360.
  EXPECT_EQ(UIRoot::width, 640);
  EXPECT_EQ(UIRoot::height, 360);
}

TEST_F(WindowRootReviewTest, ALoadedWindowKeepsItsAuthoredPlaceOrMargins) {
  world->Screen().SetSize(1920, 1080);
  world->Screen().SetDpi(160);
  // The root needs its 700 by 392 size before the windows load, because the stretched one is
  // measured against it.
  Step();
  AddTemplate("Store/Win_Point",
              BareWindow("Win_Point", {{"anchoredPosition", {30, 40}}, {"sizeDelta", {100, 50}}}));
  AddTemplate("Store/Win_Margins", BareWindow("Win_Margins", {{"anchorMin", {0, 0}},
                                                              {"anchorMax", {1, 1}},
                                                              {"anchoredPosition", {5, 7}},
                                                              {"sizeDelta", {-20, -40}}}));
  auto* point = LoadByName("Win_Point")->GetComponent<engine::LayoutRect>();
  EXPECT_EQ(point->AnchoredPosition(), glm::vec2(30.0f, 40.0f));
  EXPECT_EQ(point->LocalRect().size, glm::vec2(100.0f, 50.0f));
  auto* margins = LoadByName("Win_Margins")->GetComponent<engine::LayoutRect>();
  // The size delta is split evenly around the anchored position: 5 + 20 / 2 = 15 and 7 + 40 / 2 =
  // 27 for the lower corner, 5 - 10 = -5 and 7 - 20 = -13 for the upper one. The window is then
  // 680 by 352.
  EXPECT_EQ(margins->OffsetMin(), glm::vec2(15.0f, 27.0f));
  EXPECT_EQ(margins->OffsetMax(), glm::vec2(-5.0f, -13.0f));
  EXPECT_EQ(margins->LocalRect().size, glm::vec2(700.0f - 20.0f, 392.0f - 40.0f));
}

TEST_F(WindowRootReviewTest, ACloseRunsOnCloseCallbacksThenRemoveThenItsOwnCallback) {
  engine::SceneObject* window = LoadByName("Win_Test");
  Step(2);
  engine::Ref<engine::SceneObject> alive(window);
  std::vector<std::string> calls;
  auto record = [&](const char* who) {
    // The pointer `who` is captured by value because the parameter is gone when the callback runs
    // during Step. The list and the Ref are captured by reference and outlive that step.
    return [&, who] {
      // The window is only marked for destruction at this point, so the Ref can still be followed
      // from both callbacks.
      calls.push_back(std::string(who) + (alive->IsDestroyPending() ? ": removed" : ": kept"));
    };
  };
  // Registered apart from the close, this callback runs while the window is still kept; the one
  // passed to Close runs after the removal.
  UIRoot::OnClose(window, record("on close"));
  UIRoot::Close(window, 0.0f, record("close"));
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"on close: kept", "close: removed"}));
}

// Builds on the plain game world, since WindowFixture would add a root of its own beside the one
// from the template.
class ClearOnStartTest : public test::GameWorldTest {};

TEST_F(ClearOnStartTest, ARootThatClearsOnStartRemovesWhatItWasAuthoredWith) {
  AddTemplate("Test/Root", {{"name", "Root"},
                            {"components",
                             {{{"type", "LayoutRect"}, {"fields", nlohmann::json::object()}},
                              {{"type", "UIRoot"}, {"fields", {{"clearOnStart", true}}}}}},
                            {"children", {{{"name", "Leftover"}}}}});
  engine::SceneObject& root =
      world->Store().Load<engine::Template>("Test/Root")->Instantiate(*world, nullptr);
  // Clearing takes two stages: right after Instantiate the child is still attached but already
  // inactive, so it cannot be seen for a frame, and the next step removes it. The assertion also
  // guards the index below.
  ASSERT_EQ(root.Children().size(), 1u);
  EXPECT_FALSE(root.Children()[0]->ActiveSelf());
  Step();
  EXPECT_TRUE(root.Children().empty());
}

}  // namespace
