#pragma once

#include <cstdint>

#include "game/game_statics.h"
#include "tests/support/captured_world_test.h"
#include "tests/support/new_game_world.h"

namespace test {

// A headless world (null renderer) with the game's whole module set, the log captured, and the
// game's statics reset on both ends (tests run many worlds in one process). Stepped at a fixed
// 1/60 s.
class GameWorldTest : public CapturedWorldTest {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  explicit GameWorldTest(std::uint32_t seed) : seed_(seed) { MakeGameWorld(); }
  ~GameWorldTest() override {
    world.reset();
    ResetGameStatics();
  }

  // A fresh world, dropping any earlier one and the game's statics.
  void MakeGameWorld() {
    world.reset();
    ResetGameStatics();
    world = NewGameWorld();
    world->Random().Seed(seed_);
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) {
      world->Step(kDt);
    }
  }

 private:
  std::uint32_t seed_;
};

}  // namespace test
