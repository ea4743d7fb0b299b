#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// Loads the start scene: `requested` from assets/scenes/, or when empty the main scene.
// Returns false after a clear log line when the scene is missing or cannot be loaded; no other
// scene is started in its place.
bool StartScene(engine::World& world, const std::string& requested);

}  // namespace app
