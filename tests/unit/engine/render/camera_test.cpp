/*
 * Checks how a camera turns screen points into rays and back, which camera counts as the main one,
 * and which layers its mask lets through. MakeCamera builds each camera on an object of its own,
 * with an orthographic size that is half the visible height in world units. The screen size has to
 * be set before points are mapped, because the visible width follows from its aspect ratio.
 */
#include "engine/render/camera.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "render_fixture.h"

using namespace engine;

namespace {

class CameraTest : public RenderFixture {
 protected:
  Camera& MakeCamera(glm::vec3 position, float size) {
    SceneObject& object = world->CreateObject("Camera");
    object.SetLocalPosition(position);
    Camera& camera = object.AddComponent<Camera>();
    camera.orthographicSize = size;
    return camera;
  }
};

TEST_F(CameraTest, ScreenPointsMapOntoTheOrthographicView) {
  world->Screen().SetSize(1600, 900);
  // Half height 450 on a 900-pixel screen makes one world unit per pixel. The point (1200, 675) is
  // 400 right of and 225 above the centre, which gives (500, 275).
  Camera& camera = MakeCamera({100, 50, -10}, 450);
  struct Case {
    glm::vec2 screen;
    glm::vec2 world;
  };
  const Case cases[] = {
      {{800, 450}, {100, 50}},    // centre
      {{0, 0}, {-700, -400}},     // bottom-left: half width = 450 * 16/9 = 800
      {{1600, 900}, {900, 500}},  // top-right
      {{1200, 675}, {500, 275}},
  };
  for (const Case& c : cases) {
    const Ray ray = camera.ScreenPointToRay(c.screen);
    EXPECT_NEAR(ray.origin.x, c.world.x, 1e-3) << c.screen.x;
    EXPECT_NEAR(ray.origin.y, c.world.y, 1e-3) << c.screen.y;
    EXPECT_LT(ray.origin.z, -1000);  // starts behind anything the camera draws
    EXPECT_NEAR(ray.direction.z, 1, 1e-6);
    const glm::vec3 back = camera.WorldToScreenPoint({c.world, 0});
    EXPECT_NEAR(back.x, c.screen.x, 1e-2);
    EXPECT_NEAR(back.y, c.screen.y, 1e-2);
  }
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraMarkedMain) {
  Camera& plain = MakeCamera({}, 1);
  Camera& disabled = MakeCamera({}, 1);
  disabled.isMain = true;
  disabled.SetEnabled(false);
  // Neither camera qualifies: one is enabled but not marked, the other is marked but disabled.
  EXPECT_EQ(Camera::Main(*world), nullptr);
  Camera& main = MakeCamera({}, 1);
  main.isMain = true;
  EXPECT_EQ(Camera::Main(*world), &main);
  main.Owner().SetActive(false);
  EXPECT_EQ(Camera::Main(*world), nullptr);
  (void)plain;
}

TEST_F(CameraTest, CullingMaskSelectsLayers) {
  Camera& camera = MakeCamera({}, 1);
  camera.cullingMask = (1 << 0) | (1 << 8);
  EXPECT_TRUE(camera.DrawsLayer(0));
  EXPECT_TRUE(camera.DrawsLayer(8));
  EXPECT_FALSE(camera.DrawsLayer(5));
  // All 32 bits are set, so even the highest layer, 31, is drawn.
  camera.cullingMask = -1;
  EXPECT_TRUE(camera.DrawsLayer(31));
}

}  // namespace
