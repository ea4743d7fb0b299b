/*
 * Casts rays at box colliders placed in a fresh world and checks which box is reported, where it
 * is hit and how far away. Boxes are built through AddBox, which puts a collider on a new object;
 * tests then adjust the object or collider before casting. Most rays come from Down, which looks
 * along +z, so a smaller z means nearer to the viewer. The last test takes its rays from a camera,
 * joining screen coordinates to picking.
 */
#include "engine/physics/physics.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

class RaycastTest : public ::testing::Test {
 protected:
  BoxCollider& AddBox(const std::string& name, glm::vec3 position, glm::vec3 size,
                      SceneObject* parent = nullptr) {
    SceneObject& object = world.CreateObject(name, parent);
    object.SetLocalPosition(position);
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.size = size;
    return box;
  }
  // Starts at z = -1000 and runs towards +z, so a box has to lie beyond that z to be reached.
  static Ray Down(glm::vec2 at) { return Ray{{at, -1000}, {0, 0, 1}}; }

  World world;
};

TEST_F(RaycastTest, NearestOfOverlappingBoxesWins) {
  AddBox("Far", {0, 0, 0}, {10, 10, 1});
  // The centre is at z = -4 and the depth is 1, so the ray enters at -4.5, which is 995.5 from its
  // start at -1000. Near spans x from -3 to 7 and Far from -5 to 5, so (1, 1) lies over both.
  BoxCollider& near = AddBox("Near", {2, 0, -4}, {10, 10, 1});
  AddBox("Aside", {50, 0, -9}, {10, 10, 1});
  auto hit = Physics::Raycast(world, Down({1, 1}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &near);
  EXPECT_NEAR(hit->point.z, -4.5f, 1e-3);
  EXPECT_NEAR(hit->distance, 995.5f, 1e-2);
  EXPECT_FALSE(Physics::Raycast(world, Down({100, 100})));
}

TEST_F(RaycastTest, DisabledCollidersAndInactiveObjectsAreIgnored) {
  BoxCollider& far = AddBox("Far", {0, 0, 0}, {10, 10, 1});
  BoxCollider& disabled = AddBox("Disabled", {0, 0, -2}, {10, 10, 1});
  disabled.SetEnabled(false);
  SceneObject& hiddenParent = world.CreateObject("Hidden");
  // Both ignored boxes lie in front of Far, so either would win if it were still counted. This one
  // is itself active; its parent hides it.
  AddBox("Child", {0, 0, -4}, {10, 10, 1}, &hiddenParent);
  hiddenParent.SetActive(false);
  auto hit = Physics::Raycast(world, Down({0, 0}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &far);
}

TEST_F(RaycastTest, BoxesFollowScaleRotationAndCentre) {
  // A unit collider on an object scaled 200x100 (a piece's display quad), rotated 90 degrees
  // about z: it now spans 100 across and 200 up.
  BoxCollider& box = AddBox("Piece", {300, 0, 0}, {1, 1, 1});
  box.Owner().SetLocalScale({200, 100, 1});
  box.Owner().SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
  // The box is now centred on (300, 50) and covers x 250 to 350 and y -50 to 150, which puts each
  // of the four rays 10 units inside or outside an edge.
  box.center = {0.25f, 0, 0};  // 0.25 of the local x = +50 world y after the rotation
  EXPECT_TRUE(Physics::Raycast(world, Down({300, 140})));
  EXPECT_FALSE(Physics::Raycast(world, Down({300, -60})));
  EXPECT_TRUE(Physics::Raycast(world, Down({340, 0})));
  EXPECT_FALSE(Physics::Raycast(world, Down({360, 0})));
}

TEST_F(RaycastTest, CameraRayThroughAScreenPointFindsThePieceUnderIt) {
  world.Screen().SetSize(800, 600);
  SceneObject& cameraObject = world.CreateObject("Camera");
  cameraObject.SetLocalPosition({0, 0, -10});
  Camera& camera = cameraObject.AddComponent<Camera>();
  camera.orthographicSize = 300;  // one world unit per pixel
  // Pieces stack towards the viewer down to z = -646, behind the camera's own z.
  BoxCollider& back = AddBox("Back", {100, 100, 0}, {50, 50, 1});
  BoxCollider& front = AddBox("Front", {110, 100, -646}, {50, 50, 1});
  // Screen x 495 is world x 95, inside both Back (75 to 125) and Front (85 to 135), so the smaller
  // z decides. The later ray at world x 80 crosses Back alone.
  auto hit = Physics::Raycast(world, camera.ScreenPointToRay({400 + 95, 300 + 100}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &front);
  hit = Physics::Raycast(world, camera.ScreenPointToRay({400 + 80, 300 + 100}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, &back);
}

}  // namespace
