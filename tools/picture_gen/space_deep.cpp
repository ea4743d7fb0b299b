// Space 01-03: a nebula, a spiral galaxy, a comet over mountains.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/scenery.h"
#include "tools/picture_gen/sky.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

Picture NebulaField() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.0f / h;
  return {"01.jpg", w, h, 2, [aa](vec2 p) {
            const vec2 q = p * 1.6f;
            const float n1 = sky::Nebula(q, 301);
            const float n2 = sky::Nebula(q * 1.3f + vec2(4.0f, 1.0f), 302);
            vec3 c = Ramp({{0.0f, Hex(0x05040f)}, {1.0f, Hex(0x0d0b26)}}, p.y);
            // Three hues of gas: magenta, teal and gold.
            c += Hex(0xd63384) * Smooth(0.42f, 0.75f, n1) * 1.1f;
            c += Hex(0x20c997) * Smooth(0.45f, 0.8f, n2) * 0.8f;
            // Gold needs both gas layers dense at once: 0.65 and 0.65 give 0.68 and pass the 0.62
            // edge, while 0.8 and 0.4 give only 0.51.
            c += Hex(0xffc46b) * Smooth(0.62f, 0.85f, n1 * n2 * 1.6f) * 0.9f;
            c += Hex(0x6f42c1) * Smooth(0.3f, 0.6f, Fbm(q * 0.7f, 303, 4)) * 0.35f;
            // Dark dust lanes.
            const float dust = Smooth(0.55f, 0.7f, Fbm(q * 1.8f + vec2(2.0f, 0.0f), 304, 5));
            // Dust darkens the gas before the stars are added, so the stars keep their full
            // brightness.
            c *= 1.0f - 0.7f * dust;
            c = sky::Stars(c, p, 305, 60.0f, aa);
            // At 768 pixels high, aa * 1.6 is about 0.0021, still below kStarUnit, so the factor
            // widens the glints but not the star discs.
            c = sky::Stars(c, p, 306, 14.0f, aa * 1.6f, true);
            // A bright young star lighting the cloud.
            c += Hex(0xfff4e0) * Glow(p, vec2(0.78f, 0.55f), 0.03f) * 0.9f;
            // The layers above are added up and can pass 1. Capping here keeps Render from seeing
            // contrast, or averaging values, beyond white.
            return glm::min(c, vec3(1.0f));
          }};
}

Picture SpiralGalaxy() {
  constexpr int w = SizedWidth(320, 256), h = SizedHeight(320, 256);
  const float aa = 1.0f / h;
  return {"02.jpg", w, h, 2, [aa](vec2 p) {
            const vec2 centre(0.625f, 0.5f);
            vec2 q = Rotate(p - centre, 0.4f);
            // Stretching after the rotation makes circles in q appear as ellipses along the
            // rotated axis. r and a below are therefore measured in the plane of the disc, and
            // arms, clumps and core share one tilt.
            q.y *= 1.8f;  // tilted disc
            const float r = glm::length(q);
            const float a = std::atan2(q.y, q.x);
            // Two logarithmic arms.
            const float arm = std::cos(2.0f * (a - std::log(r + 0.001f) * 2.6f));
            const float armMask = Smooth(0.1f, 1.0f, arm) * std::exp(-r * 2.3f);
            const float clumps = Fbm(vec2(a * 3.0f, r * 20.0f), 311, 4);
            vec3 c = Ramp({{0.0f, Hex(0x02030a)}, {1.0f, Hex(0x0a0e2a)}}, p.y);
            // Faint foreground gas so that no corner is plain black.
            c += Hex(0x2a5a8a) * Smooth(0.45f, 0.8f, sky::Nebula(p * 1.8f, 315)) * 0.85f;
            c += Hex(0x6a2a7a) * Smooth(0.5f, 0.85f, sky::Nebula(p * 2.2f + 5.0f, 316)) * 0.8f;
            c += Hex(0x5b8cff) * armMask * (0.6f + 0.9f * clumps);
            c += Hex(0xff7ab6) * armMask * Smooth(0.6f, 0.8f, clumps) * 1.2f;
            c += Hex(0xffd98a) * armMask * std::exp(-r * 4.0f) * 0.8f;
            // The lanes fade out towards the middle, and the core glow is added afterwards so that
            // they do not darken it.
            c *= 1.0f - 0.6f * Smooth(0.5f, 0.7f, Fbm(vec2(a * 4.0f, r * 30.0f), 312, 3)) *
                            Smooth(0.05f, 0.15f, r);
            // A tight glow that halves every 0.05 of r, inside a wide one that halves every 0.14.
            c += Hex(0xffe7b0) * std::exp(-r * 14.0f) * 1.3f +
                 Hex(0xffb870) * std::exp(-r * 5.0f) * 0.35f;
            c = sky::Stars(c, p, 313, 55.0f, aa);
            c = sky::Stars(c, p, 314, 10.0f, aa * 1.5f, true);
            // A small companion galaxy.
            vec2 s = Rotate(p - vec2(0.2f, 0.8f), -0.7f);
            // Squeezes the round falloff to a third across its long axis, giving a thin streak.
            s.y *= 3.0f;
            c += Hex(0xc8b6ff) * std::exp(-glm::length(s) * 30.0f) * 0.9f;
            return glm::min(c, vec3(1.0f));
          }};
}

