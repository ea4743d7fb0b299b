#pragma once

namespace engine {
class World;
}

namespace app {

// Every component type (render, physics, UI, game, the demo scene's), every asset loader, and
// the game's statics for the inspector dump.
void RegisterModules(engine::World& world);

}  // namespace app
