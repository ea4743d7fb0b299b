// Space 04-06: an aurora over snowy hills, a moonlit city, constellations over a forest.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/scenery.h"
#include "tools/picture_gen/sky.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

Picture Aurora() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.0f / h;
  return {
      "04.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Ramp({{0.3f, Hex(0x123a5a)}, {0.7f, Hex(0x0a1838)}, {1.0f, Hex(0x050a1c)}}, p.y);
        c = sky::Stars(c, p, 401, 50.0f, aa);
        c = sky::Stars(c, p, 402, 10.0f, aa * 1.5f, true);
        // Curtains: a wavy base line with vertical rays fading upwards.
        for (int k = 0; k < 2; ++k) {
          // The second curtain sits 0.12 higher and gets its own frequency, phase and noise seed,
          // so the two do not run parallel.
          const float base = 0.55f + 0.12f * k + 0.08f * std::sin(p.x * (3.0f + k) + k * 2.0f) +
                             0.05f * Fbm(vec2(p.x * 2.0f, k * 3.0f), 403 + k, 3);
          // Height over the base line drives the fading and the colour below. Under -0.03 the glow
          // is zero anyway, so skipping only saves work.
          const float above = p.y - base;
          if (above < -0.03f)
            continue;
          // p.y enters only through a slow sine, so the noise hardly changes with height and forms
          // swaying vertical rays.
          const float rays =
              0.5f +
              0.5f * Fbm(vec2(p.x * 40.0f + std::sin(p.y * 4.0f) * 2.0f, k * 7.0f), 405 + k, 3);
          // The fmax holds the decay at 1 below the base, where only the soft lower edge acts. At
          // 0.2 above it, the first curtain is down to 0.37 and the second to 0.25.
          const float glow = std::exp(-std::fmax(above, 0.0f) * (k == 0 ? 5.0f : 7.0f)) *
                             Smooth(-0.03f, 0.01f, above);
          const vec3 colour = glm::mix(Hex(0x3dffa0), Hex(0xb266ff), Smooth(0.0f, 0.3f, above));
          c += colour * glow * rays * (k == 0 ? 0.9f : 0.6f);
        }
        // Snowy hills with blue shadows.
        const float hill = scenery::Ridge(p.x, 407, 0.3f, 0.06f, 2.2f, false);
        // Shading goes by depth under the crest, not by absolute height, so the light rim follows
        // the hill line. The green added next echoes the aurora.
        vec3 snow = glm::mix(Hex(0x6f8fb8), Hex(0xd8ecff), Smooth(hill - 0.2f, hill, p.y));
        snow = glm::mix(snow, Hex(0x9ff0d0), 0.25f * Smooth(hill - 0.08f, hill, p.y));
        snow *= 0.82f + 0.3f * Fbm(p * vec2(5.0f, 14.0f), 410, 4);
        c = Over(c, snow, Cover(p.y - hill, aa));
        const float near = 0.14f + 0.04f * std::sin(p.x * 3.0f + 2.0f);
        // The colour is prepared here but painted only after the hill pines, so that the drift
        // covers whatever reaches below its edge.
        vec3 drift = glm::mix(Hex(0x8fb0d8), Hex(0xeaf4ff), Smooth(near - 0.12f, near, p.y));
        drift *= 0.84f + 0.22f * Fbm(p * vec2(4.0f, 12.0f), 408, 4);
        // Glitter in the snow.
        drift += vec3(0.6f) * Smooth(0.8f, 0.86f, Fbm(p * 220.0f, 411, 2));
        // Snowy pines.
        const float cellW = 0.05f;
        const int k = static_cast<int>(std::floor(p.x / cellW));
        // Neighbouring cells are searched because a tree may stand near its cell's side. The fixed
        // left-to-right order makes overlapping trees cover each other the same way in every
        // pixel.
        for (int j = k - 2; j <= k + 2; ++j) {
          if (Hash({j, 0}, 409) < 0.35f)
            continue;
          const float tx = (static_cast<float>(j) + Hash({j, 2}, 409)) * cellW;
          // The arguments match those of hill, taken at the trunk's x; changing one without the
          // other would leave pines floating or buried.
          const float root = scenery::Ridge(tx, 407, 0.3f, 0.06f, 2.2f, false) - 0.02f;
          const float th = 0.08f + 0.07f * Hash({j, 1}, 409);
          const float d = scenery::Pine(p, vec2(tx, root), th, th * 0.5f);
          // Dividing by the tree height gives small and large pines the same number of stripes,
          // just under five. The test on p.x below leaves snow on the left half only.
          const float snowTop = std::sin((p.y - root) / th * 30.0f);
          c = Over(c, snowTop > 0.5f && p.x < tx ? Hex(0xdfeeff) : Hex(0x0f2a2a), Cover(d, aa));
        }
        c = Over(c, drift, Cover(p.y - near, aa));
        // Tall pines in front, heavy with snow.
        static const vec2 kFront[] = {{0.07f, 0.34f}, {0.19f, 0.26f}, {1.26f, 0.3f}};
        for (const vec2 tree : kFront) {
          // The formula of near at the trunk's x, lowered by 0.03 so that the foot stands inside
          // the drift. It has to follow any change to near.
          const float root = 0.14f + 0.04f * std::sin(tree.x * 3.0f + 2.0f) - 0.03f;
          const float d = scenery::Pine(p, vec2(tree.x, root), tree.y, tree.y * 0.5f);
          const float band = std::sin((p.y - root) / tree.y * 22.0f + 1.0f);
          // Needles get lighter towards the left of the trunk.
          const vec3 needles =
              glm::mix(Hex(0x0c2622), Hex(0x1d4a3c), Smooth(tree.x + 0.02f, tree.x - 0.05f, p.x));
          c = Over(c, band > 0.55f ? Hex(0xe6f2ff) : needles, Cover(d, aa));
        }
        // A cabin with warm windows.
        const vec2 cabin(0.95f, near + 0.02f);
        c = Over(c, Hex(0x5a3a28),
                 Cover(SdBox(p, cabin + vec2(0.0f, 0.03f), vec2(0.06f, 0.035f)), aa));
        c = Over(c, Hex(0xf2f7ff),
                 Cover(SdTriangle(p, cabin + vec2(-0.08f, 0.06f), cabin + vec2(0.08f, 0.06f),
                                  cabin + vec2(0.0f, 0.11f)),
                       aa));
        for (int wdw = 0; wdw < 2; ++wdw) {
          const vec2 wc = cabin + vec2(-0.03f + 0.06f * wdw, 0.035f);
          // The halo goes on before its pane, so a window's own glow does not wash out its flat
          // colour.
          c += Hex(0xffb347) * Glow(p, wc, 0.02f) * 0.25f;
          c = Over(c, Hex(0xffd27a), Cover(SdBox(p, wc, vec2(0.012f, 0.012f)), aa));
        }
        return glm::min(c, vec3(1.0f));
      }};
}

