/*
 * Gives each test a current world of its own and collects log lines for searching. The listener is
 * set before the world is made, so lines logged during its set-up are caught too.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"

// A world with the staged assets, the render and physics types, and the log captured.
class RenderFixture : public ::testing::Test {
 protected:
  RenderFixture() {
    engine::SetLogToStderr(false);
    engine::SetLogListener(
        [this](engine::LogLevel, std::string_view line) { log.emplace_back(line); });
    world = std::make_unique<engine::World>();
    world->MakeCurrent();
    world->Store().SetRoot(PUZZLE_ASSETS_DIR);
    engine::RegisterRenderLoaders(world->Store());
    engine::RegisterRenderComponents(world->Registry());
    engine::RegisterPhysicsComponents(world->Registry());
  }
  ~RenderFixture() override {
    // The world goes first, while the listener is still set, so lines logged as it is torn down
    // reach the log member, which is still alive here.
    world.reset();
    engine::SetLogListener(nullptr);
    engine::SetLogToStderr(true);
  }

  // True if any captured line contains the part, wherever it stands in the line.
  bool LogHas(const std::string& part) const {
    for (const std::string& line : log) {
      if (line.find(part) != std::string::npos) {
        return true;
      }
    }
    return false;
  }

  std::vector<std::string> log;
  std::unique_ptr<engine::World> world;
};
