#pragma once

#include <string>
#include <vector>

namespace soundgen {

struct Effect {
  std::string name;  // file name without ".wav"
  std::vector<float> samples;
};

// Every effect the game plays: pick_up, drop, snap, join, tap, fanfare.
std::vector<Effect> AllEffects();

}  // namespace soundgen
