#pragma once

#include "tools/picture_gen/noise.h"
#include "tools/picture_gen/paint.h"

// Building blocks of the landscape and sky recipes.
namespace picgen::scenery {

using glm::vec2;
using glm::vec3;

// Height of a ridge line at x: a base height plus noise; sharp ridges for far mountains.
inline float Ridge(float x, std::uint32_t seed, float base, float amp, float freq, bool sharp) {
  const vec2 q(x * freq, 0.37f * static_cast<float>(seed % 97u));
  const float n = sharp ? Ridged(q, seed, 5) : Fbm(q, seed, 4);
  return base + amp * (n - 0.5f) * 2.0f;
}

// Puffy clouds painted over `sky`; `cover` in 0..1 sets how much sky they take.
inline vec3 Clouds(vec3 sky, vec2 p, std::uint32_t seed, float cover, vec3 light, vec3 shadow,
                   vec2 stretch = vec2(2.0f, 5.0f)) {
  // Thin high streaks everywhere, so that no stretch of sky is a plain ramp.
  const float streak = Fbm(p * vec2(4.0f, 26.0f), seed + 5, 4);
  sky *= 0.94f + 0.1f * streak;
  sky = paint::Over(sky, light, paint::Smooth(0.42f, 0.8f, streak) * 0.3f);
  const vec2 q = p * stretch;
  const float n = Fbm(q, seed, 6);
  const float threshold = 0.62f - 0.22f * cover;
  const float density = paint::Smooth(threshold, threshold + 0.12f, n);
  if (density <= 0.0f)
    return sky;
  // Lit from above: lighter where the noise a little lower is denser.
  const float below = Fbm(q + vec2(0.0f, -0.18f), seed, 4);
  const vec3 c = glm::mix(light, shadow, paint::Smooth(0.0f, 0.25f, n - below + 0.1f));
  return paint::Over(sky, c, density * 0.95f);
}

// Signed distance of a pine: three stacked triangles on a short trunk, base at `root`.
inline float Pine(vec2 p, vec2 root, float height, float width) {
  const float trunk =
      paint::SdBox(p, root + vec2(0.0f, height * 0.08f), vec2(width * 0.08f, height * 0.08f));
  float d = trunk;
  for (int tier = 0; tier < 3; ++tier) {
    const float t = static_cast<float>(tier);
    const float y0 = root.y + height * (0.12f + 0.25f * t);
    const float y1 = y0 + height * (0.5f - 0.08f * t);
    const float hw = width * (0.5f - 0.1f * t);
    d = std::fmin(
        d, paint::SdTriangle(p, vec2(root.x - hw, y0), vec2(root.x + hw, y0), vec2(root.x, y1)));
  }
  return d;
}

// Signed distance of a leafy tree crown on a trunk; the crown edge is roughened by noise.
inline float LeafyTree(vec2 p, vec2 root, float height, std::uint32_t seed) {
  const float r = height * 0.32f;
  const vec2 crown = root + vec2(0.0f, height - r);
  const float wobble = (Fbm((p - crown) / r * 2.5f, seed, 3) - 0.5f) * r * 0.45f;
  const float d = glm::length((p - crown) * vec2(1.0f, 1.1f)) - r + wobble;
  const float trunk = paint::SdBox(p, root + vec2(0.0f, (height - r) * 0.5f),
                                   vec2(height * 0.045f, (height - r) * 0.5f));
  return std::fmin(d, trunk);
}

// Sky ramp with a sun disc and its glow.
inline vec3 SunGlow(vec3 sky, vec2 p, vec2 sun, float radius, vec3 colour, float aa) {
  sky += colour * 0.35f * paint::Glow(p, sun, radius * 3.0f);
  return paint::Over(sky, colour, paint::Cover(paint::SdCircle(p, sun, radius), aa));
}

}  // namespace picgen::scenery
