#pragma once

#include <memory>

#include <glm/vec2.hpp>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"

namespace test {

// A headless surface and GLES2 context (SDL offscreen + EGL) of the given size, current on this
// thread until destroyed; null where the machine has none.
inline std::unique_ptr<engine::Platform> OpenHeadlessGl(int width, int height) {
  engine::PlatformOptions options;
  options.headless = true;
  options.width = width;
  options.height = height;
  return engine::Platform::Create(options);
}

// The world's screen becomes the drawable and every Step renders into it, as the game's loop
// does; with `present` each frame is also swapped (finished on the GPU).
inline void RenderEveryStep(engine::World& world, engine::Renderer& renderer,
                            engine::Platform& platform, bool present = false) {
  const glm::ivec2 size = platform.DrawableSize();
  world.Screen().SetSize(size.x, size.y);
  world.SetRenderHook([&renderer, &platform, present](engine::World& w) {
    renderer.RenderFrame(w, platform.DrawableSize(), nullptr);
    if (present) {
      platform.Present();
    }
  });
}

}  // namespace test
