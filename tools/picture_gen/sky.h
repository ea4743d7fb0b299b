#pragma once

#include "tools/picture_gen/noise.h"
#include "tools/picture_gen/paint.h"

#include <cmath>

// Night-sky building blocks: star fields and nebula clouds.
namespace picgen::sky {

using glm::vec2;
using glm::vec3;

inline constexpr float kStarUnit = 1.2f / 440.0f;

// Adds stars: one candidate per lattice cell of size 1/density, a few bright ones with glints.
inline vec3 Stars(vec3 c, vec2 p, std::uint32_t seed, float density, float aa,
                  bool glints = false) {
  const vec2 q = p * density;
  const glm::ivec2 cell(glm::floor(q));
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const glm::ivec2 k = cell + glm::ivec2(dx, dy);
      const float pick = Hash(k, seed);
      if (pick < 0.55f)
        continue;
      const vec2 star = (vec2(k) + Hash2(k, seed + 1)) / density;
      const float d = glm::length(p - star);
      const float bright = std::pow((pick - 0.55f) / 0.45f, 3.0f);
      // At least about half the size the stars were designed at (240 px high), so that at higher
      // resolutions they stay visible instead of shrinking to single pixels.
      const float size = std::fmax(aa, kStarUnit) * (0.6f + 1.6f * bright);
      const vec3 tint =
          glm::mix(vec3(0.75f, 0.85f, 1.0f), vec3(1.0f, 0.9f, 0.75f), Hash(k, seed + 2));
      c += tint * (1.0f - glm::smoothstep(0.0f, size, d)) * (0.35f + bright);
      if (glints && bright > 0.6f) {
        const vec2 v = glm::abs(p - star);
        const float glint = std::fmax(0.0f, 1.0f - v.x / (aa * 8.0f * bright)) *
                                std::fmax(0.0f, 1.0f - v.y / (aa * 0.7f)) +
                            std::fmax(0.0f, 1.0f - v.y / (aa * 8.0f * bright)) *
                                std::fmax(0.0f, 1.0f - v.x / (aa * 0.7f));
        c += tint * glint * 0.7f + tint * 0.3f * std::exp(-d / (aa * 2.0f * bright));
      }
    }
  }
  return c;
}

// Domain-warped fBm: wispy cloud density in [0, 1].
inline float Nebula(vec2 p, std::uint32_t seed) {
  const vec2 warp(Fbm(p + vec2(1.7f, 9.2f), seed, 3), Fbm(p + vec2(8.3f, 2.8f), seed + 7, 3));
  return Fbm(p + warp * 2.2f, seed + 13, 5);
}

}  // namespace picgen::sky
