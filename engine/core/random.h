#pragma once

#include <cstdint>
#include <random>

namespace engine {

// The shared random generator. Unseeded it starts from the system's entropy (the game expects
// different shuffles per run); Seed makes runs repeatable (tests, --seed).
class Random {
 public:
  Random();
  void Seed(std::uint32_t seed);
  // Half-open: min <= result < maxExclusive; min when the range is empty.
  int Range(int min, int maxExclusive);
  // Closed: min <= result <= max.
  float Range(float min, float max);
  // In [0, 1].
  float Value();

 private:
  std::mt19937 engine_;
};

}  // namespace engine
