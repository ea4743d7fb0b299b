// Landscapes 07-09: a sunset beach with palms, a lighthouse on a cliff, desert mesas at dusk.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/scenery.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;
using scenery::Ridge;

// A palm silhouette: a curved trunk and drooping fronds; returns a signed distance.
float Palm(vec2 p, vec2 root, float height, float lean) {
  // Larger than the distances that matter near the palm, so the first close segment replaces it;
  // fmin then merges trunk and fronds into one shape.
  float d = 1.0f;
  const int segments = 8;
  vec2 prev = root;
  for (int i = 1; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    // The lean grows with t squared, so the trunk leaves the ground upright and bends towards the
    // top. With a lean of 0.12 it has moved 0.03 sideways at half height.
    const vec2 cur = root + vec2(lean * t * t, height * t);
    d = std::fmin(d, SdSegment(p, prev, cur, height * (0.03f - 0.012f * t)));
    prev = cur;
  }
  const vec2 top = prev;
  for (int f = 0; f < 7; ++f) {
    // Seven fronds fan out over half a turn, from 0.2 radians on the right to just below level on
    // the left.
    const float angle = 0.2f + 3.14159f * static_cast<float>(f) / 6.0f;
    const vec2 dir(std::cos(angle), std::sin(angle) * 0.6f);
    vec2 a = top;
    for (int s = 1; s <= 5; ++s) {
      const float t = static_cast<float>(s) / 5.0f;
      // The droop grows with t squared and reaches a quarter of the palm's height at the tip. The
      // middle frond therefore rises first and ends only about 0.015 heights above the crown.
      const vec2 b = top + dir * height * 0.45f * t - vec2(0.0f, height * 0.25f * t * t);
      d = std::fmin(d, SdSegment(p, a, b, height * 0.035f * (1.0f - 0.8f * t)));
      a = b;
    }
  }
  return d;
}

