#pragma once

namespace engine {

// Assets (textures, materials) belong to no world; a change to one marks the running world
// changed so that its next idle frame is redrawn.
void MarkVisualChange();

}  // namespace engine
