/*
 * Checks that a picture handed to an FCMController becomes active on the first frame and goes
 * inactive 120 frames later.
 */
#include <gtest/gtest.h>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "game/screens/fcm_controller.h"
#include "tests/support/game_world_test.h"

namespace {

class StartUpNotice : public test::GameWorldTest {
 protected:
  StartUpNotice() : GameWorldTest(1) {}
};

TEST_F(StartUpNotice, ShowsItsPictureForTwoSecondsOfGameTimeToTheFrame) {
  engine::SceneObject& picture = world->CreateObject("Notice");
  picture.SetActive(false);
  world->CreateObject("Controller").AddComponent<FCMController>().FCMImage = &picture;
  Step();
  ASSERT_TRUE(picture.ActiveSelf()) << "shown on the first frame";
  int frames = 0;
  // The bound of 240 ends the loop if the picture stays active, so the test fails instead of
  // hanging.
  while (picture.ActiveSelf() && frames < 240) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 120) << "2.0 s at 1/60 s a frame";
}

}  // namespace
