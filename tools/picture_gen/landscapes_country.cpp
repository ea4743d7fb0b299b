// Landscapes 04-06: a pine forest, autumn fields, tulip fields with a windmill.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/scenery.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;
using scenery::Ridge;

// Layers are added from nearest to farthest, so ground, pines, undergrowth and sky must keep this
// order: each fills only what the ones before it left open. Everything is worked out per pixel
// from hashes and noise with fixed seeds, and nothing is stored between pixels. y grows upwards;
// aa, the softness of edges, is tied to the picture height so that it follows the output size.
Picture Forest() {
  constexpr int w = SizedWidth(288, 320), h = SizedHeight(288, 320);
  const float aa = 1.2f / h;
  return {"04.jpg", w, h, 2, [aa](vec2 p) {
            // Ground: a path through moss, with mushrooms and ferns.
            FrontToBack out;
            const float ground = 0.28f + 0.03f * std::sin(p.x * 5.0f);
            if (p.y < ground + 0.01f) {
              vec3 g = glm::mix(Hex(0x3f6b2a), Hex(0x88a845), Fbm(p * vec2(30.0f, 50.0f), 81, 4));
              // The path drifts right and widens as it comes nearer: its half width is 0.02 at y =
              // 0.28 and 0.132 at y = 0.
              const float pathX = 0.45f + 0.12f * std::sin(p.y * 10.0f) + (0.28f - p.y) * 0.5f;
              const float pathW = 0.02f + (0.28f - p.y) * 0.4f;
              g = Over(g, Hex(0xc9a06a) * (0.85f + 0.3f * Fbm(p * 50.0f, 82, 3)),
                       Cover(std::fabs(p.x - pathX) - pathW, aa * 2.0f));
              // Mushrooms: red caps with white spots.
              const vec2 cellSize(0.08f, 0.07f);
              const glm::ivec2 cell(glm::floor(p / cellSize));
              // A mushroom can reach across the border of its cell, so the neighbouring cells are
              // tried as well as the pixel's own.
              for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                  const glm::ivec2 k = cell + glm::ivec2(dx, dy);
                  if (Hash(k, 83) < 0.72f)
                    continue;
                  const vec2 base = (vec2(k) + Hash2(k, 84) * 0.8f + 0.1f) * cellSize;
                  // The path's centre is worked out again at the mushroom's foot, not at the
                  // pixel, so the path drops whole mushrooms instead of cutting them. This formula
                  // must stay the same as the one for pathX.
                  if (base.y > ground - 0.02f ||
                      std::fabs(base.x - (0.45f + 0.12f * std::sin(base.y * 10.0f) +
                                          (0.28f - base.y) * 0.5f)) < 0.06f)
                    continue;
                  // s is half the stem height and grows towards the viewer. With a hash of 0.5 and
                  // base.y = 0.08 it is 0.012 + 0.005 + 0.008 = 0.025, giving a stem 0.05 tall and
                  // a cap 0.075 wide.
                  const float s = 0.012f + 0.01f * Hash(k, 85) + (0.28f - base.y) * 0.04f;
                  const float stem =
                      SdRoundBox(p, base + vec2(0.0f, s), vec2(s * 0.35f, s), s * 0.2f);
                  g = Over(g, Hex(0xf3ead8), Cover(stem, aa));
                  const vec2 q = (p - base - vec2(0.0f, s * 2.0f)) / vec2(s * 1.5f, s);
                  // In q the cap is a unit circle centred on the top of the stem, and -q.y cuts
                  // away its lower half. Multiplying by s brings the distance back to roughly
                  // picture units, in which aa is measured.
                  const float cap = std::fmax(glm::length(q) - 1.0f, -q.y) * s;
                  const bool brown = Hash(k, 86) < 0.3f;
                  g = Over(g, brown ? Hex(0x9c5a2e) : Hex(0xd8322a) * (0.8f + 0.3f * q.y),
                           Cover(cap, aa));
                  const float spots = glm::length(glm::fract(q * 2.2f) - 0.5f) - 0.18f;
                  if (!brown && cap < 0.0f)
                    g = Over(g, Hex(0xffffff), Cover(spots * s * 0.5f, aa));
                }
              }
              out.Add(g, Cover(p.y - ground, aa));
            }
            // Four rows of pines, dark and near to pale and far.
            static const std::uint32_t kNear[] = {0x173d2b, 0x24553a, 0x3f7a5a, 0x6d9e88};
            static const std::uint32_t kLit[] = {0x2f6b3c, 0x3f7d46, 0x5f9a6e, 0x8db8a0};
            for (int row = 0; row < 4 && !out.Done(); ++row) {
              const float r = static_cast<float>(row);
              // Rows further back get narrower cells, higher roots and shorter trees: cells shrink
              // from 0.11 to 0.044 while roots climb from 0.26 to 0.47.
              const float cellW = 0.11f - 0.022f * r;
              const float rootY = 0.26f + 0.07f * r;
              const int k = static_cast<int>(std::floor(p.x / cellW));
              float d = 1.0f;
              float lit = 0.0f;
              // The nearest tree decides both outline and light. d starts at 1, far outside, so a
              // pixel that no tree reaches gets no cover. Trees are wider than their cells, hence
              // two neighbours on either side.
              for (int j = k - 2; j <= k + 2; ++j) {
                const float tx =
                    (static_cast<float>(j) + 0.5f + (Hash({j, row}, 87) - 0.5f) * 0.7f) * cellW;
                const float th = (0.55f - 0.09f * r) * (0.8f + 0.4f * Hash({j, row + 4}, 87));
                const float tw = th * 0.38f;
                float dj = scenery::Pine(p, vec2(tx, rootY - 0.02f), th, tw);
                dj += (Fbm(p * 90.0f, 88, 2) - 0.5f) * 0.006f;
                if (dj < d) {
                  d = dj;
                  lit = Smooth(tx - tw * 0.2f, tx + tw * 0.4f, p.x);
                }
              }
              const float fog = Smooth(rootY - 0.02f, rootY + 0.3f, p.y) * 0.25f;
              vec3 col = glm::mix(Hex(kNear[row]), Hex(kLit[row]), lit * 0.7f);
              out.Add(glm::mix(col, Hex(0xcfe8d8), fog), Cover(d, aa));
            }
            // Undergrowth between the trunks.
            if (!out.Done()) {
              // This comes after the pines because it lies behind them and should show only in
              // their gaps.
              const float brush = 0.33f + 0.03f * Fbm(vec2(p.x * 25.0f, 0.0f), 80, 3);
              out.Add(glm::mix(Hex(0x1f4a2c), Hex(0x4c7a3a), Fbm(p * 60.0f, 79, 2)),
                      Cover(p.y - brush, aa));
            }
            if (out.Done())
              return out.Finish(vec3(0.0f));
            vec3 sky =
                Ramp({{0.4f, Hex(0xf5f1d0)}, {0.75f, Hex(0xbfe3e6)}, {1.0f, Hex(0x7fc1dd)}}, p.y);
            sky = scenery::Clouds(sky, p, 89, 0.35f, Hex(0xffffff), Hex(0xc6d6dc));
            return out.Finish(sky);
          }};
}

