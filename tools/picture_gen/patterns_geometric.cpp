// Patterns 01-03: stained glass, a mandala, a patchwork quilt.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/noise.h"
#include "tools/picture_gen/paint.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

constexpr float kPi = 3.14159265f;

// Colours Voronoi panes by the position of their site, then darkens the borders between them into
// lead.
Picture StainedGlass() {
  constexpr int w = SizedWidth(300, 300), h = SizedHeight(300, 300);
  return {"01.jpg", w, h, 2, [](vec2 p) {
            // Cells are one unit wide in q, so distances and sites from Voronoi are divided by 7
            // to return to picture units.
            const vec2 q = p * 7.0f;
            const VoronoiCell cell = Voronoi(q, 201, 0.85f);
            // Hue follows a slow swirl across the window so neighbouring panes differ but regions
            // read.
            const vec2 centre(0.5f, 0.5f);
            // The angle is taken at the site, not at p, so the whole pane gets one hue.
            const float angle =
                std::atan2(cell.site.y / 7.0f - centre.y, cell.site.x / 7.0f - centre.x);
            const float radius = glm::length(cell.site / 7.0f - centre);
            // fract hides the jump of atan2 from pi to -pi, since those turns, 0.5 and -0.5,
            // differ by a whole one. A quarter turn at radius 0.25 with a hash of 0.4 gives 0.25 +
            // 0.15 + 0.06 = 0.46.
            const float hue =
                glm::fract(angle / (2.0f * kPi) + radius * 0.6f + 0.15f * Hash(cell.cell, 202));
            vec3 glass =
                Hsv(hue, 0.75f + 0.2f * Hash(cell.cell, 203), 0.75f + 0.25f * Hash(cell.cell, 204));
            // Texture and light through the glass.
            glass *= 0.8f + 0.35f * Fbm(p * 30.0f, 205, 3);
            // The reversed edges make the step fall with distance: the highlight adds 0.15 at the
            // site and nothing from 0.5 cell units on.
            glass += vec3(0.25f) * Smooth(0.5f, 0.0f, cell.f1) * 0.6f;
            glass *= 0.75f + 0.4f * Glow(p, vec2(0.35f, 0.7f), 0.6f);
            // Lead lines between panes.
            const float edge = (cell.f2 - cell.f1) / 7.0f;
            // f2 - f1 is zero where two sites are equally near, so lead is solid up to 0.003 and
            // gone from 0.006.
            const float lead = Smooth(0.006f, 0.003f, edge);
            vec3 c =
                glm::mix(glass, Hex(0x2a2a30) * (0.7f + 0.6f * Smooth(0.003f, 0.0f, edge)), lead);
            // A rose in the middle: rings of lead.
            const float ring = std::fabs(glm::length(p - centre) - 0.18f);
            // Blended last, so the ring crosses panes and lead lines alike.
            c = glm::mix(c, Hex(0x2a2a30), Smooth(0.006f, 0.003f, ring));
            return c;
          }};
}

