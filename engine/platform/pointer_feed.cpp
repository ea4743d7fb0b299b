/*
 * Routes a pointer action to the matching Input call, so each platform backend can replay queued
 * pointer events through one function.
 */
#include "engine/core/input.h"
#include "engine/platform/platform.h"

namespace engine {

void FeedPointer(Input& input, PointerAction action, glm::vec2 point) {
  switch (action) {
    case PointerAction::Down:
      input.FeedPointerDown(point);
      break;
    case PointerAction::Move:
      input.FeedPointerMove(point);
      break;
    case PointerAction::Up:
      input.FeedPointerUp(point);
      break;
  }
}

}  // namespace engine
