/*
 * Checks how a UIGroup shows and hides its window: the show flag, the delays, the callbacks, and
 * the opacity and pointer catching of the FadeGroup beside it. Show and Hide take a delay and a
 * callback list, and their effect on the look comes in later frames, so the tests step the world
 * between a request and its check. Windows without an animator jump between transparent and
 * opaque, while Win_Animated glides over 0.25 s. Callbacks append to one shared list, which lets
 * the tests check both their number and their order.
 */
#include "game/screens/ui_group.h"

#include <string>
#include <vector>

#include "engine/ui/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "tests/unit/game/screens/window_fixture.h"

namespace {

class UIGroupTest : public WindowFixture {
 protected:
  // A loaded window with no window component: only the test shows and hides it.
  UIGroup& Loaded(const std::string& name = "Win_Bare") {
    // The cast selects the overload that takes a SceneObject pointer.
    engine::SceneObject* window = UIRoot::Load(name, static_cast<engine::SceneObject*>(nullptr));
    EXPECT_NE(window, nullptr);
    return *window->GetComponent<UIGroup>();
  }
  engine::FadeGroup& Fade(UIGroup& group) {
    return *group.Owner().GetComponent<engine::FadeGroup>();
  }
  UICallback Record(const std::string& what) {
    return [this, what] { calls.push_back(what); };
  }
  std::vector<std::string> calls;
};

TEST_F(UIGroupTest, StartsTransparentAndInertThenShowsAfterItsDelay) {
  UIGroup& group = Loaded();
  EXPECT_EQ(Fade(group).Alpha(), 0.0f);
  EXPECT_FALSE(Fade(group).CatchPointer());
  group.Show({0.5f, MakeCallbackList({Record("shown")})});
  EXPECT_TRUE(group.show);
  StepSeconds(0.25f);
  EXPECT_EQ(Fade(group).Alpha(), 0.0f);
  EXPECT_TRUE(calls.empty());
  // The two steps add up to 0.55 s, just past the 0.5 s delay.
  StepSeconds(0.3f);
  EXPECT_EQ(Fade(group).Alpha(), 1.0f);
  EXPECT_TRUE(Fade(group).CatchPointer());
  EXPECT_EQ(calls, std::vector<std::string>{"shown"});
}

TEST_F(UIGroupTest, SecondShowChangesNothingNotEvenTheCallbacks) {
  UIGroup& group = Loaded();
  group.Show({0.0f, MakeCallbackList({Record("first")})});
  // The group is already marked as shown, so this request is dropped whole, and its callback does
  // not replace or join the first.
  group.Show({0.0f, MakeCallbackList({Record("second")})});
  Step(2);
  EXPECT_EQ(calls, std::vector<std::string>{"first"});
}

TEST_F(UIGroupTest, HideWithinTheShowDelayCancelsTheShow) {
  UIGroup& group = Loaded();
  group.Show({0.5f, MakeCallbackList({Record("shown")})});
  group.Hide({0.1f, MakeCallbackList({Record("hidden")})});
  // One second outlasts both delays, so a show that had survived the hide would have run its
  // callback at 0.5 s.
  StepSeconds(1.0f);
  EXPECT_EQ(Fade(group).Alpha(), 0.0f);
  EXPECT_EQ(calls, std::vector<std::string>{"hidden"});
}

TEST_F(UIGroupTest, HideOfANeverShownGroupDoesNothing) {
  UIGroup& group = Loaded();
  group.Hide({0.0f, MakeCallbackList({Record("hidden")})});
  Step(2);
  EXPECT_TRUE(calls.empty());
  // The ignored request must not leave its callback stored either, or a later hide would run it.
  EXPECT_EQ(group.onHide, nullptr);
}

TEST_F(UIGroupTest, EarlierHideCallbackRunsAgainBeforeRemoveOnClose) {
  UIGroup& group = Loaded();
  engine::SceneObject& window = group.Owner();
  UIRoot::Show(&window, 0.0f, nullptr);
  Step();
  // This callback stays with the group after it has run. The close below hides the group again and
  // so runs it a second time, before the window is removed and the close's own callback is called.
  UIRoot::Hide(&window, 0.0f, Record("hide"));
  Step();
  UIRoot::Show(&window, 0.0f, nullptr);
  Step();
  // The Ref turns false once the object is gone, where a raw pointer would dangle. Inside the
  // callback the window may still exist with its destruction pending, so the callback counts both
  // states as removed.
  engine::Ref<engine::SceneObject> alive(&window);
  UIRoot::Close(&window, 0.0f, [this, alive] {
    calls.push_back(alive && !alive->IsDestroyPending() ? "close: window kept" : "close: removed");
  });
  Step();
  EXPECT_EQ(calls, (std::vector<std::string>{"hide", "hide", "close: removed"}));
  EXPECT_FALSE(alive);
}

TEST_F(UIGroupTest, WithAnAnimatorTheRoutinesOnlySetItsParameters) {
  UIGroup& group = Loaded("Win_Animated");
  auto* animator = group.Owner().GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  group.Show({0.0f});
  Step();
  EXPECT_TRUE(animator->GetBool("show"));
  EXPECT_FALSE(animator->GetBool("hide"));
  EXPECT_LT(Fade(group).Alpha(), 1.0f);  // the animator glides it in over 0.25 s
  StepSeconds(0.3f);
  EXPECT_EQ(Fade(group).Alpha(), 1.0f);
  group.Hide({0.0f});
  Step();
  EXPECT_FALSE(animator->GetBool("show"));
  EXPECT_TRUE(animator->GetBool("hide"));
}

// A window still fading in must not take a tap meant for the one before it.
TEST_F(UIGroupTest, AnAnimatedWindowTakesThePointerOnlyOnceItsShowHasPlayed) {
  UIGroup& group = Loaded("Win_Animated");
  // The second round proves that a hide resets the pointer gate, so that a repeated show has to
  // play out again before the window takes presses.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    group.Show({0.0f});
    Step();
    EXPECT_FALSE(Fade(group).CatchPointer());
    // After 0.15 s the 0.25 s fade is still under way; the next 0.15 s carries it past its end.
    StepSeconds(0.15f);
    EXPECT_GT(Fade(group).Alpha(), 0.0f);
    EXPECT_LT(Fade(group).Alpha(), 1.0f);
    EXPECT_FALSE(Fade(group).CatchPointer());
    StepSeconds(0.15f);
    EXPECT_EQ(Fade(group).Alpha(), 1.0f);
    EXPECT_TRUE(Fade(group).CatchPointer());
    group.Hide({0.0f});
    Step();
    EXPECT_FALSE(Fade(group).CatchPointer());
    // Lets the 0.25 s fade-out finish, so the next round starts from a fully hidden window.
    StepSeconds(0.3f);
  }
}

TEST_F(UIGroupTest, HidingAWindowClearsTheTintOfItsButtons) {
  UIGroup& group = Loaded();
  auto& image = group.Owner().AddComponent<engine::Image>();
  auto& button = group.Owner().AddComponent<engine::Button>();
  group.Show({0.0f});
  Step();
  // Puts the button into its pressed look without a pointer, so only the hide can clear it.
  button.SetState(true, true);
  EXPECT_EQ(image.Tint(), button.pressedColor);
  group.Hide({0.0f});
  Step();
  EXPECT_FALSE(button.Pressed());
  EXPECT_FALSE(button.Hovered());
  EXPECT_EQ(image.Tint(), button.normalColor);
}

TEST_F(UIGroupTest, AnInactiveGroupChangesItsFlagButNotItsLook) {
  UIGroup& group = Loaded();
  group.Owner().SetActive(false);
  group.Show({0.0f});
  // The flag changes inside the call itself, but the fade stays at 0 even after two frames because
  // the owner is inactive.
  EXPECT_TRUE(group.show);
  Step(2);
  EXPECT_EQ(Fade(group).Alpha(), 0.0f);
}

}  // namespace