// Folds the polar angle into one petal per sector and paints the rings of petals from the outside
// in.
Picture Mandala() {
  constexpr int w = SizedWidth(320, 320), h = SizedHeight(320, 320);
  // The lambda is returned inside the Picture and outlives this call, so aa is captured by copy.
  const float aa = 1.2f / h;
  return {"02.jpg", w, h, 2, [aa](vec2 p) {
            const vec2 q = p - vec2(0.5f);
            const float r = glm::length(q);
            const float a = std::atan2(q.y, q.x);
            vec3 c = glm::mix(Hex(0x1b1464), Hex(0x3c1b6e), Smooth(0.0f, 0.75f, r));
            // Background lattice of small dots.
            const vec2 g = glm::fract(p * 18.0f) - 0.5f;
            c = Over(c, Hex(0x5f3dc4), Cover(glm::length(g) - 0.12f, 0.1f) * 0.6f);
            struct Ring {
              float inner, outer;
              int petals;
              // colour fills the petal's middle and blends into edge towards its sides.
              std::uint32_t colour, edge;
            };
            // Order matters: neighbouring rings overlap by 0.01 in all but the last pair, and the
            // inner one is painted over the outer one.
            static const Ring kRings[] = {{0.36f, 0.47f, 16, 0xff6f61, 0xffd166},
                                          {0.27f, 0.37f, 12, 0x06d6a0, 0x118ab2},
                                          {0.18f, 0.28f, 10, 0xffd166, 0xef476f},
                                          {0.1f, 0.19f, 8, 0x9b5de5, 0xf15bb5},
                                          {0.0f, 0.1f, 6, 0xfee440, 0xff924c}};
            for (const auto& ring : kRings) {
              const float sector = 2.0f * kPi / static_cast<float>(ring.petals);
              // remainder gives the signed angle to the nearest petal axis. With 16 petals a
              // sector is 22.5 degrees, so 30 degrees is 7.5 off axis and local is 7.5 / 11.25 =
              // 0.67.
              const float local =
                  std::fabs(std::remainder(a, sector)) / (sector * 0.5f);  // 0 centre, 1 edge
              const float t = (r - ring.inner) / (ring.outer - ring.inner);
              // The margin of 0.1 beyond both ends leaves room for the outline to fade out.
              if (t < -0.1f || t > 1.1f)
                continue;
              // Petal: wide at the base, pointed at the tip.
              const float width =
                  std::sqrt(std::fmax(0.0f, 1.0f - t)) * (0.5f + 0.5f * std::sin(t * kPi));
              // Multiplying by the radius and half sector turns the angular gap into an arc
              // length, comparable with aa; negative is inside.
              const float d = (local - width) * r * sector * 0.5f;
              const float inside =
                  Cover(std::fmax(d, std::fmax(-t, t - 1.0f) * (ring.outer - ring.inner)), aa);
              // The width reaches 0 at the tip, so the floor of 0.01 prevents a division by zero.
              vec3 petal = glm::mix(Hex(ring.colour), Hex(ring.edge),
                                    Smooth(0.3f, 1.0f, local / std::fmax(width, 0.01f)));
              petal *= 0.8f + 0.3f * (1.0f - t);
              // d ignores the ring's radial limits, so the two Smooth factors end the outline
              // there. The petal painted next hides its inner half.
              c = Over(c, Hex(0xfdf0d5),
                       Cover(std::fabs(d) - aa * 0.8f, aa) * Smooth(-0.1f, 0.0f, t) *
                           Smooth(1.1f, 1.0f, t));
              c = Over(c, petal, inside);
              // Dots on the petal centre line.
              const float dot = glm::length(vec2(local * r * sector * 0.5f,
                                                 (t - 0.5f) * (ring.outer - ring.inner))) -
                                0.008f;
              c = Over(c, Hex(0xffffff), Cover(dot, aa) * inside);
            }
            // Beaded circles between the rings.
            static const float kBeads[] = {0.47f, 0.37f, 0.28f, 0.19f};
            for (float br : kBeads) {
              // A whole number of beads closes the circle evenly: 0.47 * 120 = 56.4 becomes 56
              // beads, about 0.053 apart.
              const float n = std::floor(br * 120.0f);
              const float seg = 2.0f * kPi / n;
              const float ang = std::remainder(a, seg);
              // Offset to the nearest bead, as arc length along the circle and distance across it.
              const vec2 bp(ang * br, r - br);
              c = Over(c, Hex(0xfdf0d5), Cover(glm::length(bp) - 0.006f, aa));
            }
            return c;
          }};
}