Picture MoonlitCity() {
  constexpr int w = SizedWidth(320, 256), h = SizedHeight(320, 256);
  const float aa = 1.0f / h;
  return {
      "05.jpg", w, h, 2, [aa](vec2 p) {
        constexpr float water = 0.22f;
        // The scene above the water is a function of its own point, so the river can call it again
        // at a mirrored position.
        auto skyline = [aa](vec2 q) {
          vec3 c = Ramp({{0.2f, Hex(0x5b3f8c)}, {0.5f, Hex(0x2a2a6e)}, {1.0f, Hex(0x0b1030)}}, q.y);
          // Stars come before the moon, whose disc then hides those behind it; the clouds follow
          // and may drift across both.
          c = sky::Stars(c, q, 501, 45.0f, aa);
          // Moon with craters and a halo.
          const vec2 moon(0.95f, 0.78f);
          c += Hex(0xbfc8ff) * Glow(q, moon, 0.09f) * 0.35f;
          const float md = SdCircle(q, moon, 0.075f);
          vec3 surface = Hex(0xfff6d8) * (0.85f + 0.2f * Fbm((q - moon) * 25.0f, 502, 3));
          c = Over(c, surface, Cover(md, aa));
          c = scenery::Clouds(c, q, 503, 0.25f, Hex(0x8f7fc0), Hex(0x3a3070), vec2(1.5f, 7.0f));
          // Two rows of buildings with lit windows.
          for (int row = 0; row < 2; ++row) {
            const float bw = row == 0 ? 0.05f : 0.07f;
            const int k = static_cast<int>(std::floor(q.x / bw));
            // The back row tops out between 0.44 and 0.69, the front row between 0.32 and 0.60.
            // The front row is drawn second and replaces the back one where they overlap.
            const float top = 0.32f + (row == 0 ? 0.12f : 0.0f) +
                              (row == 0 ? 0.25f : 0.28f) * Hash({k, row}, 504);
            const float base = water;
            if (q.y > top || q.y < base)
              continue;
            const float left = static_cast<float>(k) * bw;
            // f.x is a fraction of the building's width, but f.y stays in p units. Window rows are
            // therefore 0.025 high on tall and low buildings alike.
            const vec2 f((q.x - left) / bw, (q.y - base));
            vec3 wall = row == 0 ? Hex(0x2b2550) : Hex(0x171433);
            wall *= 0.9f + 0.2f * Hash({k, row + 4}, 504);
            const float edgeShade = Smooth(0.9f, 1.0f, f.x);
            wall *= 1.0f - 0.3f * edgeShade;
            const vec2 win(glm::fract(f.x * 4.0f), glm::fract(f.y * 40.0f));
            // The columns run from 0 to 3 and each building shifts them by 8, so window ids do not
            // repeat between buildings of one row.
            const glm::ivec2 winId(static_cast<int>(f.x * 4.0f) + k * 8,
                                   static_cast<int>(f.y * 40.0f));
            // Keeps the panes apart and leaves plain wall at both sides and for 0.015 under the
            // roof.
            const bool inWindow = std::fabs(win.x - 0.5f) < 0.25f &&
                                  std::fabs(win.y - 0.5f) < 0.3f && f.x > 0.1f && f.x < 0.9f &&
                                  q.y < top - 0.015f;
            if (inWindow && Hash(winId, 505 + row) < 0.45f) {
              wall = glm::mix(Hex(0xffd166), Hex(0xff9f68), Hash(winId, 506));
            }
            c = wall;
          }
          return c;
        };
        if (p.y >= water)
          return skyline(p);
        // River with the city reflected in broken stripes.
        const float depth = water - p.y;
        // The noise is 30 times finer vertically than horizontally, so thin horizontal stripes of
        // the reflection shift sideways by up to 0.02.
        const float ripple = (Fbm(vec2(p.x * 4.0f, p.y * 120.0f), 507, 3) - 0.5f) * 0.04f;
        // Mirrors the point at the waterline: p.y = 0.15 is 0.07 below it and looks up the skyline
        // at 0.292. The 0.002 keeps the lookup clear of the buildings' lower limit.
        vec3 c = skyline(vec2(p.x + ripple, water + depth * 1.0f + 0.002f)) * 0.55f;
        // The share of water colour grows from 0.35 at the far bank to 0.57 at the bottom edge.
        c = glm::mix(c, Hex(0x101838), 0.35f + depth);
        // 0.95 repeats the x of the moon, which is local to skyline; the glitter has to move with
        // it.
        const float moonPath = std::exp(-std::pow((p.x - 0.95f + ripple * 2.0f) / 0.05f, 2.0f));
        c += Hex(0xfff0c0) * moonPath *
             Smooth(0.5f, 0.7f, Fbm(vec2(p.x * 20.0f, p.y * 150.0f), 508, 2)) * 0.7f;
        // A bridge in front: deck, piers and lamps.
        if (p.y > 0.13f && p.y < 0.16f)
          c = Hex(0x0e0b22);
        // A pier every 0.35 of p.x, about 0.028 wide, from the bottom edge up to the top of the
        // deck.
        if (std::fabs(glm::fract(p.x * 9.0f / 3.14159f) - 0.5f) < 0.04f && p.y < 0.16f)
          c = Hex(0x0e0b22);
        // Both axes are scaled by 12, so the lamps stay round and repeat every 1/12. The radius
        // 0.08 and softness 0.06 are in those units, about 0.0067 and 0.005 in p.
        const float lamp = glm::length(vec2(glm::fract(p.x * 12.0f) - 0.5f, (p.y - 0.17f) * 12.0f));
        c = Over(c, Hex(0xffe08a), Cover(lamp - 0.08f, 0.06f));
        return glm::min(c, vec3(1.0f));
      }};
}