// Shaft of sunlight falling between the trees, over everything.
Picture ForestWithRays() {
  Picture forest = Forest();
  // The forest's shader is copied out and captured by value before the field is replaced, since
  // the new shader calls it for the colour to be lit.
  Shader base = forest.shade;
  forest.shade = [base](vec2 p) {
    vec3 c = base(p);
    // The noise depends on this one diagonal coordinate alone, so it is constant along parallel
    // slanting lines and shows as straight shafts. They add at most 0.18 to a colour channel and
    // fade out towards the ground.
    const float along = p.x * 0.8f + p.y * 0.6f;
    const float rays = Smooth(0.55f, 0.9f, Fbm(vec2(along * 9.0f, 0.5f), 90, 3));
    return c + Hex(0xfff3c4) * rays * 0.18f * Smooth(0.1f, 0.9f, p.y);
  };
  return forest;
}

// Unlike the forest, this is painted from back to front with Over, so later steps cover earlier
// ones: sky, three hills from far to near, haystacks, fence. Each hill paints its own trees in its
// turn, which lets the next hill hide their feet.
Picture AutumnFields() {
  constexpr int w = SizedWidth(320, 256), h = SizedHeight(320, 256);
  const float aa = 1.2f / h;
  return {
      "05.jpg", w, h, 2, [aa](vec2 p) {
        vec3 c = Ramp({{0.55f, Hex(0xfbe6c2)}, {0.8f, Hex(0xa9cfe8)}, {1.0f, Hex(0x6aa4d8)}}, p.y);
        c = scenery::SunGlow(c, p, vec2(0.25f, 0.82f), 0.045f, Hex(0xfff6da), aa);
        c = scenery::Clouds(c, p, 91, 0.45f, Hex(0xfffaf0), Hex(0xd1b9a8));
        // Three hills, each striped with ploughed or ripe fields.
        static const float kBase[] = {0.6f, 0.47f, 0.3f};
        static const std::uint32_t kPalettes[3][4] = {{0xd9a441, 0xb5652b, 0xe8c872, 0x8a9a3f},
                                                      {0xe0902e, 0xc2452d, 0xf0c04a, 0x8c5a2e},
                                                      {0xd97a1e, 0xa63d2a, 0xe7b13b, 0x6f7b2c}};
        for (int hill = 0; hill < 3; ++hill) {
          // The trees below ask for this crest again at their own x, with the same seed and shape
          // numbers. Both calls must change together, or the trees leave the ground.
          const float top = Ridge(p.x, 92 + hill, kBase[hill], 0.05f, 2.5f, false);
          const float cov = Cover(p.y - top, aa);
          const vec2 q = Rotate(p, 0.5f - 0.45f * hill) * 7.0f;
          const int strip = static_cast<int>(std::floor(q.x + 0.3f * std::sin(q.y * 1.5f)));
          vec3 f = Hex(kPalettes[hill][static_cast<int>(Hash({strip, hill}, 93) * 4.0f)]);
          // The strip number shifts the phase, so furrows do not run on unbroken from one field
          // into the next.
          const float furrow = std::sin((q.y + strip * 0.37f) * 60.0f);
          f *= 0.9f + 0.1f * furrow;
          f *= 0.85f + 0.3f * Fbm(p * 40.0f, 94, 3);
          const float hedge = Smooth(
              0.04f, 0.0f, std::fabs(glm::fract(q.x + 0.3f * std::sin(q.y * 1.5f)) - 0.5f) - 0.46f);
          f = glm::mix(f, Hex(0x5c3b1e), hedge * 0.6f);
          if (cov > 0.0f)
            c = Over(c, f, cov);
          // Autumn trees along the crest of each hill.
          const float cellW = 0.06f + 0.02f * hill;
          const int k = static_cast<int>(std::floor(p.x / cellW));
          for (int j = k - 1; j <= k + 1; ++j) {
            if (Hash({j, hill}, 95) < 0.4f)
              continue;
            // Presence, position, height and leaf colour use the keys hill, hill + 3, hill + 6 and
            // hill + 9. With hill from 0 to 2 these never overlap, so each trait varies by itself.
            const float tx = (static_cast<float>(j) + Hash({j, hill + 3}, 95)) * cellW;
            const float ty = Ridge(tx, 92 + hill, kBase[hill], 0.05f, 2.5f, false) - 0.01f;
            const float th = 0.05f + 0.035f * hill + 0.02f * Hash({j, hill + 6}, 95);
            const float d =
                scenery::LeafyTree(p, vec2(tx, ty), th, static_cast<std::uint32_t>(j * 3 + hill));
            static const std::uint32_t kLeaves[] = {0xe65100, 0xffb300, 0xc62828, 0xf57c00,
                                                    0x9e9d24};
            vec3 leaf = Hex(kLeaves[static_cast<int>(Hash({j, hill + 9}, 95) * 5.0f)]);
            leaf *=
                0.75f + 0.45f * Fbm((p - vec2(tx, ty)) * 120.0f, 96, 2) * (p.x < tx ? 1.1f : 0.85f);
            const bool trunk = p.y < ty + th * 0.4f;
            c = Over(c, trunk ? Hex(0x4e342e) : leaf, Cover(d, aa));
          }
        }
        // Haystacks and a fence in the front field.
        for (int s = 0; s < 4; ++s) {
          const vec2 base(0.2f + 0.31f * s + 0.05f * (s % 2), 0.12f + 0.05f * (s % 2));
          const float r = 0.05f - 0.01f * (s % 2);
          const vec2 q = (p - base) / vec2(r * 1.2f, r * 1.5f);
          const float d = std::fmax(glm::length(q) - 1.0f, -q.y) * r;
          vec3 hay = Hex(0xf2c14e) * (0.8f + 0.25f * std::sin(q.y * 14.0f + q.x * 3.0f));
          hay *= q.x < 0.2f ? 1.05f : 0.85f;
          c = Over(c, hay, Cover(d, aa));
        }
        const float fenceY = 0.07f;
        // There are 14 posts per unit; dividing by 14 turns the distance back into picture units
        // before the half width 0.004 is taken off.
        const float post = std::fabs(glm::fract(p.x * 14.0f) - 0.5f) / 14.0f - 0.004f;
        c = Over(c, Hex(0x6d4c41), Cover(std::fmax(post, std::fabs(p.y - fenceY) - 0.05f), aa));
        for (int rail = 0; rail < 2; ++rail) {
          c = Over(c, Hex(0x8d6e63),
                   Cover(std::fabs(p.y - fenceY - 0.02f + 0.03f * rail) - 0.005f, aa));
        }
        return c;
      }};
}

