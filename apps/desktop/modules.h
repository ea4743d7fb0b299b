#pragma once

namespace engine {
class World;
}

namespace app {

// The game's whole module set (see game/game_modules.h) and the demo scene's component types.
void RegisterModules(engine::World& world);

}  // namespace app
