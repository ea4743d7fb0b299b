#include "apps/web/web_game.h"

#include <algorithm>

#include "apps/desktop/modules.h"
#include "apps/desktop/scene_start.h"
#include "engine/core/inspector.h"
#include "engine/core/log.h"
#include "engine/ui/ui_draw.h"
#include "game/game_statics.h"

namespace web {
namespace {

// A real frame time longer than this (a stalled tab) counts as this much, so timers do not
// leap.
constexpr double kMaxFrameTime = 0.25;

}  // namespace

std::unique_ptr<WebGame> WebGame::Start(const std::string& assetsRoot) {
  std::unique_ptr<engine::Platform> platform = engine::Platform::Create({});
  if (!platform) {
    engine::LogError("Cannot start: no WebGL context (see above)");
    return nullptr;
  }
  std::unique_ptr<engine::Renderer> renderer = engine::Renderer::CreateGl();
  if (!renderer) {
    engine::LogError("Cannot start: the renderer could not be created (see above)");
    return nullptr;
  }
  std::unique_ptr<WebGame> game(new WebGame(std::move(platform), std::move(renderer)));
  engine::World& world = game->world_;
  world.MakeCurrent();
  world.Store().SetRoot(assetsRoot);
  app::RegisterModules(world);
  const glm::ivec2 drawable = game->platform_->DrawableSize();
  world.Screen().SetSize(drawable.x, drawable.y);
  world.Screen().SetDpi(game->platform_->Dpi());
  engine::Log("Ads off: no Java bridge, the game is not on Android");
  if (!app::StartScene(world, "")) {
    return nullptr;
  }
  game->last_ = game->platform_->Seconds();
  return game;
}

WebGame::WebGame(std::unique_ptr<engine::Platform> platform,
                 std::unique_ptr<engine::Renderer> renderer)
    : platform_(std::move(platform)), renderer_(std::move(renderer)) {
  world_.SetRenderHook([this](engine::World& w) { Render(w); });
}

WebGame::~WebGame() {
  world_.SetRenderHook({});
  // The game's static state can hold textures with GPU copies: let go while GL is still here.
  ResetGameStatics();
}

void WebGame::Frame() {
  platform_->PollEvents(world_.Input(), world_.Screen());
  const double now = platform_->Seconds();
  const double dt = std::clamp(now - last_, 0.0, kMaxFrameTime);
  last_ = now;
  world_.Step(static_cast<float>(dt));
}

void WebGame::Render(engine::World& world) {
  // Built every frame: building it is what notices that the UI changed.
  overlay_.Clear();
  engine::BuildUiDrawList(world, overlay_);
  const glm::ivec2 size = platform_->DrawableSize();
  if (!renderer_->NeedsRender(world, size)) {
    return;
  }
  renderer_->RenderFrame(world, size, &overlay_);
  platform_->Present();
}

std::string WebGame::Dump() {
  return engine::DumpWorld(world_).dump();
}

}  // namespace web
