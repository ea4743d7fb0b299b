#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "tests/support/log_capture.h"
#include "tests/support/new_world.h"

// A world with the staged assets, the render and physics types, and the log captured.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() : world(test::NewWorld()) {
    engine::RegisterRenderLoaders(world->Store());
    engine::RegisterRenderComponents(world->Registry());
    engine::RegisterPhysicsComponents(world->Registry());
  }

  test::LogCapture log;  // before the world: the world's last log lines are still captured
  std::unique_ptr<engine::World> world;
};
