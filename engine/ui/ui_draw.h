#pragma once

namespace engine {

class World;
class DrawList;

// Appends the quads of every active canvas to `list` (canvases in sortOrder, each subtree in
// hierarchy order), after bringing their layouts up to date. Marks the world changed when the
// UI looks different from the last call. The renderer draws the list after the cameras.
void BuildUiDrawList(World& world, DrawList& list);

}  // namespace engine