Picture SunsetBeach() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  // A softening width of 1.2 pixels, as y runs from 0 to 1 over the picture's height. The lambda
  // copies it and so does not depend on this local variable. Layers inside are painted back to
  // front.
  const float aa = 1.2f / h;
  return {
      "07.jpg", w, h, 3, [aa](vec2 p) {
        const float horizon = 0.45f;
        const vec2 sun(0.62f, horizon + 0.03f);
        vec3 c;
        if (p.y >= horizon) {
          c = Ramp({{horizon, Hex(0xffd166)},
                    {0.58f, Hex(0xff8c5a)},
                    {0.75f, Hex(0xd8527c)},
                    {1.0f, Hex(0x4b2a7a)}},
                   p.y);
          c = scenery::Clouds(c, p, 111, 0.45f, Hex(0xffb37a), Hex(0x8e3f7a), vec2(1.4f, 7.0f));
          // Painted only in the sky branch, so the sea cuts the low sun off at the horizon.
          c = scenery::SunGlow(c, p, sun, 0.08f, Hex(0xfff1b8), aa);
          // Far island.
          const float island = horizon + 0.05f * std::exp(-std::pow((p.x - 0.18f) * 9.0f, 2.0f)) +
                               0.02f * std::exp(-std::pow((p.x - 0.3f) * 12.0f, 2.0f)) - 0.002f;
          // The two bumps peak near x = 0.18 and 0.3, the taller at about y = 0.5. The small 0.002
          // drop keeps their flat tails below the horizon.
          c = Over(c, Hex(0x5a2d5e), Cover(p.y - island, aa));
        } else {
          // Sea: deepening colour with a glittering path under the sun.
          const float depth = horizon - p.y;
          c = Ramp({{0.0f, Hex(0xf0906a)}, {0.12f, Hex(0xb0507a)}, {0.3f, Hex(0x4a3a7e)}}, depth);
          // Dividing by depth packs the waves closer together towards the horizon, as perspective
          // does: the x factor is 36 at depth 0 and 4 at depth 0.4. The added 0.05 prevents a
          // division by zero at the horizon.
          const float waves =
              Fbm(vec2(p.x * 12.0f / (depth + 0.05f) * 0.15f, depth * 90.0f), 112, 3);
          c *= 0.85f + 0.3f * waves;
          // The light path widens towards the viewer, from a spread of 0.05 at the horizon to 0.2
          // at depth 0.25.
          const float path = std::exp(-std::pow((p.x - sun.x) / (0.05f + depth * 0.6f), 2.0f));
          const float glitter = Smooth(0.55f, 0.7f, Fbm(vec2(p.x * 40.0f, depth * 260.0f), 113, 2));
          c = Over(c, Hex(0xffe9a8), path * (0.3f + 0.7f * glitter));
        }
        // Beach with a foamy wave edge.
        const float shore =
            0.2f + 0.03f * std::sin(p.x * 6.0f + 1.0f) + 0.012f * std::sin(p.x * 23.0f);
        // The margin of 0.02 leaves room for the foam, which reaches at most 0.007 above the shore
        // line before softening.
        if (p.y < shore + 0.02f) {
          vec3 sand = glm::mix(Hex(0xc98a5a), Hex(0xf2bc7e), Smooth(0.0f, shore, p.y));
          sand *= 0.9f + 0.2f * Fbm(p * vec2(80.0f, 120.0f), 114, 2);
          // The top 0.05 of the beach turns darker towards the water, by up to half of the wet
          // colour.
          const float wet = Smooth(shore - 0.05f, shore, p.y);
          sand = glm::mix(sand, Hex(0x9a5a6a), wet * 0.5f);
          c = Over(c, sand, Cover(p.y - shore, aa));
          c = Over(
              c, Hex(0xfff0e0),
              Cover(std::fabs(p.y - shore) - 0.004f - 0.003f * std::sin(p.x * 60.0f), aa) * 0.8f);
          // Shells and pebbles.
          const VoronoiCell pebble = Voronoi(p * 40.0f, 115);
          // Positions are scaled by 40, so the site is divided back before it is compared with the
          // shore. Testing the site rather than the pixel keeps or drops a pebble whole, and
          // hashing the cell gives it one colour.
          if (Hash(pebble.cell, 116) < 0.12f && pebble.site.y / 40.0f < shore - 0.03f) {
            c = Over(c, Hash(pebble.cell, 117) < 0.5f ? Hex(0xfff5ee) : Hex(0x8a5a4a),
                     Cover(pebble.f1 - 0.18f, 0.1f));
          }
        }
        // Palms.
        const float palm = std::fmin(Palm(p, vec2(0.12f, 0.08f), 0.55f, 0.12f),
                                     Palm(p, vec2(1.22f, 0.1f), 0.45f, -0.14f));
        // The smaller, lighter palm goes in first so that the two large ones stand in front of it.
        const float palm2 = Palm(p, vec2(0.3f, 0.14f), 0.32f, 0.08f);
        c = Over(c, Hex(0x3a1f3a), Cover(palm2, aa));
        c = Over(c, Hex(0x24122a), Cover(palm, aa));
        // Gulls.
        for (int b = 0; b < 3; ++b) {
          const vec2 q = p - vec2(0.78f + 0.08f * b, 0.8f + 0.04f * (b % 2));
          // Mirrored by fabs, the curve rises from y = -0.01 at the body to about 0 at the wing
          // tips.
          const float wing =
              std::fabs(q.y + 0.01f - 0.9f * std::fabs(q.x) * (1.0f - 20.0f * std::fabs(q.x)));
          // The maximum intersects the thin curve with a width limit of 0.018; without it the
          // wings would carry on down across the picture.
          c = Over(c, Hex(0x3a1f3a), Cover(std::fmax(wing - 0.003f, std::fabs(q.x) - 0.018f), aa));
        }
        return c;
      }};
}

