/*
 * Passes the mark on to the current world, if there is one.
 */
#include "engine/render/visual_change.h"

#include "engine/core/world.h"

namespace engine {

void MarkVisualChange() {
  if (World* world = World::Current()) {
    world->MarkChanged();
  }
}

}  // namespace engine
