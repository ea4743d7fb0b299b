#pragma once

#include <string>

namespace engine {
class World;
}

namespace app {

// Loads the start scene: `requested` from assets/scenes/, or when empty the main scene,
// falling back to the demo scene (with a log line) while the main scene does not exist.
// Returns false after a clear log line when the scene is missing or cannot be loaded.
bool StartScene(engine::World& world, const std::string& requested);

}  // namespace app
