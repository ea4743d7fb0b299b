/*
 * Runs the turn as a routine that sets the rotation once a frame; Spin stops the old routine
 * first, so two never fight over the rotation.
 */
#include "apps/desktop/demo_spin.h"

#include <algorithm>

#include <glm/gtc/constants.hpp>

#include "engine/core/scene_object.h"
#include "engine/core/world.h"

namespace app {

void DemoSpin::Spin() {
  ++spins;
  StopAllRoutines();
  StartRoutine(Turn());
}

engine::Routine DemoSpin::Turn() {
  // The floor keeps a zero or negative turnSeconds from dividing by zero.
  const float duration = std::max(turnSeconds, 0.01f);
  for (float elapsed = 0;;) {
    const float t = std::min(elapsed / duration, 1.0f);
    // Fast first, slow at the end: at t = 0.5 this is 0.75, already 270 degrees.
    const float eased = 1.0f - (1.0f - t) * (1.0f - t);
    Owner().SetLocalRotation(glm::angleAxis(eased * glm::two_pi<float>(), glm::vec3(0, 0, 1)));
    if (t >= 1.0f) {
      break;
    }
    co_await engine::NextFrame();
    elapsed += GetWorld().DeltaTime();
  }
  Owner().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace app
