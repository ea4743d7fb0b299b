#pragma once

#include <memory>

#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "tests/support/headless_gl.h"

namespace bench {

// The one headless 1280 x 720 GL context and renderer of the run: worlds come and go on it.
struct HeadlessStage {
  HeadlessStage() {
    engine::SetLogToStderr(false);
    platform = test::OpenHeadlessGl(1280, 720);
    if (platform != nullptr) {
      renderer = engine::Renderer::CreateGl();
    }
  }

  std::unique_ptr<engine::Platform> platform;
  std::unique_ptr<engine::Renderer> renderer;
};

inline HeadlessStage& TheHeadlessStage() {
  static HeadlessStage stage;
  return stage;
}

}  // namespace bench
