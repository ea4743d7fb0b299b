#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_gl.h"

namespace test {

// Real GL under SDL's offscreen driver: one headless Width x Height context for the whole suite
// (making one is slow) and a fresh GL renderer per test. The derived fixture makes `world` in
// its SetUp, after this one's:
//
//   void SetUp() override {
//     HeadlessGlTest::SetUp();
//     if (HasFatalFailure()) return;
//     world = NewWorld(); ...
//   }
template <int Width, int Height>
class HeadlessGlTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { platform = OpenHeadlessGl(Width, Height).release(); }
  static void TearDownTestSuite() {
    delete platform;
    platform = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(platform, nullptr) << "no headless GL";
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
