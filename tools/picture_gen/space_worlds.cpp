// Space 07-09: a ringed planet with moons, the Earth rising over a cratered moon, a row of planets.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/sky.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

// A lit sphere: bands or noise on the surface, day side towards `light`.
vec3 Sphere(vec3 c, vec2 p, vec2 centre, float radius, vec3 light, vec3 surface, float aa) {
  // q measures the pixel in sphere radii from the centre, so the outline lies at length 1 whatever
  // the radius.
  const vec2 q = (p - centre) / radius;
  const float r2 = glm::dot(q, q);
  // The cut sits beyond the outline, at about 1.095 radii, so the soft edge still gets drawn.
  if (r2 > 1.2f)
    return c;
  // The normal's z is rebuilt from x and y for a unit sphere facing the viewer. In the margin
  // where r2 is between 1 and 1.2 the root would be of a negative number, hence the clamp to 0.
  const vec3 n(q.x, q.y, std::sqrt(std::fmax(0.0f, 1.0f - r2)));
  const float diffuse = std::fmax(0.0f, glm::dot(n, glm::normalize(light)));
  // The night side keeps 8% of the surface colour. Full light gives 1.03 times it, one reason why
  // the painters cap the final colour at 1.
  const vec3 lit = surface * (0.08f + 0.95f * diffuse);
  // The distance is scaled back from radii to picture units, because aa is given in those.
  return Over(c, lit, Cover((std::sqrt(r2) - 1.0f) * radius, aa));
}

// Paints back to front for each pixel: sky, far half of the ring, planet, near half of the ring,
// moons. The order creates the depth, since there is no depth test.
Picture RingedPlanet() {
  constexpr int w = SizedWidth(300, 300), h = SizedHeight(300, 300);
  const float aa = 1.0f / h;
  // aa is captured by value because the painter is kept in the returned Picture and runs after
  // this function has ended.
  return {"07.jpg", w, h, 2, [aa](vec2 p) {
            vec3 c = Hex(0x050716);
            c += Hex(0x3a1c6e) * Smooth(0.4f, 0.8f, sky::Nebula(p * 2.0f, 701)) * 0.6f;
            c += Hex(0x1c5a7a) * Smooth(0.5f, 0.85f, sky::Nebula(p * 2.5f + 3.0f, 702)) * 0.5f;
            c = sky::Stars(c, p, 703, 45.0f, aa);
            c = sky::Stars(c, p, 704, 10.0f, aa * 1.4f, true);
            const vec2 centre(0.5f, 0.48f);
            const float radius = 0.22f;
            const vec3 light(-0.6f, 0.5f, 0.6f);
            // Ring geometry: an ellipse tilted across the planet.
            const vec2 rq = Rotate(p - centre, -0.35f) / vec2(1.0f, 0.28f);
            // Ring distance in planet radii: 1 is the planet's radius, and the ring spans about
            // 1.35 to 2.3. Flattened by 0.28, its outer edge is only 0.64 radii across the short
            // axis, so it crosses the planet's disc.
            const float rr = glm::length(rq) / radius;
            auto ringColour = [](float t) {
              // The product of two sines stays within -1 to 1, so bands stays within 0 to 1 and
              // can serve as a mix weight.
              const float bands = 0.5f + 0.5f * std::sin(t * 60.0f) * std::sin(t * 23.0f);
              vec3 col = glm::mix(Hex(0xc9a06a), Hex(0xf4e1c1), bands);
              // A narrow dark division centred on 1.82 radii; gap is subtracted from the opacity,
              // so the sky or planet shows through.
              const float gap = Smooth(0.02f, 0.0f, std::fabs(t - 1.82f));
              return vec4(col, (1.0f - gap) * Smooth(1.35f, 1.4f, t) * Smooth(2.3f, 2.2f, t) *
                                   (0.75f + 0.25f * bands));
            };
            // Splits the ring along its long axis. A pixel belongs to one half only, painted
            // either before the planet, slightly dimmed, or after it.
            const bool behind = rq.y > 0.0f;
            vec4 ring = ringColour(rr);
            if (behind)
              c = Over(c, vec3(ring) * 0.85f, ring.a);
            // Banded gas giant.
            const vec2 pq = Rotate(p - centre, -0.35f);
            // Latitude is taken in the ring's rotated frame, so the cloud bands run parallel to
            // the ring.
            const float lat = pq.y / radius;
            // Noise changes faster with latitude (6) than along the band (2), which stretches the
            // swirls lengthwise.
            const float bands = Fbm(vec2(lat * 6.0f, pq.x * 2.0f / radius), 705, 4);
            vec3 surface = Ramp({{0.0f, Hex(0xb35c34)},
                                 {0.3f, Hex(0xe8b07a)},
                                 {0.5f, Hex(0xf6dfb4)},
                                 {0.7f, Hex(0xd08a54)},
                                 {1.0f, Hex(0x8a4a2e)}},
                                glm::fract(lat * 2.2f + bands * 0.6f));
            // Distance in storm radii: 1 is the edge of an ellipse with half axes 0.045 and 0.022,
            // and the red is full from 0.6 inwards.
            const float storm = glm::length((pq - vec2(0.06f, -0.07f)) / vec2(0.045f, 0.022f));
            surface = glm::mix(surface, Hex(0xc0392b), Smooth(1.0f, 0.6f, storm));
            c = Sphere(c, p, centre, radius, light, surface, aa);
            // Ring shadow on the planet and the front half of the ring.
            if (!behind)
              c = Over(c, vec3(ring), ring.a);
            // Moons.
            c = Sphere(c, p, vec2(0.17f, 0.8f), 0.045f, light,
                       Hex(0xbfc6d6) * (0.8f + 0.3f * Fbm(p * 60.0f, 706, 3)), aa);
            c = Sphere(c, p, vec2(0.86f, 0.2f), 0.03f, light,
                       Hex(0x8fd0c8) * (0.8f + 0.3f * Fbm(p * 80.0f, 707, 3)), aa);
            c = Sphere(c, p, vec2(0.82f, 0.84f), 0.018f, light, Hex(0xe8c9a8), aa);
            return glm::min(c, vec3(1.0f));
          }};
}