Picture Lighthouse() {
  constexpr int w = SizedWidth(256, 320), h = SizedHeight(256, 320);
  const float aa = 1.2f / h;
  return {
      "08.jpg", w, h, 2, [aa](vec2 p) {
        const float horizon = 0.42f;
        vec3 c;
        if (p.y >= horizon) {
          c = Ramp({{horizon, Hex(0xd6eef8)}, {0.8f, Hex(0x7fbde8)}, {1.0f, Hex(0x3f86d0)}}, p.y);
          c = scenery::Clouds(c, p, 121, 0.55f, Hex(0xffffff), Hex(0xa9b8d0), vec2(2.4f, 5.0f));
        } else {
          const float depth = horizon - p.y;
          c = Ramp({{0.0f, Hex(0x4a90b8)}, {0.2f, Hex(0x236d9a)}, {0.42f, Hex(0x124e78)}}, depth);
          // The depth term changes fastest near zero, which squeezes the crests together towards
          // the horizon.
          const float crest = Fbm(vec2(p.x * 6.0f, depth * 40.0f / (depth + 0.1f) * 2.0f), 122, 4);
          c = Over(c, Hex(0xd8f0ff), Smooth(0.62f, 0.72f, crest) * 0.7f);
          c *= 0.9f + 0.2f * Fbm(p * vec2(20.0f, 80.0f), 123, 2);
        }
        // Cliff on the right with grass on top.
        const float cliffTop = 0.45f + 0.06f * Fbm(vec2(p.x * 3.0f, 2.0f), 124, 4);
        // The last term moves the edge left as y falls, by 0.04 at y = 0.05, so the cliff is
        // broader at its foot.
        const float cliffEdge =
            0.32f + 0.05f * Fbm(vec2(p.y * 6.0f, 1.0f), 125, 4) - 0.1f * (0.45f - p.y);
        // Negative only where the point is both below the top and right of the edge.
        const float cliff = std::fmax(p.y - cliffTop, cliffEdge - p.x);
        if (cliff < 0.02f) {
          // Flat blocks of layered rock, darker where the face turns away towards the sea.
          const VoronoiCell rock = Voronoi(p * vec2(7.0f, 24.0f), 126, 0.8f);
          // Taken from the cell's site, not the pixel, so a block keeps one layer colour
          // throughout.
          const float strata = rock.site.y / 24.0f * 30.0f;
          vec3 stone = glm::mix(Hex(0x7a6452), Hex(0xc2ab8c), 0.5f + 0.5f * std::sin(strata));
          stone *= 0.85f + 0.3f * Hash(rock.cell, 127);
          stone *= 0.8f + 0.3f * Fbm(p * 60.0f, 129, 2);
          // The two nearest distances are equal on a cell border, so the difference falls to 0
          // there and darkens the joints.
          stone *= 0.55f + 0.45f * Smooth(0.0f, 0.25f, rock.f2 - rock.f1);
          stone *= 0.7f + 0.3f * Smooth(cliffEdge, cliffEdge + 0.12f, p.x);
          const float grass = Smooth(cliffTop - 0.035f, cliffTop - 0.02f, p.y);
          stone = glm::mix(stone, Hex(0x5f9e3a) * (0.85f + 0.3f * Fbm(p * 90.0f, 128, 2)), grass);
          c = Over(c, stone, Cover(cliff, aa));
        }
        // Foam where the sea meets the cliff.
        const float foamLine = std::fabs(
            p.x - (0.32f + 0.05f * Fbm(vec2(p.y * 6.0f, 1.0f), 125, 4) - 0.1f * (0.45f - p.y)));
        // The bounds are reversed on purpose: foam is strongest on the line and gone 0.03 away
        // from it.
        if (p.y < horizon - 0.02f)
          c = Over(c, Hex(0xffffff),
                   Smooth(0.03f, 0.0f, foamLine) * Smooth(0.4f, 0.6f, Fbm(p * 50.0f, 129, 2)));
        // The lighthouse: red and white bands, a gallery, a lamp room and a dome.
        const float lx = 0.6f;
        const float base = 0.48f;
        const float top = 0.84f;
        const float t = (p.y - base) / (top - base);
        // The tower narrows from a half width of 0.055 at the base to 0.035 at the top.
        const float half = 0.055f - 0.02f * t;
        const float tower = std::fmax(std::fabs(p.x - lx) - half, std::fmax(base - p.y, p.y - top));
        // Five bands, with 0, 2 and 4 red: t = 0.3 gives floor(1.5) = 1, a white one.
        const bool red = static_cast<int>(std::floor(t * 5.0f)) % 2 == 0;
        vec3 wall = red ? Hex(0xd32f2f) : Hex(0xf5f5f5);
        wall *= 0.8f + 0.3f * Smooth(lx + half, lx - half * 0.5f, p.x);
        c = Over(c, wall, Cover(tower, aa));
        // Wider than the tower's top, 0.05 against 0.035, so the gallery overhangs it.
        c = Over(c, Hex(0x263238),
                 Cover(SdBox(p, vec2(lx, top + 0.006f), vec2(0.05f, 0.006f)), aa));
        c = Over(c, Hex(0xfff59d), Cover(SdBox(p, vec2(lx, top + 0.03f), vec2(0.028f, 0.02f)), aa));
        c = Over(c, Hex(0x263238), Cover(SdBox(p, vec2(lx, top + 0.03f), vec2(0.003f, 0.02f)), aa));
        // A circle cut off below its centre leaves the upper half, resting on the lamp room's roof
        // at top + 0.05.
        c = Over(
            c, Hex(0xb71c1c),
            Cover(std::fmax(SdCircle(p, vec2(lx, top + 0.05f), 0.03f), top + 0.05f - p.y), aa));
        c = Over(c, Hex(0x37474f),
                 Cover(SdBox(p, vec2(lx, base + 0.03f), vec2(0.012f, 0.03f)), aa));
        // Light beams.
        const vec2 lamp(lx, top + 0.03f);
        const vec2 q = p - lamp;
        // The beam dips and spreads with distance: 0.25 to the left its middle is 0.045 below the
        // lamp and its half width 0.034.
        const float beam = std::fabs(q.y - q.x * 0.18f) - 0.004f - std::fabs(q.x) * 0.12f;
        // Only the seaward side is lit, starting just outside the lamp room, whose half width is
        // 0.028, and fading out by 0.5.
        if (std::fabs(q.x) > 0.03f && q.x < 0.0f)
          c = Over(c, Hex(0xfffde0),
                   Cover(beam, 0.02f) * 0.5f * Smooth(0.5f, 0.0f, std::fabs(q.x)));
        // Keeper's cottage.
        const float cot = SdBox(p, vec2(0.78f, 0.5f), vec2(0.06f, 0.03f));
        c = Over(c, Hex(0xeceff1), Cover(cot, aa));
        // The roof stands on the wall top, 0.5 + 0.03, and overhangs the walls by 0.01 on both
        // sides.
        c = Over(
            c, Hex(0x455a64),
            Cover(SdTriangle(p, vec2(0.71f, 0.53f), vec2(0.85f, 0.53f), vec2(0.78f, 0.58f)), aa));
        c = Over(c, Hex(0x4fc3f7), Cover(SdBox(p, vec2(0.76f, 0.505f), vec2(0.01f, 0.01f)), aa));
        // Gulls and a small sailing boat.
        for (int b = 0; b < 3; ++b) {
          const vec2 g = p - vec2(0.2f + 0.1f * b, 0.75f + 0.05f * (b % 2));
          const float wing =
              std::fabs(g.y + 0.01f - 0.9f * std::fabs(g.x) * (1.0f - 22.0f * std::fabs(g.x)));
          c = Over(c, Hex(0x37474f), Cover(std::fmax(wing - 0.0025f, std::fabs(g.x) - 0.016f), aa));
        }
        const vec2 boat(0.15f, 0.37f);
        // Hull: a trapezoid, wider at the deck.
        const float hull =
            std::fmax(std::fabs(p.y - boat.y) - 0.012f,
                      std::fabs(p.x - boat.x) - 0.035f - (p.y - boat.y + 0.012f) * 0.6f);
        // The hull's half width grows from 0.035 at the keel to about 0.049 at the deck, 0.024
        // higher.
        c = Over(c, Hex(0x5d4037), Cover(hull, aa));
        c = Over(c, Hex(0xfafafa),
                 Cover(SdTriangle(p, boat + vec2(-0.035f, 0.015f), boat + vec2(0.03f, 0.015f),
                                  boat + vec2(0.0f, 0.1f)),
                       aa));
        c = Over(c, Hex(0xff7043),
                 Cover(SdTriangle(p, boat + vec2(0.005f, 0.02f), boat + vec2(0.04f, 0.02f),
                                  boat + vec2(0.005f, 0.08f)),
                       aa));
        return c;
      }};
}

