/*
 * Checks that bool parameters move an animated window between two states, and that its fade and
 * scale follow game time. The fixture builds the window from a JSON template that gives an alpha
 * and a scale for each state. A test then sets parameters and calls Step, where one frame lasts
 * 0.05 s, and reads the FadeGroup's alpha and the window's local scale.
 */
#include "engine/ui/animator.h"

#include <gtest/gtest.h>

#include "engine/core/template.h"
#include "engine/ui/fade_group.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

class AnimatorTest : public test::UiTest {
 protected:
  AnimatorTest() {
    dt = 0.05f;
    const nlohmann::json document = nlohmann::json::parse(R"({
      "name": "Window",
      "components": [
        {"type": "LayoutRect"},
        {"type": "FadeGroup"},
        {"type": "Animator", "fields": {
          "initialState": "hidden",
          "animateScale": true,
          "states": [
            {"name": "hidden", "alpha": 0, "scale": [0.8, 0.8, 1]},
            {"name": "shown", "alpha": 1, "scale": [1, 1, 1]}
          ],
          "transitions": [
            {"from": "*", "to": "shown", "parameter": "show", "duration": 0.25, "easeOut": false},
            {"from": "shown", "to": "hidden", "parameter": "hide", "duration": 0.5, "easeOut": false}
          ]
        }}
      ]
    })");
    auto tmpl = engine::Template::FromJson(world, world.Store(), document, "test/animated");
    // EXPECT rather than ASSERT, since GoogleTest's fatal assertions cannot be used in a
    // constructor.
    EXPECT_TRUE(tmpl);
    window = &tmpl->Instantiate(world, canvasObject);
    group = window->GetComponent<engine::FadeGroup>();
    animator = window->GetComponent<engine::Animator>();
  }

  engine::SceneObject* window = nullptr;
  engine::FadeGroup* group = nullptr;
  engine::Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ShowFadesInOverItsDurationAndHideFadesOut) {
  EXPECT_EQ(animator->CurrentState(), "hidden");
  EXPECT_EQ(group->Alpha(), 0.0f);
  EXPECT_EQ(window->LocalScale().x, 0.8f);

  animator->SetBool("show", true);
  animator->SetBool("hide", false);
  // The target state is reported as soon as the parameter is set, before a frame has run;
  // InTransition tells whether the fade is over.
  EXPECT_EQ(animator->CurrentState(), "shown");
  Step(2);  // 0.1 s of 0.25 s
  EXPECT_NEAR(group->Alpha(), 0.4f, 1e-4f);
  // With easeOut off, progress is elapsed time over duration, 0.1 / 0.25 = 0.4, and the scale
  // shares it: 0.8 + 0.4 * 0.2 = 0.88.
  EXPECT_NEAR(window->LocalScale().x, 0.88f, 1e-4f);
  Step(3);
  EXPECT_NEAR(group->Alpha(), 1.0f, 1e-5f);
  EXPECT_FALSE(animator->InTransition());

  animator->SetBool("show", false);
  animator->SetBool("hide", true);
  Step(5);  // 0.25 s of 0.5 s
  EXPECT_NEAR(group->Alpha(), 0.5f, 1e-4f);
  Step(5);
  EXPECT_NEAR(group->Alpha(), 0.0f, 1e-5f);
  EXPECT_EQ(animator->CurrentState(), "hidden");
}

TEST_F(AnimatorTest, GameTimeDrivesIt) {
  animator->SetBool("show", true);
  world.SetTimeScale(0);
  Step(20);
  EXPECT_EQ(group->Alpha(), 0.0f);  // frozen while the time scale is 0
  world.SetTimeScale(2);
  Step(1);  // 0.1 s of game time
  EXPECT_NEAR(group->Alpha(), 0.4f, 1e-4f);
}

TEST_F(AnimatorTest, AReversalStartsFromWhatIsShown) {
  animator->SetBool("show", true);
  Step(3);  // alpha 0.6
  animator->SetBool("show", false);
  animator->SetBool("hide", true);
  Step(1);  // 0.05 of 0.5 s from 0.6 towards 0
  // One frame is a tenth of the hide transition, so 0.6 * 0.9 = 0.54. Starting from the shown
  // state's alpha of 1 would give 0.9.
  EXPECT_NEAR(group->Alpha(), 0.54f, 1e-4f);
}

}  // namespace