Picture Constellations() {
  constexpr int w = SizedWidth(288, 320), h = SizedHeight(288, 320);
  const float aa = 1.0f / h;
  // Stars of three figures, joined by thin lines.
  static const vec2 kFigures[][6] = {
      {{0.12f, 0.9f}, {0.22f, 0.84f}, {0.3f, 0.88f}, {0.4f, 0.82f}, {0.48f, 0.74f}, {0.38f, 0.7f}},
      {{0.6f, 0.92f}, {0.66f, 0.8f}, {0.76f, 0.76f}, {0.7f, 0.66f}, {0.62f, 0.6f}, {0.8f, 0.6f}},
      {{0.18f, 0.58f},
       {0.28f, 0.52f},
       {0.24f, 0.44f},
       {0.34f, 0.4f},
       {0.44f, 0.46f},
       {0.5f, 0.56f}}};
  return {
      "06.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Ramp({{0.2f, Hex(0x3b5b9a)}, {0.5f, Hex(0x1a2a5e)}, {1.0f, Hex(0x0a0f2e)}}, p.y);
        // The Milky Way across the sky.
        const float band = std::exp(-std::pow((p.y - 0.9f + 0.6f * p.x) * 3.5f, 2.0f));
        const float gas = sky::Nebula(p * 3.5f, 601);
        c += Hex(0xc7b6ff) * band * Smooth(0.3f, 0.8f, gas) * 0.55f;
        // Weighting the dark lanes by band confines them to the Milky Way, where they take away up
        // to half the light.
        c *= 1.0f - band * 0.5f * Smooth(0.55f, 0.7f, Fbm(p * 9.0f, 602, 4));
        c = sky::Stars(c, p, 603, 55.0f, aa);
        c = sky::Stars(c, p, 604, 12.0f, aa * 1.4f, true);
        for (const auto& figure : kFigures) {
          for (int i = 0; i < 6; ++i) {
            // The first star has no predecessor, so six stars give five lines and the figure stays
            // open.
            if (i > 0)
              c = Over(c, Hex(0x9fd3ff),
                       Cover(SdSegment(p, figure[i - 1], figure[i], 0.0008f), aa) * 0.55f);
            c += Hex(0xfff2c8) * std::exp(-glm::length(p - figure[i]) / (aa * 1.5f)) * 1.2f;
            c = Over(c, Hex(0xfff8e0), Cover(SdCircle(p, figure[i], 0.006f), aa));
          }
        }
        // A shooting star.
        c = Over(c, Hex(0xffffff),
                 Cover(SdSegment(p, vec2(0.62f, 0.45f), vec2(0.78f, 0.5f), 0.0012f), aa) *
                     Smooth(0.62f, 0.78f, p.x));
        // Hills and a forest silhouette with a tent and a campfire.
        const float hill = 0.2f + 0.05f * std::sin(p.x * 4.0f + 0.5f);
        // Skips the costly meadow noise for the sky. The 0.01 margin is about ten pixels, more
        // than the soft edge of the hill needs.
        if (p.y < hill + 0.01f) {
          // Moonlit meadow: tufts of grass, warm light from the fire and fireflies.
          vec3 meadow = glm::mix(Hex(0x0f2230), Hex(0x2a4a48), Fbm(p * vec2(25.0f, 60.0f), 606, 4));
          meadow *= 0.8f + 0.4f * Smooth(hill - 0.15f, hill, p.y);
          meadow += Hex(0xff8a3d) * Glow(p, vec2(0.52f, 0.12f), 0.09f) * 0.3f;
          const VoronoiCell fly = Voronoi(p * 30.0f, 607);
          // The hash depends on the cell alone, so a cell has its firefly or lacks it as a whole;
          // roughly three in ten do.
          if (Hash(fly.cell, 608) < 0.3f) {
            meadow += Hex(0xfff27a) * std::exp(-fly.f1 * 14.0f) * 0.9f;
          }
          // Evenly spaced vertical blades, 90 per unit of p.x, bent by the noise added to the
          // phase.
          const float blade =
              std::fabs(glm::fract(p.x * 90.0f + 3.0f * Fbm(p * 8.0f, 609, 2)) - 0.5f);
          meadow = glm::mix(meadow, meadow * 1.4f, Smooth(0.1f, 0.0f, blade) * 0.5f);
          c = Over(c, meadow, Cover(p.y - hill, aa));
        }
        const float cellW = 0.04f;
        const int k = static_cast<int>(std::floor(p.x / cellW));
        // Two cells each way are needed here: the tallest pine, 0.22, reaches 0.0495 sideways,
        // more than a cell of 0.04. One standing at the right side of cell k - 2 still touches
        // cell k.
        for (int j = k - 2; j <= k + 2; ++j) {
          if (Hash({j, 0}, 605) < 0.25f)
            continue;
          const float tx = (static_cast<float>(j) + Hash({j, 2}, 605)) * cellW;
          // A clearing for the tent and the fire. The test uses the trunk, not the pixel, so a
          // tree is kept or dropped whole and is never cut off.
          if (tx > 0.35f && tx < 0.62f)
            continue;
          // The hill formula again, at the trunk's x and 0.02 lower; keep it in step with hill.
          const float root = 0.2f + 0.05f * std::sin(tx * 4.0f + 0.5f) - 0.02f;
          const float th = 0.1f + 0.12f * Hash({j, 1}, 605);
          c = Over(c, Hex(0x08121a), Cover(scenery::Pine(p, vec2(tx, root), th, th * 0.45f), aa));
        }
        // The meadow's firelight uses this position as literal numbers, so both have to move
        // together. This second glow comes after the pines and therefore lights them too.
        const vec2 fire(0.52f, 0.12f);
        c += Hex(0xff8a3d) * Glow(p, fire, 0.05f) * 0.35f;
        c = Over(
            c, Hex(0xc25a2c),
            Cover(SdTriangle(p, vec2(0.36f, 0.13f), vec2(0.46f, 0.13f), vec2(0.41f, 0.2f)), aa));
        // A smaller, darker triangle on the same base line forms the opening, so it has to follow
        // the tent.
        c = Over(c, Hex(0x3a1a10),
                 Cover(SdTriangle(p, vec2(0.395f, 0.13f), vec2(0.425f, 0.13f), vec2(0.41f, 0.165f)),
                       aa));
        const float flame = SdTriangle(p, fire + vec2(-0.015f, 0.0f), fire + vec2(0.015f, 0.0f),
                                       fire + vec2(0.0f, 0.04f));
        c = Over(c, Hex(0xffb347), Cover(flame, aa));
        // Adding 0.006 to the distance shrinks the shape by that much on its sides, which leaves a
        // bright core inside the flame.
        c = Over(c, Hex(0xfff0a0), Cover(flame + 0.006f, aa));
        return glm::min(c, vec3(1.0f));
      }};
}

}  // namespace

std::vector<Picture> SpaceSkies() {
  return {Aurora(), MoonlitCity(), Constellations()};
}

}  // namespace picgen
