#pragma once

namespace engine {
class World;
}  // namespace engine

// Everything the game runs on, in one call: the render, physics and UI component types and
// asset loaders, every game component, and the game's statics for the inspector dump. The app
// and the tests set up their worlds through this, so they cannot drift apart.
void RegisterGameModules(engine::World& world);
