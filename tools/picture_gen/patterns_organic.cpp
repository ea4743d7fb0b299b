// Patterns 07-09: op-art waves, paisley flowers, a mosaic of circles.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/noise.h"
#include "tools/picture_gen/paint.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

// Bends horizontal bands by shifting y with sine waves; bands, checks and edge lines all use the
// shifted y, so they move together.
Picture OpArtWaves() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.2f / h;
  return {"07.jpg", w, h, 3, [aa](vec2 p) {
            const float warp = 0.06f * std::sin(p.x * 7.0f + 2.0f * std::sin(p.y * 3.0f)) +
                               0.03f * std::sin(p.x * 17.0f - p.y * 5.0f);
            const float y = p.y + warp;
            const float band = y * 14.0f;
            // The warp can push y below 0, where floor still gives the right band and index turns
            // negative.
            const int index = static_cast<int>(std::floor(band));
            const float f = band - static_cast<float>(index);
            static const std::uint32_t kBands[] = {0xff595e, 0xffca3a, 0x8ac926,
                                                   0x1982c4, 0x6a4c93, 0xff924c};
            // 60 is a multiple of 6, so it keeps the index valid without changing the colour
            // order: -2 becomes 58 % 6 = 4.
            vec3 c = Hex(kBands[(index + 60) % 6]);
            // Each band carries alternating black and white checks that bend with the wave.
            const float check = p.x * 12.0f + std::sin(y * 9.0f) * 1.5f;
            // Adding the band index flips the checks from one band to the next. Comparing with 0
            // also works for negative sums, whose odd remainder is -1.
            const bool dark = (static_cast<int>(std::floor(check)) + index) % 2 == 0;
            const float inner = std::fabs(f - 0.5f);
            // Checks fill the middle 44 percent of the band, and the 0.85 blend lets some band
            // colour through.
            if (inner < 0.22f)
              c = glm::mix(c, dark ? Hex(0x1d1d29) : Hex(0xfdfcdc), 0.85f);
            c *= 0.75f + 0.25f * std::sin(f * 3.14159f);
            // Distance to the nearer band edge, divided by 14 to return from band units to picture
            // units.
            const float edge = (0.5f - std::fabs(f - 0.5f)) / 14.0f;
            c = Over(c, Hex(0x1d1d29), Cover(edge - 0.0015f, aa));
            return c;
          }};
}

// Scatters one turned teardrop per grid cell and layers outline, fill, rings, eye and rim dots on
// each.
Picture Paisley() {
  constexpr int w = SizedWidth(256, 320), h = SizedHeight(256, 320);
  const float aa = 1.2f / h;
  return {
      "08.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = glm::mix(Hex(0x0b3c5d), Hex(0x1d6a96), Fbm(p * 3.0f, 261, 3));
        // Small vines in the background.
        const float vine = std::fabs(std::sin(p.x * 30.0f + std::sin(p.y * 20.0f) * 2.0f) * 0.5f);
        c = glm::mix(c, Hex(0x328cc1), Smooth(0.04f, 0.0f, vine) * 0.4f);
        const vec2 cellSize(0.22f, 0.2f);
        const glm::ivec2 cell(glm::floor(p / cellSize + vec2(0.0f, 0.0f)));
        // Drops can reach out of their own cell, so the neighbours are tested too. The scan always
        // rises in y, then x, so overlapping drops stack the same way on both sides of a cell
        // border.
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) {
            const glm::ivec2 k = cell + glm::ivec2(dx, dy);
            // The jitter moves the centre by at most 0.175 of a cell from the middle.
            const vec2 centre = (vec2(k) + 0.5f + (Hash2(k, 262) - 0.5f) * 0.35f) * cellSize;
            const float angle = Hash(k, 263) * 6.283f;
            const float size = 0.07f + 0.025f * Hash(k, 264);
            // Turning back by the drop's angle and dividing by size gives a frame where the round
            // body has radius 1.
            const vec2 q = Rotate(p - centre, -angle) / size;
            // A teardrop: a circle pulled into a curled tail.
            const float tail = std::fmax(0.0f, -q.y);
            // The sideways shift grows with the square of the tail depth, which curls it: 0.5 at
            // depth 1.
            const vec2 tq = q - vec2(0.5f * tail * tail, 0.0f);
            // Below the body y is squeezed to 0.45 and the added term narrows the tail. On its
            // curved axis the edge lies where 0.45t - 1 + 0.35t = 0, at depth 1.25.
            const float drop =
                glm::length(vec2(tq.x, tq.y * (q.y < 0.0f ? 0.45f : 1.0f))) - 1.0f + tail * 0.35f;
            const float d = drop * size;
            // Outline and edge blending end well before 0.02, so skipping here cuts nothing
            // visible.
            if (d > 0.02f)
              continue;
            static const std::uint32_t kColours[] = {0xf6ae2d, 0xf26419, 0xe84855,
                                                     0x86bbd8, 0xc3e88d, 0xff9ff3};
            const int pick = static_cast<int>(Hash(k, 265) * 6.0f);
            vec3 fill = Hex(kColours[pick]);
            c = Over(c, Hex(0x0a2540), Cover(d - 0.004f, aa));
            c = Over(c, fill, Cover(d, aa));
            // Concentric inner rings and a dotted eye.
            const float rings = std::sin(drop * 18.0f);
            // Offsets of 2 and 4 modulo 6 give the rings and the eye colours that differ from the
            // fill and from each other. The last factor keeps rings away from the rim.
            c = Over(c, Hex(kColours[(pick + 2) % 6]),
                     Cover(d, aa) * Smooth(0.3f, 0.6f, rings) * Smooth(-0.15f, -0.3f, drop));
            const float eye = SdCircle(q, vec2(0.0f, 0.25f), 0.35f) * size;
            c = Over(c, Hex(0xfdf6e3), Cover(eye, aa));
            // Adding 0.006 shrinks the disc, so the pale one beneath shows as a thin border.
            c = Over(c, Hex(kColours[(pick + 4) % 6]), Cover(eye + 0.006f, aa));
            // Dots around the rim.
            const float ang = std::atan2(q.y, q.x);
            const float dots = std::fabs(std::remainder(ang, 0.35f)) * size;
            // The larger distance intersects a thin band just inside the rim with narrow angular
            // slices, leaving separate dots.
            c = Over(c, Hex(0xfdf6e3),
                     Cover(std::fmax(std::fabs(drop + 0.12f) * size - 0.004f, dots - 0.004f), aa));
          }
        }
        return c;
      }};
}