Picture CometNight() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.0f / h;
  return {
      "03.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Ramp({{0.2f, Hex(0x2e3a78)}, {0.55f, Hex(0x141c4a)}, {1.0f, Hex(0x070a1e)}}, p.y);
        // Milky way band.
        const float band = std::exp(-std::pow((p.y - 0.35f - 0.4f * p.x) * 4.0f, 2.0f));
        c += Hex(0x9fa8ff) * band * Smooth(0.35f, 0.8f, sky::Nebula(p * 3.0f, 321)) * 0.5f;
        c = sky::Stars(c, p, 322, 70.0f, aa);
        c = sky::Stars(c, p, 323, 12.0f, aa * 1.5f, true);
        // Comet: a bright head with a curved, two-coloured tail.
        const vec2 head(0.95f, 0.72f);
        const vec2 rel = p - head;
        const vec2 dir = glm::normalize(vec2(-1.0f, 0.45f));
        const float along = glm::dot(rel, dir);
        // Measured from a curved axis: subtracting the square of along bends the tail by 0.0375 at
        // along = 0.5.
        const float across = glm::dot(rel, vec2(-dir.y, dir.x)) - 0.15f * along * along;
        // There is no tail ahead of the head. Further ahead, width would reach zero and then turn
        // negative, while fade would grow beyond 1.
        if (along > 0.0f) {
          const float width = 0.012f + along * 0.16f;
          const float fade = std::exp(-along * 2.2f);
          c += Hex(0xa8e6ff) * std::exp(-std::pow(across / width, 2.0f)) * fade * 1.2f;
          // The warm tail starts at the same head but drifts sideways with distance, so the two
          // colours separate.
          const float across2 = across + along * 0.08f;
          c += Hex(0xffd6a0) * std::exp(-std::pow(across2 / (width * 1.4f), 2.0f)) * fade * 0.35f;
          // The noise runs ten times finer across the tail than along it, which draws it out into
          // lengthwise streaks.
          c += Hex(0xffffff) *
               Smooth(0.6f, 0.9f, Fbm(vec2(along * 20.0f, across * 200.0f), 324, 2)) *
               std::exp(-std::pow(across / width, 2.0f)) * fade * 0.3f;
        }
        c += Hex(0xffffff) * Glow(p, head, 0.008f);
        // Mountains with snow in the moonlight and a frozen lake.
        const float far = scenery::Ridge(p.x, 325, 0.28f, 0.08f, 2.6f, true);
        vec3 rock = glm::mix(Hex(0x1b2450), Hex(0x3b4a8a), Smooth(far - 0.1f, far, p.y));
        // Snow needs two things: a point close under the crest, and a crest above about 0.27, so
        // lower peaks stay bare.
        rock = glm::mix(rock, Hex(0xb8c4f0),
                        Smooth(far - 0.03f, far - 0.005f, p.y) * Smooth(0.27f, 0.3f, far));
        // From here on layers are painted back to front. The distance is negative below the ridge,
        // so the rock hides sky and comet there.
        c = Over(c, rock, Cover(p.y - far, aa));
        const float near = scenery::Ridge(p.x, 326, 0.12f, 0.05f, 4.0f, false);
        c = Over(c, Hex(0x0b1028), Cover(p.y - near, aa));
        // Pines along the near hills.
        const float cellW = 0.035f;
        const int k = static_cast<int>(std::floor(p.x / cellW));
        // A pine reaches at most 0.025 to either side of its cell's middle, so two cells each way
        // cover any tree that can touch this pixel.
        for (int j = k - 2; j <= k + 2; ++j) {
          if (Hash({j, 0}, 327) < 0.3f)
            continue;
          const float tx = (static_cast<float>(j) + 0.5f) * cellW;
          // Repeats the call for near at the tree's own x, so the two must change together. The
          // 0.01 sinks the trunk into the hill.
          const float root = scenery::Ridge(tx, 326, 0.12f, 0.05f, 4.0f, false) - 0.01f;
          const float th = 0.05f + 0.05f * Hash({j, 1}, 327);
          c = Over(c, Hex(0x060818), Cover(scenery::Pine(p, vec2(tx, root), th, th * 0.5f), aa));
        }
        return glm::min(c, vec3(1.0f));
      }};
}

}  // namespace

std::vector<Picture> SpaceDeep() {
  return {NebulaField(), SpiralGalaxy(), CometNight()};
}

}  // namespace picgen