Picture TulipWindmill() {
  constexpr int w = SizedWidth(300, 300), h = SizedHeight(300, 300);
  const float aa = 1.2f / h;
  return {
      "06.jpg", w, h, 2, [aa](vec2 p) {
        const float horizon = 0.52f;
        vec3 c;
        if (p.y < horizon) {
          // Rows of tulips running to a vanishing point.
          const float z = 1.0f / (horizon - p.y + 0.02f);
          // z grows from 1 / 0.54 = 1.85 at y = 0 to 50 at the horizon, so rows of equal width in
          // x draw together at p.x = 0.65. The 0.02 in z keeps the divisor above zero.
          const float x = (p.x - 0.65f) * z;
          const float row = x * 0.9f;
          const int stripe = static_cast<int>(std::floor(row));
          const float f = row - static_cast<float>(stripe);
          static const std::uint32_t kTulips[] = {0xe53935, 0xfdd835, 0xec407a,
                                                  0x8e24aa, 0xfb8c00, 0xffffff};
          // Left of the vanishing point stripe is negative. For p.x = 0 close to the horizon row
          // is about -29.25 and stripe -30, so adding 60 keeps the sum from going below zero
          // before the cast.
          vec3 flower = Hex(kTulips[static_cast<unsigned>(stripe + 60) % 6]);
          // Blossoms: little dots, denser far away.
          const vec2 cell(f * 6.0f, z * 1.6f);
          const float dot = glm::length(glm::fract(cell) - 0.5f);
          flower *= 0.75f + 0.35f * Smooth(0.5f, 0.2f, dot);
          const vec3 leaves = Hex(0x2e7d32) * (0.8f + 0.3f * Fbm(vec2(row * 3.0f, z), 101, 3));
          // Both edges of a row fade to leaves, which puts green between two colours; flowers are
          // at full strength from f = 0.16 to 0.84.
          const float blend = Smooth(0.08f, 0.16f, f) * Smooth(0.92f, 0.84f, f);
          c = glm::mix(leaves, flower, blend);
          c = glm::mix(c, Hex(0xb8d8c0), Smooth(horizon - 0.08f, horizon, p.y) * 0.5f);
        } else {
          c = Ramp({{horizon, Hex(0xfff4dc)}, {0.8f, Hex(0x9fd0f0)}, {1.0f, Hex(0x5aa0e0)}}, p.y);
          c = scenery::Clouds(c, p, 102, 0.5f, Hex(0xffffff), Hex(0xb8c2d8));
          // Tree line along the horizon.
          const float trees = horizon + 0.02f + 0.025f * Fbm(vec2(p.x * 20.0f, 0.0f), 103, 3);
          c = Over(c, Hex(0x4f7f4a) * (0.85f + 0.3f * Fbm(p * 80.0f, 104, 2)),
                   Cover(p.y - trees, aa));
        }
        // The windmill: tapered tower, cap, door, and four sails.
        const vec2 mill(0.28f, horizon - 0.01f);
        const float towerH = 0.28f;
        // t runs from 0 at the foot to 1 at the top, and half narrows with it from 0.06 to 0.035.
        // The second term of the maximum closes the tower at both ends.
        const float t = (p.y - mill.y) / towerH;
        const float half = 0.06f - 0.025f * t;
        const float tower =
            std::fmax(std::fabs(p.x - mill.x) - half, std::fabs(t - 0.5f) * towerH - towerH * 0.5f);
        c = Over(
            c, glm::mix(Hex(0x8d5a3b), Hex(0xb07a52), Smooth(mill.x - 0.02f, mill.x - 0.05f, p.x)),
            Cover(tower, aa));
        const vec2 hub = mill + vec2(0.0f, towerH + 0.015f);
        c = Over(c, Hex(0x3e2a20), Cover(SdCircle(p, hub + vec2(0.0f, -0.005f), 0.04f), aa));
        // The smaller dark door is painted over this pale box, leaving a frame 0.004 wide at the
        // sides and 0.01 on top.
        c = Over(c, Hex(0xf5efe0),
                 Cover(SdBox(p, mill + vec2(0.0f, 0.025f), vec2(0.012f, 0.025f)), aa));
        c = Over(c, Hex(0x4a3020),
                 Cover(SdBox(p, mill + vec2(0.0f, 0.02f), vec2(0.008f, 0.02f)), aa));
        c = Over(c, Hex(0x5fa8d3),
                 Cover(SdBox(p, mill + vec2(0.0f, 0.15f), vec2(0.01f, 0.014f)), aa));
        for (int s = 0; s < 4; ++s) {
          // Turning the pixel instead of the sail lets all four share one upright drawing along
          // positive q.y. 1.5708 is a quarter turn, and -0.3 tilts the whole cross.
          const vec2 q = Rotate(p - hub, -0.3f - 1.5708f * s);
          const float arm = SdBox(q, vec2(0.0f, 0.1f), vec2(0.005f, 0.1f));
          const float sail = SdBox(q, vec2(0.022f, 0.12f), vec2(0.018f, 0.075f));
          const float lattice =
              std::fmin(std::fabs(glm::fract(q.y * 60.0f) - 0.5f), std::fabs(q.x - 0.022f) * 40.0f);
          // Slats repeat every 1 / 60 of q.y, and one bar runs up the middle of the cloth. The
          // pole is painted after the cloth so that it stays visible along its edge.
          if (sail < 0.0f)
            c = Over(c, lattice < 0.1f ? Hex(0x6d4c41) : Hex(0xfdf6e3), Cover(sail, aa));
          c = Over(c, Hex(0x5d4037), Cover(arm, aa));
        }
        c = Over(c, Hex(0x2b1d16), Cover(SdCircle(p, hub, 0.01f), aa));
        return c;
      }};
}

}  // namespace

std::vector<Picture> LandscapesCountry() {
  return {ForestWithRays(), AutumnFields(), TulipWindmill()};
}

}  // namespace picgen