// A patchwork quilt: every block a different traditional pattern, with stitching.
Picture Quilt() {
  constexpr int w = SizedWidth(320, 256), h = SizedHeight(320, 256);
  const float aa = 1.2f / h;
  return {
      "03.jpg", w, h, 2, [aa](vec2 p) {
        const float block = 0.25f;
        // floor comes before the conversion, which alone would truncate towards zero.
        const glm::ivec2 id(glm::floor(p / block));
        const vec2 f = (p - vec2(id) * block) / block;  // 0..1 inside the block
        static const std::uint32_t kFabrics[][2] = {
            {0xe63946, 0xf1faee}, {0x457b9d, 0xa8dadc}, {0xf4a261, 0x264653}, {0x2a9d8f, 0xe9c46a},
            {0x9d4edd, 0xffd6ff}, {0xff006e, 0xffbe0b}, {0x3a86ff, 0xfefae0}, {0x8ac926, 0x1982c4}};
        const int fabric = static_cast<int>(Hash(id, 211) * 8.0f);
        const vec3 a = Hex(kFabrics[fabric][0]);
        const vec3 b = Hex(kFabrics[fabric][1]);
        // A step in x adds 3 and a step in y adds 5, modulo 6, so side-by-side blocks never share
        // a pattern. Block (2, 1) gives 18 % 6 = 0, gingham; 5 falls to the default star.
        const int kind = (id.x * 3 + id.y * 5 + 7) % 6;
        vec3 c;
        const vec2 m = f - 0.5f;
        switch (kind) {
          case 0: {  // gingham
            const float sx = std::floor(f.x * 8.0f), sy = std::floor(f.y * 8.0f);
            // An even column and an even row each add half of a, giving three tones: 0, 0.5 and 1.
            const float mix = (static_cast<int>(sx) % 2 == 0 ? 0.5f : 0.0f) +
                              (static_cast<int>(sy) % 2 == 0 ? 0.5f : 0.0f);
            c = glm::mix(b, a, mix);
            break;
          }
          case 1: {  // polka dots
            // Each column is shifted by another half cell, which staggers the dots.
            const vec2 g = glm::fract(f * 5.0f + vec2(0.0f, std::floor(f.x * 5.0f) * 0.5f)) - 0.5f;
            c = Over(b, a, Cover(glm::length(g) - 0.25f, aa * 8.0f));
            break;
          }
          case 2: {  // pinwheel of triangles
            const float ang = std::atan2(m.y, m.x);
            // An angle of exactly pi gives sector 8, which has the same parity as sector 0, so no
            // stray colour appears there.
            const int sector = static_cast<int>(std::floor((ang + kPi) / (kPi / 4.0f)));
            c = sector % 2 == 0 ? a : b;
            break;
          }
          case 3: {  // log cabin rings
            // The larger of the two offsets is constant along squares; times 10 it splits the half
            // block into five rings.
            const float ring = std::fmax(std::fabs(m.x), std::fabs(m.y));
            c = static_cast<int>(std::floor(ring * 10.0f)) % 2 == 0 ? a : b;
            break;
          }
          case 4: {  // diagonal stripes
            c = glm::fract((f.x + f.y) * 4.0f) < 0.5f ? a : b;
            break;
          }
          default: {  // a star
            const float ang = std::atan2(m.y, m.x);
            // The radius swings between 0.10 and 0.34 five times a turn, so the 0.08 disc below
            // fits inside it.
            const float star = glm::length(m) - (0.22f + 0.12f * std::cos(ang * 5.0f));
            // Multiplying by block brings the distance into picture units, to match aa.
            c = Over(b, a, Cover(star * block, aa));
            c = Over(c, b * 0.9f, Cover((glm::length(m) - 0.08f) * block, aa));
          }
        }
        // Fabric weave and soft puffiness.
        c *= 0.92f + 0.08f * std::sin(p.x * 900.0f) * std::sin(p.y * 900.0f);
        // Brightness falls from 1.05 at the block's centre to about 0.84 in its corners.
        c *= 0.8f + 0.25f * (1.0f - glm::length(m) * 1.2f);
        // Seams and dashed stitches.
        const float edge =
            std::fmin(std::fmin(f.x, 1.0f - f.x), std::fmin(f.y, 1.0f - f.y)) * block;
        c = glm::mix(c, c * 0.55f, Smooth(0.006f, 0.0f, edge));
        const float stitchLine = std::fabs(edge - 0.014f);
        // A larger |m.x| means a left or right side is nearest, so the dashes run along y there
        // and along x otherwise.
        const float along = (std::fabs(m.x) > std::fabs(m.y) ? f.y : f.x) * 24.0f;
        const bool dash = glm::fract(along) < 0.55f;
        if (dash)
          c = Over(c, Hex(0xfff8e7), Cover(stitchLine - 0.0015f, aa));
        return c;
      }};
}

}  // namespace

std::vector<Picture> PatternsGeometric() {
  return {StainedGlass(), Mandala(), Quilt()};
}

}  // namespace picgen
