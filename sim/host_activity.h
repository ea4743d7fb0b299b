#pragma once

#include <memory>

namespace sim {

struct SimContext;

// The game's host activity (also the engine player's current activity): the Android activity
// methods, and the host's own ad and exit methods, which answer "RewardedVideo" to the game's
// receiver object through the main-thread queue.
void RegisterHostActivity(const std::shared_ptr<SimContext>& context);

}  // namespace sim
