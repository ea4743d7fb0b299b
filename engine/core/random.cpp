/*
 * Draws come from one generator, so repeatable runs need the same seed and order of calls.
 */
#include "engine/core/random.h"

namespace engine {

Random::Random() : engine_(std::random_device{}()) {}

void Random::Seed(std::uint32_t seed) {
  engine_.seed(seed);
}

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) {
    // An empty range returns without drawing, leaving the sequence where it was.
    return min;
  }
  return std::uniform_int_distribution<int>(min, maxExclusive - 1)(engine_);
}

float Random::Range(float min, float max) {
  if (max <= min) {
    return min;
  }
  return min + (max - min) * Value();
}

float Random::Value() {
  return static_cast<float>(engine_() - engine_.min()) /
         static_cast<float>(engine_.max() - engine_.min());
}

}  // namespace engine
