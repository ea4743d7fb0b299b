#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_gl.h"
#include "tests/support/new_world.h"

namespace test {

// Real GL under SDL's offscreen driver: one headless Width x Height context for the whole suite
// (making one is slow) and, per test, a fresh world with the modules the fixture registers and a
// GL renderer. A fixture that adds to the scene does so after this SetUp:
//
//   void SetUp() override {
//     HeadlessGlTest::SetUp();
//     if (HasFatalFailure()) return;
//     ...
//   }
template <int Width, int Height>
class HeadlessGlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform = OpenHeadlessGl(Width, Height).release(); }
  static void TearDownTestSuite() {
    delete platform;
    platform = nullptr;
  }

  // The loaders and component types this suite's worlds need.
  virtual void RegisterModules(engine::World& world) = 0;

  void SetUp() override {
    ASSERT_NE(platform, nullptr) << "no headless GL";
    world = NewWorld();
    RegisterModules(*world);
    renderer = engine::Renderer::CreateGl();
    ASSERT_NE(renderer, nullptr);
  }
  // The world and its GPU resources go while the renderer and the context are still there.
  void TearDown() override {
    if (world) {
      world->SetRenderHook({});
    }
    world.reset();
    renderer.reset();
  }

  static inline engine::Platform* platform = nullptr;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace test