// Draws ringed discs around Voronoi sites, small ones first and large ones over them.
Picture CircleMosaic() {
  constexpr int w = SizedWidth(300, 300), h = SizedHeight(300, 300);
  const float aa = 1.2f / h;
  return {"09.jpg", w, h, 2, [aa](vec2 p) {
            vec3 c = Hex(0x2d1e2f);
            const vec2 g = glm::fract(p * 40.0f) - 0.5f;
            c = Over(c, Hex(0x6b4a6e), Cover(glm::length(g) - 0.2f, 0.15f));
            // Two scales of cells; each holds concentric rings in a palette that drifts across the
            // picture.
            const float scales[] = {9.0f, 4.0f};
            for (float scale : scales) {
              const VoronoiCell cell =
                  Voronoi(p * scale, static_cast<std::uint32_t>(300 + scale), 0.7f);
              const float radius =
                  (0.36f + 0.14f * Hash(cell.cell, 271)) * (scale > 5.0f ? 1.0f : 1.1f);
              // Drops a little over half of the large discs so the small ones stay visible between
              // them.
              if (scale < 5.0f && Hash(cell.cell, 272) < 0.55f)
                continue;
              const float d = (cell.f1 - radius) / scale;
              if (d > 0.01f)
                continue;
              // The hue is read at the site, so the disc keeps one base hue while the palette
              // drifts across the picture.
              const float hue =
                  glm::fract(0.9f + 0.7f * cell.site.x / scale + 0.45f * cell.site.y / scale +
                             0.25f * Hash(cell.cell, 273));
              // Gives 3, 4 or 5 rings, as the hash stays below 1.
              const float ringCount = 3.0f + std::floor(Hash(cell.cell, 274) * 3.0f);
              const float t = cell.f1 / radius;
              // Halfway out with 4 rings, t = 0.5 gives ring 2: an even ring, so the brighter
              // 0.95, with the hue moved by 0.14.
              const int ring = static_cast<int>(std::floor(t * ringCount));
              vec3 fill =
                  Hsv(hue + 0.07f * ring, 0.55f + 0.1f * (ring % 2), ring % 2 == 0 ? 0.95f : 0.7f);
              // This dark disc is 0.003 larger than the fill painted over it, which leaves a rim.
              c = Over(c, Hex(0x1a1020), Cover(d - 0.003f, aa));
              c = Over(c, fill, Cover(d, aa));
              c = Over(c, Hex(0xfff6e0), Cover(cell.f1 / scale - 0.006f, aa));
            }
            return c;
          }};
}

}  // namespace

std::vector<Picture> PatternsOrganic() {
  return {OpArtWaves(), Paisley(), CircleMosaic()};
}

}  // namespace picgen
