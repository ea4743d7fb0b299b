#pragma once

namespace engine {
class ComponentRegistry;
}  // namespace engine

// Registers the piece, group and board components under their type names.
void RegisterBoardComponents(engine::ComponentRegistry& registry);
