/*
 * Registers the game's modules and then the demo component types in the world's registry, each
 * demo type under a string equal to its class name.
 */
#include "apps/desktop/modules.h"

#include "apps/desktop/demo_back_key.h"
#include "apps/desktop/demo_fit.h"
#include "apps/desktop/demo_spin.h"
#include "engine/core/world.h"
#include "game/game_modules.h"

namespace app {

void RegisterModules(engine::World& world) {
  RegisterGameModules(world);
  engine::ComponentRegistry& registry = world.Registry();
  registry.Register<DemoBackKey>("DemoBackKey");
  registry.Register<DemoFit>("DemoFit");
  registry.Register<DemoSpin>("DemoSpin");
}

}  // namespace app
