// Patterns 04-06: isometric cubes, Truchet tiles, a honeycomb of hexagons.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/noise.h"
#include "tools/picture_gen/paint.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

Picture IsometricCubes() {
  constexpr int w = SizedWidth(288, 320), h = SizedHeight(288, 320);
  const float aa = 1.2f / h;
  // The shader runs after this function has returned, when Render samples it, so aa is captured by
  // value.
  return {"04.jpg", w, h, 3, [aa](vec2 p) {
            // Hexagonal lattice: each hexagon is one cube seen from a corner.
            const float s = 0.1f;
            // A hexagon lattice with centres 1 apart repeats in a rectangle of 1 by sqrt(3), which
            // holds two centres half a rectangle apart.
            const vec2 r(1.0f, 1.7320508f);
            const vec2 hq = r * 0.5f;
            const vec2 q = p / s;
            // a and b are the offsets from the nearest centre in either of two rectangular grids;
            // the shorter one belongs to the hexagon that contains q.
            const vec2 a = glm::mod(q, r) - hq;
            const vec2 b = glm::mod(q - hq, r) - hq;
            const vec2 g = glm::dot(a, a) < glm::dot(b, b) ? a : b;
            const vec2 centre = q - g;
            // Doubling makes centre.x a whole number and the 0.5 rounds, which keeps float error
            // from splitting one hexagon into two ids. Centre (0.5, 0.866) gives (1, 2).
            const glm::ivec2 id(glm::floor(centre * 2.0f + 0.5f));
            // Three faces: top (above both diagonals), left, right.
            const float ang = std::atan2(g.y, g.x);
            int face;
            // In degrees, with y up: 30 to 150 is the top, and the left face wraps through 180 to
            // -90, hence its two-sided test. For g = (-0.3, 0) the angle is about 3.14, so face 1.
            if (ang > 0.5236f && ang < 2.618f)
              face = 0;
            else if (ang >= 2.618f || ang < -1.5708f)
              face = 1;
            else
              face = 2;
            const float hue = glm::fract(0.03f * static_cast<float>(id.x) +
                                         0.04f * static_cast<float>(id.y) + 0.12f * Hash(id, 221));
            static const float kShade[] = {1.0f, 0.72f, 0.5f};
            vec3 c = Hsv(hue, 0.6f, 0.95f) * kShade[face];
            // Inner lines on each face.
            const float hexDist =
                std::fmax(std::fabs(g.x), std::fabs(g.x) * 0.5f + std::fabs(g.y) * 0.866f);
            // hexDist is 0 at the centre and 0.5 on the hexagon's flat sides.
            c *= 0.9f + 0.1f * Smooth(0.45f, 0.3f, hexDist);
            // Dark edges: the two spokes that bound this face, and the hexagon's outline.
            const float spoke30 = std::fabs(g.y * 0.866f - g.x * 0.5f);
            const float spoke150 = std::fabs(g.y * 0.866f + g.x * 0.5f);
            const float spoke270 = std::fabs(g.x);
            // The spoke values measure whole lines through the centre, not half-lines. The
            // smallest of all three would also draw a line through the middle of a face, so only
            // the two that bound this face count.
            float edgeDist = std::fmin(spoke30, spoke150);
            if (face == 1)
              edgeDist = std::fmin(spoke150, spoke270);
            if (face == 2)
              edgeDist = std::fmin(spoke30, spoke270);
            const float outer = 0.5f - hexDist;
            // Back from lattice to p units, in which the line width and aa are given. A spoke is
            // dark for 0.0015 on both sides and the outline for 0.0015 inside either hexagon, so
            // both lines come out 0.003 wide.
            const float line = std::fmin(edgeDist, outer) * s;
            c = Over(c, Hex(0x22223b), Cover(line - 0.0015f, aa));
            return c;
          }};
}

