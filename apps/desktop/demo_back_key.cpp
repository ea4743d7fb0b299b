/*
 * Requests a quit when KeyDown reports Back, skipping the log line and call if one is already
 * requested.
 */
#include "apps/desktop/demo_back_key.h"

#include "engine/core/log.h"
#include "engine/core/world.h"

namespace app {

void DemoBackKey::Tick() {
  engine::World& world = GetWorld();
  if (world.Input().KeyDown(engine::Key::Back) && !world.QuitRequested()) {
    engine::Log("Back key: quitting the demo");
    world.Quit();
  }
}

}  // namespace app
