#pragma once

#include <memory>
#include <string>

#include "engine/core/world.h"
#include "engine/platform/platform.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace web {

// The game in the page: the platform, the renderer and the world, stepped once per animation
// frame. The game runs as not on Android (no Java bridge, so no ads).
class WebGame {
 public:
  // Null (logged) when there is no WebGL context, no renderer or no main scene.
  static std::unique_ptr<WebGame> Start(const std::string& assetsRoot);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // One animation frame: this frame's input, one world step, a render when anything changed.
  void Frame();

  // The inspector dump of the world as it stands, for the page's scripts and tests.
  std::string Dump();
  engine::Platform& Platform() { return *platform_; }

 private:
  WebGame(std::unique_ptr<engine::Platform> platform, std::unique_ptr<engine::Renderer> renderer);
  void Render(engine::World& world);

  std::unique_ptr<engine::Platform> platform_;
  std::unique_ptr<engine::Renderer> renderer_;
  engine::World world_;
  engine::DrawList overlay_;
  double last_ = 0;
};

}  // namespace web
