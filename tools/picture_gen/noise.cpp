/*
 * Turns lattice coordinates and a seed into repeatable pseudo-random values, then builds smooth
 * noise and cell patterns from them. HashBits feeds the lattice functions: ValueNoise blends
 * corner values, Perlin blends corner gradients, and Voronoi scatters one site per cell. Fbm and
 * Ridged stack octaves of Perlin. These functions keep no changing state, so pixels can be
 * computed in any order, while Rng carries a state that advances with every draw.
 */
#include "tools/picture_gen/noise.h"

#include <cmath>

namespace picgen {
namespace {

std::uint32_t Mix(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

std::uint32_t HashBits(glm::ivec2 c, std::uint32_t seed) {
  // y and the seed are mixed before x joins, so swapping x and y gives another value; negative
  // coordinates wrap as unsigned.
  return Mix(static_cast<std::uint32_t>(c.x) * 0x8da6b343u ^
             Mix(static_cast<std::uint32_t>(c.y) * 0xd8163841u ^ (seed * 0xcb1ab31fu)));
}

float Fade(float t) {
  return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f);
}

}  // namespace

float Hash(glm::ivec2 cell, std::uint32_t seed) {
  // Keeping 24 bits lets a float hold the value exactly, so the result stays below 1 and Hash * 8
  // truncates to 0..7.
  return static_cast<float>(HashBits(cell, seed) >> 8) / 16777216.0f;
}

glm::vec2 Hash2(glm::ivec2 cell, std::uint32_t seed) {
  const std::uint32_t a = HashBits(cell, seed);
  const std::uint32_t b = Mix(a ^ 0x9e3779b9u);
  return {static_cast<float>(a >> 8) / 16777216.0f, static_cast<float>(b >> 8) / 16777216.0f};
}

float ValueNoise(glm::vec2 p, std::uint32_t seed) {
  const glm::vec2 f = glm::floor(p);
  const glm::ivec2 i(f);
  const glm::vec2 t = p - f;
  const float u = Fade(t.x);
  const float v = Fade(t.y);
  const float a = Hash(i, seed);
  const float b = Hash(i + glm::ivec2(1, 0), seed);
  const float c = Hash(i + glm::ivec2(0, 1), seed);
  const float d = Hash(i + glm::ivec2(1, 1), seed);
  return glm::mix(glm::mix(a, b, u), glm::mix(c, d, u), v);
}

float Perlin(glm::vec2 p, std::uint32_t seed) {
  const glm::vec2 f = glm::floor(p);
  const glm::ivec2 i(f);
  const glm::vec2 t = p - f;
  // Sixteen evenly spread unit gradients, picked by the lattice hash.
  static const glm::vec2 kGradients[16] = {
      {1.0f, 0.0f},  {0.9239f, 0.3827f},   {0.7071f, 0.7071f},   {0.3827f, 0.9239f},
      {0.0f, 1.0f},  {-0.3827f, 0.9239f},  {-0.7071f, 0.7071f},  {-0.9239f, 0.3827f},
      {-1.0f, 0.0f}, {-0.9239f, -0.3827f}, {-0.7071f, -0.7071f}, {-0.3827f, -0.9239f},
      {0.0f, -1.0f}, {0.3827f, -0.9239f},  {0.7071f, -0.7071f},  {0.9239f, -0.3827f}};
  auto grad = [&](glm::ivec2 o) {
    return glm::dot(kGradients[HashBits(i + o, seed) >> 28], t - glm::vec2(o));
  };
  const float u = Fade(t.x);
  const float v = Fade(t.y);
  const float n =
      glm::mix(glm::mix(grad({0, 0}), grad({1, 0}), u), glm::mix(grad({0, 1}), grad({1, 1}), u), v);
  // Unit gradients bound n by about 0.7071, so this scaling gives 0.5 +/- 0.5; lattice points
  // yield exactly 0.5.
  return 0.5f + 0.7071f * n;
}

float Fbm(glm::vec2 p, std::uint32_t seed, int octaves, float gain) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float total = 0.0f;
  const glm::mat2 rotate(0.8f, -0.6f, 0.6f, 0.8f);
  for (int o = 0; o < octaves; ++o) {
    sum += amplitude * Perlin(p, seed + static_cast<std::uint32_t>(o) * 131u);
    total += amplitude;
    p = rotate * p * 2.03f + glm::vec2(17.1f, 3.7f);
    amplitude *= gain;
  }
  // Dividing by the summed amplitudes (0.875 for three octaves at gain 0.5) keeps the range;
  // octaves must be at least 1, or this is 0 / 0.
  return sum / total;
}

float Ridged(glm::vec2 p, std::uint32_t seed, int octaves) {
  float sum = 0.0f;
  float amplitude = 0.5f;
  float total = 0.0f;
  float weight = 1.0f;
  const glm::mat2 rotate(0.8f, -0.6f, 0.6f, 0.8f);
  for (int o = 0; o < octaves; ++o) {
    float n = 1.0f - std::abs(Perlin(p, seed + static_cast<std::uint32_t>(o) * 71u) * 2.0f - 1.0f);
    n = n * n * weight;
    // Detail survives mainly near crests: an n of 0.64 passes weight 0.96 to the next octave, 0.1
    // only 0.15.
    weight = glm::clamp(n * 1.5f, 0.0f, 1.0f);
    sum += amplitude * n;
    total += amplitude;
    p = rotate * p * 2.1f + glm::vec2(5.3f, 1.9f);
    amplitude *= 0.5f;
  }
  return sum / total;
}

VoronoiCell Voronoi(glm::vec2 p, std::uint32_t seed, float jitter) {
  const glm::vec2 f = glm::floor(p);
  const glm::ivec2 i(f);
  VoronoiCell best{1e9f, 1e9f, i, p};
  for (int y = -1; y <= 1; ++y) {
    for (int x = -1; x <= 1; ++x) {
      const glm::ivec2 c = i + glm::ivec2(x, y);
      const glm::vec2 site = glm::vec2(c) + 0.5f + (Hash2(c, seed) - 0.5f) * jitter;
      const float d = glm::length(site - p);
      if (d < best.f1) {
        // The old nearest becomes the second nearest, so it must be saved before f1 is
        // overwritten.
        best.f2 = best.f1;
        best.f1 = d;
        best.cell = c;
        best.site = site;
      } else if (d < best.f2) {
        best.f2 = d;
      }
    }
  }
  return best;
}

std::uint32_t Rng::Next() {
  state_ = state_ * 747796405u + 2891336453u;
  // The top four state bits choose a shift of 4 to 19.
  std::uint32_t word = ((state_ >> ((state_ >> 28u) + 4u)) ^ state_) * 277803737u;
  return (word >> 22u) ^ word;
}

}  // namespace picgen
