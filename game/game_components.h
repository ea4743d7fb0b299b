#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

// Registers every component type of the game under its template type name.
void RegisterGameComponents(engine::ComponentRegistry& registry);
