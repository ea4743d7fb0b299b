#pragma once

#include <memory>

#include "engine/core/world.h"

namespace test {

// A fresh headless world, made current, its store rooted at the staged assets. The caller
// registers the modules it needs.
inline std::unique_ptr<engine::World> NewWorld() {
  auto world = std::make_unique<engine::World>();
  world->MakeCurrent();
  world->Store().SetRoot(PUZZLE_ASSETS_DIR);
  return world;
}

}  // namespace test
