#pragma once

#include <glm/glm.hpp>

#include <cstdint>

namespace picgen {

// Deterministic integer hash of a lattice point, in [0, 1).
float Hash(glm::ivec2 cell, std::uint32_t seed);
glm::vec2 Hash2(glm::ivec2 cell, std::uint32_t seed);

// Smooth value noise and gradient noise, both in [0, 1].
float ValueNoise(glm::vec2 p, std::uint32_t seed);
float Perlin(glm::vec2 p, std::uint32_t seed);

// Fractal sum of gradient noise, about [0, 1]; each octave gets its own seed and a rotation.
float Fbm(glm::vec2 p, std::uint32_t seed, int octaves = 5, float gain = 0.5f);
// Ridged multifractal (sharp crests), about [0, 1].
float Ridged(glm::vec2 p, std::uint32_t seed, int octaves = 5);

struct VoronoiCell {
  float f1;         // distance to the nearest site
  float f2;         // distance to the second nearest
  glm::ivec2 cell;  // lattice cell of the nearest site (an id for colouring)
  glm::vec2 site;   // position of the nearest site
};
VoronoiCell Voronoi(glm::vec2 p, std::uint32_t seed, float jitter = 0.9f);

// Small deterministic generator for placing things (houses, stars, trees).
class Rng {
 public:
  explicit Rng(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
  std::uint32_t Next();
  float Uniform() { return static_cast<float>(Next() >> 8) / 16777216.0f; }
  float Range(float lo, float hi) { return lo + (hi - lo) * Uniform(); }
  int Int(int lo, int hiExclusive) {
    return lo + static_cast<int>(Next() % static_cast<std::uint32_t>(hiExclusive - lo));
  }

 private:
  std::uint32_t state_;
};

}  // namespace picgen