Picture DesertMesas() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.2f / h;
  return {
      "09.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Ramp({{0.35f, Hex(0xffcf7a)},
                       {0.6f, Hex(0xf08a5d)},
                       {0.85f, Hex(0x9c4f8a)},
                       {1.0f, Hex(0x3f3a82)}},
                      p.y);
        c = scenery::SunGlow(c, p, vec2(0.3f, 0.5f), 0.06f, Hex(0xfff0c0), aa);
        c = scenery::Clouds(c, p, 131, 0.35f, Hex(0xffc7a0), Hex(0xa25a7e), vec2(1.5f, 8.0f));
        // Mesas: flat tops, steep sides, striped rock.
        static const float kCentres[] = {0.2f, 0.75f, 1.15f};
        static const float kWidths[] = {0.16f, 0.22f, 0.12f};
        static const float kTops[] = {0.55f, 0.62f, 0.5f};
        for (int m = 0; m < 3; ++m) {
          const float dx = std::fabs(p.x - kCentres[m]) - kWidths[m];
          // Level while dx is negative, then falling three units per unit sideways. The middle
          // mesa at x = 1.02 has dx = 0.05, so its top drops from 0.62 to 0.47 before the ripple.
          const float top = kTops[m] - std::fmax(dx, 0.0f) * 3.0f + 0.008f * std::sin(p.x * 50.0f);
          // There is no lower limit: the rock runs down to the bottom, where the dunes painted
          // later hide its foot.
          const float cov = Cover(p.y - top, aa);
          if (cov <= 0.0f)
            continue;
          const float strata = p.y * 70.0f + 2.0f * Fbm(p * vec2(8.0f, 3.0f), 132 + m, 3);
          vec3 rock = glm::mix(Hex(0xb5482c), Hex(0xe0864c), 0.5f + 0.5f * std::sin(strata));
          rock = glm::mix(rock, Hex(0x7a2e24), Smooth(0.6f, 0.9f, std::sin(strata * 0.37f)));
          // Darkens the side slopes and the outer 0.03 of the flat top.
          rock *= dx > -0.03f ? 0.75f : 1.0f;
          // Haze weakens from 0.25 to 0.175 to 0.1, so the mesas painted first look farthest away.
          rock = glm::mix(rock, Hex(0xd88a8a), 0.25f * (1.0f - static_cast<float>(m) * 0.3f));
          c = Over(c, rock, cov);
        }
        // Dunes with ripples.
        const float dune = 0.3f + 0.05f * std::sin(p.x * 4.0f + 1.0f) +
                           0.03f * Fbm(vec2(p.x * 5.0f, 0.0f), 134, 3);
        if (p.y < dune + 0.01f) {
          vec3 sand = glm::mix(Hex(0xc7703c), Hex(0xf2b36a), Smooth(dune - 0.2f, dune, p.y));
          // Ripples repeat about every 0.031 in y, and the noise in the phase bends them out of
          // straight lines.
          sand *= 0.9f + 0.1f * std::sin(p.y * 200.0f + 8.0f * Fbm(p * 6.0f, 135, 3));
          c = Over(c, sand, Cover(p.y - dune, aa));
        }
        // Saguaro cacti and desert shrubs.
        static const vec2 kCacti[] = {{0.12f, 0.1f}, {0.55f, 0.2f}, {1.05f, 0.06f}, {0.85f, 0.24f}};
        // Paired with kCacti by index; both must keep four entries to match the loop.
        static const float kSizes[] = {0.28f, 0.12f, 0.32f, 0.1f};
        for (int k = 0; k < 4; ++k) {
          const vec2 b = kCacti[k];
          const float s = kSizes[k];
          float d = SdSegment(p, b, b + vec2(0.0f, s), s * 0.09f);
          // Arms are built from a level and an upright segment sharing an end point, so the elbow
          // has no gap. Offsets scale with s: at 0.28 this arm leaves the trunk 0.126 up.
          d = std::fmin(d, SdSegment(p, b + vec2(0.0f, s * 0.45f), b + vec2(-s * 0.22f, s * 0.45f),
                                     s * 0.06f));
          d = std::fmin(d, SdSegment(p, b + vec2(-s * 0.22f, s * 0.45f),
                                     b + vec2(-s * 0.22f, s * 0.75f), s * 0.06f));
          d = std::fmin(
              d, SdSegment(p, b + vec2(0.0f, s * 0.3f), b + vec2(s * 0.2f, s * 0.3f), s * 0.06f));
          d = std::fmin(d, SdSegment(p, b + vec2(s * 0.2f, s * 0.3f), b + vec2(s * 0.2f, s * 0.6f),
                                     s * 0.06f));
          // Dividing by s makes the ribs scale with the plant, so the trunk shows about 14 of them
          // at any size.
          vec3 green =
              Hex(0x3d6b35) * (0.8f + 0.4f * (0.5f + 0.5f * std::sin((p.x - b.x) * 500.0f / s)));
          // Odd entries, the two small plants, get one flat muted green without ribs.
          c = Over(c, k % 2 == 1 ? Hex(0x55704a) : green, Cover(d, aa));
        }
        return c;
      }};
}

}  // namespace

std::vector<Picture> LandscapesCoast() {
  // The file names are fixed inside the recipes, so this order has to follow them, 07 to 09.
  return {SunsetBeach(), Lighthouse(), DesertMesas()};
}

}  // namespace picgen
