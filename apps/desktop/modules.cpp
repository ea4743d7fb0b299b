#include "apps/desktop/modules.h"

#include "apps/desktop/demo_back_key.h"
#include "apps/desktop/demo_fit.h"
#include "apps/desktop/demo_spin.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/render_module.h"
#include "engine/ui/ui_module.h"
#include "game/game_components.h"
#include "game/game_statics.h"

namespace app {

void RegisterModules(engine::World& world) {
  engine::ComponentRegistry& registry = world.Registry();
  engine::RegisterRenderComponents(registry);
  engine::RegisterPhysicsComponents(registry);
  engine::RegisterUiComponents(registry);
  registry.Register<DemoBackKey>("DemoBackKey");
  registry.Register<DemoFit>("DemoFit");
  registry.Register<DemoSpin>("DemoSpin");
  RegisterGameComponents(registry);

  engine::ResourceStore& store = world.Store();
  engine::RegisterRenderLoaders(store);
  engine::RegisterUiLoaders(store);

  RegisterGameStatics(world.Inspector());
}

}  // namespace app
