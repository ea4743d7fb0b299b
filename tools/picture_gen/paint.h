#pragma once

#include <glm/glm.hpp>

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <utility>

// Small shader-style helpers shared by the picture recipes.
namespace picgen::paint {

using glm::vec2;
using glm::vec3;

inline vec3 Hex(std::uint32_t rgb) {
  return vec3(static_cast<float>((rgb >> 16) & 0xff), static_cast<float>((rgb >> 8) & 0xff),
              static_cast<float>(rgb & 0xff)) /
         255.0f;
}

inline vec3 Hsv(float h, float s, float v) {
  const vec3 k = glm::clamp(
      glm::abs(glm::fract(vec3(h) + vec3(1.0f, 2.0f / 3.0f, 1.0f / 3.0f)) * 6.0f - 3.0f) - 1.0f,
      0.0f, 1.0f);
  return v * glm::mix(vec3(1.0f), k, s);
}

inline float Smooth(float e0, float e1, float x) {
  return glm::smoothstep(e0, e1, x);
}

// Coverage of a shape from its signed distance (negative inside), antialiased over `aa`.
inline float Cover(float d, float aa) {
  return glm::clamp(0.5f - d / aa, 0.0f, 1.0f);
}

// Paints colour `c` over `base` with opacity `a`.
inline vec3 Over(vec3 base, vec3 c, float a) {
  return glm::mix(base, c, glm::clamp(a, 0.0f, 1.0f));
}

// Piecewise linear colour ramp over stops (t, colour), stops in increasing t.
inline vec3 Ramp(std::initializer_list<std::pair<float, vec3>> stops, float t) {
  auto it = stops.begin();
  if (t <= it->first)
    return it->second;
  for (auto prev = it++; it != stops.end(); prev = it++) {
    if (t <= it->first) {
      const float k = (t - prev->first) / (it->first - prev->first);
      return glm::mix(prev->second, it->second, Smooth(0.0f, 1.0f, k));
    }
  }
  return (stops.end() - 1)->second;
}

inline float SdCircle(vec2 p, vec2 c, float r) {
  return glm::length(p - c) - r;
}

inline float SdBox(vec2 p, vec2 c, vec2 half) {
  const vec2 d = glm::abs(p - c) - half;
  return glm::length(glm::max(d, 0.0f)) + std::fmin(std::fmax(d.x, d.y), 0.0f);
}

inline float SdRoundBox(vec2 p, vec2 c, vec2 half, float r) {
  return SdBox(p, c, half - r) - r;
}

inline float SdSegment(vec2 p, vec2 a, vec2 b, float r) {
  const vec2 pa = p - a;
  const vec2 ba = b - a;
  const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
  return glm::length(pa - ba * h) - r;
}

// Signed distance to a triangle (negative inside).
inline float SdTriangle(vec2 p, vec2 a, vec2 b, vec2 c) {
  const vec2 e0 = b - a, e1 = c - b, e2 = a - c;
  const vec2 v0 = p - a, v1 = p - b, v2 = p - c;
  const vec2 pq0 = v0 - e0 * glm::clamp(glm::dot(v0, e0) / glm::dot(e0, e0), 0.0f, 1.0f);
  const vec2 pq1 = v1 - e1 * glm::clamp(glm::dot(v1, e1) / glm::dot(e1, e1), 0.0f, 1.0f);
  const vec2 pq2 = v2 - e2 * glm::clamp(glm::dot(v2, e2) / glm::dot(e2, e2), 0.0f, 1.0f);
  const float s = (e0.x * e2.y - e0.y * e2.x) > 0.0f ? 1.0f : -1.0f;
  const vec2 d = glm::min(glm::min(vec2(glm::dot(pq0, pq0), s * (v0.x * e0.y - v0.y * e0.x)),
                                   vec2(glm::dot(pq1, pq1), s * (v1.x * e1.y - v1.y * e1.x))),
                          vec2(glm::dot(pq2, pq2), s * (v2.x * e2.y - v2.y * e2.x)));
  return -std::sqrt(d.x) * (d.y > 0.0f ? 1.0f : -1.0f);
}

// Polynomial smooth minimum (rounded union of two distance fields).
inline float SmoothMin(float a, float b, float k) {
  const float h = glm::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return glm::mix(b, a, h) - k * h * (1.0f - h);
}

inline vec2 Rotate(vec2 p, float angle) {
  const float c = std::cos(angle), s = std::sin(angle);
  return {c * p.x - s * p.y, s * p.x + c * p.y};
}

// Soft radial glow, 1 at the centre falling off with distance.
inline float Glow(vec2 p, vec2 c, float radius) {
  const float d = glm::length(p - c) / radius;
  return 1.0f / (1.0f + d * d);
}

}  // namespace picgen::paint

namespace picgen::paint {

// Front-to-back compositing: paint the nearest layer first and skip whatever it hides.
class FrontToBack {
 public:
  bool Done() const { return remaining_ <= 0.0f; }
  void Add(vec3 c, float alpha) {
    alpha = glm::clamp(alpha, 0.0f, 1.0f);
    colour_ += remaining_ * alpha * c;
    remaining_ *= 1.0f - alpha;
    if (remaining_ < 1e-3f)
      remaining_ = 0.0f;
  }
  vec3 Finish(vec3 background) const { return colour_ + remaining_ * background; }

 private:
  vec3 colour_{0.0f};
  float remaining_ = 1.0f;
};

}  // namespace picgen::paint