Picture Earthrise() {
  constexpr int w = SizedWidth(320, 256), h = SizedHeight(320, 256);
  const float aa = 1.0f / h;
  return {
      "08.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Hex(0x03040c);
        c = sky::Stars(c, p, 801, 50.0f, aa);
        c = sky::Stars(c, p, 802, 10.0f, aa * 1.4f, true);
        // Blue planet with continents and clouds.
        const vec2 centre(0.85f, 0.62f);
        const float radius = 0.2f;
        // Surface noise is sampled in planet radii, so the map moves and scales with the planet.
        const vec2 q = (p - centre) / radius;
        vec3 surface = Hex(0x1e63b8);
        const float land = Fbm(q * 2.2f + vec2(3.0f, 1.0f), 803, 5);
        // Noise below 0.52 stays sea and above 0.55 is land; land turns from green to sand between
        // 0.6 and 0.75. A value of 0.58 is thus plain green.
        surface =
            glm::mix(surface, glm::mix(Hex(0x3f8f3a), Hex(0xc8a86a), Smooth(0.6f, 0.75f, land)),
                     Smooth(0.52f, 0.55f, land));
        surface = glm::mix(surface, vec3(1.0f), Smooth(0.55f, 0.75f, Fbm(q * 3.5f, 804, 5)) * 0.9f);
        // Ice caps begin at 0.75 radii above and below the middle. They come after the clouds and
        // so cover them.
        surface = glm::mix(surface, vec3(1.0f), Smooth(0.75f, 0.9f, std::fabs(q.y)));
        // Air glow that fades outwards: at 1.1 radii the factor is exp(-1.8) * 0.5, about 0.08. It
        // is added before the sphere, whose disc then hides the inner part.
        c += Hex(0x4aa8ff) * std::exp(-std::fmax(0.0f, glm::length(q) - 1.0f) * 18.0f) * 0.5f *
             Smooth(0.9f, 1.0f, glm::length(q));
        c = Sphere(c, p, centre, radius, vec3(-0.7f, 0.2f, 0.6f), surface, aa);
        // Lunar ground with craters, lit from the left.
        const float horizon =
            0.3f + 0.04f * std::sin(p.x * 3.0f) + 0.02f * Fbm(vec2(p.x * 8.0f, 0.0f), 805, 3);
        // The extra 0.01 above the horizon leaves room for the antialiased edge.
        if (p.y < horizon + 0.01f) {
          const vec2 g(p.x, (p.y - horizon) * 3.0f);  // foreshortened ground
          vec3 ground = glm::mix(Hex(0x5d5d66), Hex(0xb6b6bf), Fbm(g * 12.0f, 806, 4));
          // Two layers of craters, large then small. Adding scale to each seed keeps their
          // patterns independent.
          for (int scale = 0; scale < 2; ++scale) {
            const float s = scale == 0 ? 6.0f : 14.0f;
            const VoronoiCell crater = Voronoi(g * s, 807 + scale, 0.8f);
            const float r = 0.25f + 0.15f * Hash(crater.cell, 809 + scale);
            // The test uses the cell's hash, so all pixels of a cell agree and a crater is dropped
            // whole, never in part.
            if (Hash(crater.cell, 811 + scale) < 0.5f)
              continue;
            // Offset in crater radii, with the rim at length 1; g * s matches the space the
            // Voronoi site is in.
            const vec2 rel = (g * s - crater.site) / r;
            const float d = glm::length(rel);
            // The rim peaks at 1 and vanishes at 0.8 and 1.25.
            const float rim = Smooth(0.8f, 1.0f, d) * Smooth(1.25f, 1.0f, d);
            const float bowl = Smooth(1.0f, 0.8f, d);
            // With light from the left, the rim's left half brightens by up to 35% and its right
            // half darkens by up to 14%.
            ground *= 1.0f + rim * 0.35f * (rel.x < 0.0f ? 1.0f : -0.4f);
            // Inside the bowl it is reversed: the left wall lies in shade, 35% darker, and the
            // right wall loses only 10.5%.
            ground *= 1.0f - bowl * 0.35f * (rel.x > 0.0f ? 0.3f : 1.0f);
          }
          ground = glm::mix(ground, ground * 0.6f, Smooth(horizon - 0.3f, horizon, p.y) * 0.4f);
          c = Over(c, ground, Cover(p.y - horizon, aa));
        }
        // A small lander with a flag.
        const vec2 lander(0.3f, 0.22f);
        c = Over(c, Hex(0xd4a73a),
                 Cover(SdBox(p, lander + vec2(0.0f, 0.035f), vec2(0.035f, 0.02f)), aa));
        // The cabin's base sits at 0.055, exactly the top edge of the body box (0.035 + 0.02).
        c = Over(c, Hex(0xe6e6ee),
                 Cover(SdTriangle(p, lander + vec2(-0.025f, 0.055f), lander + vec2(0.025f, 0.055f),
                                  lander + vec2(0.0f, 0.09f)),
                       aa));
        for (int leg = -1; leg <= 1; leg += 2) {
          c = Over(c, Hex(0x9a9aa6),
                   Cover(SdSegment(p, lander + vec2(0.03f * leg, 0.02f),
                                   lander + vec2(0.05f * leg, 0.0f), 0.003f),
                         aa));
        }
        c = Over(c, Hex(0xdcdce4),
                 Cover(SdSegment(p, lander + vec2(0.1f, 0.0f), lander + vec2(0.1f, 0.09f), 0.0018f),
                       aa));
        // The flag's left edge is 0.122 - 0.022 = 0.1, the x of the pole.
        c = Over(c, Hex(0xe74c3c),
                 Cover(SdBox(p, lander + vec2(0.122f, 0.075f), vec2(0.022f, 0.014f)), aa));
        return glm::min(c, vec3(1.0f));
      }};
}