Picture Truchet() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.2f / h;
  return {"05.jpg", w, h, 2, [aa](vec2 p) {
            const float tile = 0.1f;
            const glm::ivec2 id(glm::floor(p / tile));
            vec2 f = (p - vec2(id) * tile) / tile;
            // Mirroring swaps which two corners the arcs surround. With radius 0.5 the arcs meet
            // the tile sides at their midpoints either way, so they join up with the neighbouring
            // tiles.
            if (Hash(id, 231) < 0.5f)
              f.x = 1.0f - f.x;
            // Quarter circles around two opposite corners.
            const float d1 = std::fabs(glm::length(f) - 0.5f);
            const float d2 = std::fabs(glm::length(f - vec2(1.0f)) - 0.5f);
            const float d = std::fmin(d1, d2);
            const bool first = d1 < d2;
            // The hue follows p, not the tile id, so it drifts across the picture; the 0.08 sets
            // the two arcs of a tile apart.
            const float hue = glm::fract(p.x * 0.35f + p.y * 0.2f + (first ? 0.0f : 0.08f));
            vec3 bg = Hsv(glm::fract(hue + 0.5f), 0.35f, 0.25f);
            bg *= 0.9f + 0.2f * (glm::fract((f.x + f.y) * 6.0f) < 0.5f ? 1.0f : 0.0f);
            // A coloured band with a bright core and a dark rim.
            const float band = (d - 0.17f) * tile;
            vec3 c = Over(bg, Hex(0x101018), Cover(band - 0.004f, aa));
            vec3 rope = Hsv(hue, 0.8f, 0.95f) * (0.7f + 0.3f * Smooth(0.17f, 0.0f, d));
            c = Over(c, rope, Cover(band, aa));
            c = Over(c, Hsv(hue + 0.1f, 0.4f, 1.0f), Cover((d - 0.03f) * tile, aa));
            // Dots at the free corners.
            const float corner =
                std::fmin(glm::length(f - vec2(1.0f, 0.0f)), glm::length(f - vec2(0.0f, 1.0f)));
            c = Over(c, Hsv(hue + 0.5f, 0.7f, 1.0f), Cover((corner - 0.12f) * tile, aa));
            return c;
          }};
}

Picture Honeycomb() {
  constexpr int w = SizedWidth(320, 280), h = SizedHeight(320, 280);
  const float aa = 1.2f / h;
  return {"06.jpg", w, h, 2, [aa](vec2 p) {
            const float s = 0.09f;
            const vec2 r(1.0f, 1.7320508f);
            const vec2 hq = r * 0.5f;
            const vec2 q = p / s;
            // The same two-grid search for the nearest hexagon centre as in IsometricCubes, with
            // centres 0.09 apart in p.
            const vec2 a = glm::mod(q, r) - hq;
            const vec2 b = glm::mod(q - hq, r) - hq;
            const vec2 g = glm::dot(a, a) < glm::dot(b, b) ? a : b;
            const vec2 centre = q - g;
            const glm::ivec2 id(glm::floor(centre * 2.0f + 0.5f));
            const float hex =
                std::fmax(std::fabs(g.x), std::fabs(g.x) * 0.5f + std::fabs(g.y) * 0.866f);
            // centre * s is the cell's position in p units, so the hue drifts over the picture but
            // stays flat within a cell.
            const float hue = glm::fract(0.55f + 0.12f * centre.x * s * 3.0f +
                                         0.1f * centre.y * s * 3.0f + 0.1f * Hash(id, 241));
            vec3 c = Hsv(hue, 0.7f, 0.95f);
            // Each cell carries one of three motifs.
            const int motif = static_cast<int>(Hash(id, 242) * 3.0f);
            if (motif == 0) {
              c = Over(c, Hsv(hue + 0.5f, 0.5f, 1.0f), Cover((glm::length(g) - 0.18f) * s, aa));
            } else if (motif == 1) {
              // Zero at hex = 0.1, 0.3 and 0.5, which gives hexagonal rings; the outermost lies
              // under the border.
              const float rings = std::fabs(glm::fract(hex * 5.0f) - 0.5f);
              c = glm::mix(c, c * 0.7f, Smooth(0.15f, 0.05f, rings));
            } else {
              const float ang = std::atan2(g.y, g.x);
              // Six petals: the radius swings between 0.14 and 0.30 as the angle turns.
              const float flower = glm::length(g) - (0.22f + 0.08f * std::cos(ang * 6.0f));
              c = Over(c, vec3(1.0f, 0.97f, 0.9f), Cover(flower * s, aa));
              c = Over(c, Hsv(hue + 0.15f, 0.9f, 0.9f), Cover((glm::length(g) - 0.07f) * s, aa));
            }
            c *= 0.85f + 0.25f * (0.5f - hex);
            const float border = (0.5f - hex) * s;
            c = Over(c, Hex(0x2b2d42), Cover(border - 0.004f, aa));
            // A light line from 0.0055 to 0.0085 inside the outline, clear of the dark border that
            // ends at 0.004.
            c = Over(c, c * 1.2f, Cover(std::fabs(border - 0.007f) - 0.0015f, aa) * 0.6f);
            return c;
          }};
}

}  // namespace

// Nothing is drawn here; the list only carries sizes, names and shaders.
std::vector<Picture> PatternsTiles() {
  return {IsometricCubes(), Truchet(), Honeycomb()};
}

}  // namespace picgen
