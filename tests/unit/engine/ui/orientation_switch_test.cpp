/*
 * Checks that an OrientationSwitch activates its target when the screen's orientation matches
 * whenPortrait and deactivates it otherwise, using two switches with opposite settings.
 */
#include "engine/ui/orientation_switch.h"

#include <gtest/gtest.h>

#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

class OrientationSwitchTest : public test::UiTest {};

TEST_F(OrientationSwitchTest, TheTargetFollowsTheScreenAsItTurns) {
  engine::SceneObject& inPortrait = world.CreateObject("In portrait", canvasObject);
  engine::SceneObject& inLandscape = world.CreateObject("In landscape", canvasObject);
  // Each switch sits on an object of its own, so turning a target off does not deactivate the
  // switch that must turn it on again.
  auto& portraitSwitch = world.CreateObject("Switch A").AddComponent<engine::OrientationSwitch>();
  portraitSwitch.target = &inPortrait;
  auto& landscapeSwitch = world.CreateObject("Switch B").AddComponent<engine::OrientationSwitch>();
  landscapeSwitch.target = &inLandscape;
  landscapeSwitch.whenPortrait = false;
  Step();
  EXPECT_FALSE(inPortrait.ActiveSelf());
  EXPECT_TRUE(inLandscape.ActiveSelf());

  // A square screen counts as landscape. It comes right after a portrait size, so both targets
  // have to change for that case to pass.
  struct Case {
    int width, height;
    bool portrait;
  } turns[] = {{720, 1280, true}, {1280, 720, false}, {1080, 2400, true}, {800, 800, false}};
  for (const Case& c : turns) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
    world.Screen().SetSize(c.width, c.height);
    Step();
    EXPECT_EQ(inPortrait.ActiveSelf(), c.portrait);
    EXPECT_EQ(inLandscape.ActiveSelf(), !c.portrait);
  }
}

}  // namespace