Picture PlanetRow() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.0f / h;
  return {
      "09.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Hex(0x070818);
        c += Hex(0x2b1a5a) * Smooth(0.4f, 0.8f, sky::Nebula(p * 2.0f, 901)) * 0.7f;
        c = sky::Stars(c, p, 902, 45.0f, aa);
        c = sky::Stars(c, p, 903, 10.0f, aa * 1.4f, true);
        // The sun rising at the left edge, with flames.
        const vec2 sun(-0.15f, 0.5f);
        const float sd = glm::length(p - sun);
        // The exponential would keep growing inside the sun, so the second factor cuts it off
        // below 0.39.
        c += Hex(0xffa640) * std::exp(-(sd - 0.4f) * 8.0f) * 0.5f * Smooth(0.39f, 0.42f, sd);
        vec3 sunSurface = glm::mix(Hex(0xff7b1c), Hex(0xffe066), Fbm(p * 14.0f, 904, 4));
        c = Over(
            c, sunSurface,
            Cover(sd - 0.4f -
                      0.01f * Fbm(vec2(std::atan2(p.y - sun.y, p.x - sun.x) * 10.0f, 0.0f), 905, 3),
                  aa));
        // Orbits.
        const vec3 light(-1.0f, 0.0f, 0.5f);
        static const float kX[] = {0.4f, 0.55f, 0.74f, 0.98f, 1.2f};
        static const float kY[] = {0.55f, 0.38f, 0.62f, 0.4f, 0.66f};
        static const float kR[] = {0.03f, 0.05f, 0.06f, 0.1f, 0.045f};
        for (int i = 0; i < 5; ++i) {
          // Gap between this pixel's distance to the sun and the planet's, so the line is a circle
          // round the sun through planet i. Planets are painted later and cover it.
          const float orbit =
              std::fabs(glm::length(vec2(kX[i], kY[i]) - sun) - glm::length(p - sun));
          c = Over(c, Hex(0x6f7bd0), Cover(orbit - 0.0008f, aa) * 0.35f);
        }
        const vec2 base[] = {
            {kX[0], kY[0]}, {kX[1], kY[1]}, {kX[2], kY[2]}, {kX[3], kY[3]}, {kX[4], kY[4]}};
        c = Sphere(c, p, base[0], kR[0], light,
                   Hex(0xb0a090) * (0.8f + 0.3f * Fbm(p * 90.0f, 906, 3)), aa);
        c = Sphere(c, p, base[1], kR[1], light,
                   glm::mix(Hex(0xe8c07a), Hex(0xf4e2b0), Fbm(p * 40.0f, 907, 3)), aa);
        {
          const vec2 q = (p - base[2]) / kR[2];
          const float land = Fbm(q * 2.0f, 908, 4);
          vec3 s = glm::mix(Hex(0x2a6fd0), Hex(0x4caf50), Smooth(0.5f, 0.53f, land));
          s = glm::mix(s, vec3(1.0f), Smooth(0.6f, 0.75f, Fbm(q * 3.0f, 909, 4)));
          c = Sphere(c, p, base[2], kR[2], light, s, aa);
        }
        {
          const float lat = (p.y - base[3].y) / kR[3];
          // The first and last colours are equal, so the wrap made by fract leaves no seam.
          vec3 s = Ramp({{0.0f, Hex(0xa0522d)},
                         {0.35f, Hex(0xf0c090)},
                         {0.55f, Hex(0xfff0d8)},
                         {0.8f, Hex(0xd2915a)},
                         {1.0f, Hex(0xa0522d)}},
                        glm::fract(lat * 2.5f + Fbm(vec2(lat * 5.0f, p.x * 10.0f), 910, 3) * 0.4f));
          c = Sphere(c, p, base[3], kR[3], light, s, aa);
        }
        c = Sphere(c, p, base[4], kR[4], light,
                   glm::mix(Hex(0x5fd4e8), Hex(0x9ff0ff),
                            Smooth(-0.5f, 0.5f, std::sin((p.y - base[4].y) * 120.0f))),
                   aa);
        // Asteroid belt dots.
        const float beltR = 0.75f;
        const float bd = std::fabs(glm::length(p - sun) - beltR);
        // Skips the Voronoi search for pixels outside the thin belt.
        if (bd < 0.03f) {
          const VoronoiCell rock = Voronoi(p * 120.0f, 911);
          if (Hash(rock.cell, 912) < 0.35f)
            c = Over(c, Hex(0x9a8a7a), Cover(rock.f1 - 0.2f, 0.15f) * Smooth(0.03f, 0.0f, bd));
        }
        return glm::min(c, vec3(1.0f));
      }};
}

}  // namespace

std::vector<Picture> SpaceWorlds() {
  return {RingedPlanet(), Earthrise(), PlanetRow()};
}

}  // namespace picgen
