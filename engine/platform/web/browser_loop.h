#pragma once

#include <functional>
#include <string>

namespace engine {

// Calls `frame` once per animation frame of the page from now on; returns at once. The page
// outlives every caller, so `frame` is kept for good. The browser stops animation frames of a
// hidden page, which pauses the game with it.
void RunEveryAnimationFrame(std::function<void()> frame);

// Hands an address to the page's script as Module[name] (for the calls the app exports).
void PublishToPage(const std::string& name, const void* address);

}  // namespace engine
