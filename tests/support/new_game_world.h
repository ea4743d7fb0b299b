#pragma once

#include <memory>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/camera.h"
#include "game/game_modules.h"
#include "tests/support/new_world.h"

namespace test {

// A fresh world with the game's whole module set.
inline std::unique_ptr<engine::World> NewGameWorld() {
  std::unique_ptr<engine::World> world = NewWorld();
  RegisterGameModules(*world);
  return world;
}

// The main camera as the game's scene sets it up for the boards: at the origin, looking along
// +z, 500 units half height, blind to the bake layer 8.
inline engine::Camera& AddBoardCamera(engine::World& world, float orthographicSize = 500.0f) {
  engine::SceneObject& object = world.CreateObject("Main Camera");
  object.SetLocalPosition({0, 0, -100});
  engine::Camera& camera = object.AddComponent<engine::Camera>();
  camera.orthographicSize = orthographicSize;
  camera.isMain = true;
  camera.cullingMask = ~(1 << 8);
  return camera;
}

}  // namespace test
