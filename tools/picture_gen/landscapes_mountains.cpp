// Landscapes 01-03: mountains at sunrise, a mountain lake, a village in rolling hills.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/scenery.h"

#include <cmath>
#include <memory>

namespace picgen {
namespace {

using namespace paint;
using scenery::Ridge;

// One range of hills, as passed to Ridge; sharp also decides whether it carries snow. A list of
// these must run from nearest to farthest, because the drawing loop adds layers front to back and
// stops once the pixel is full.
struct MountainLayer {
  float base, amp, freq;
  bool sharp;
  std::uint32_t colour;
  std::uint32_t seed;
};

// Meadow of little flowers, for the foreground of a landscape.
vec3 FlowerMeadow(vec3 grass, vec2 p, std::uint32_t seed, float scale) {
  // Each cell holds at most one flower. p is scaled first, so distances are in cell units, which
  // is why the petals use a fixed softness of 0.08 instead of the picture's aa.
  const VoronoiCell cell = Voronoi(p * scale, seed, 0.8f);
  const float pick = Hash(cell.cell, seed + 1);
  const float blade = Fbm(p * vec2(scale * 3.0f, scale * 0.6f), seed + 2, 3);
  vec3 c = grass * (0.75f + 0.5f * blade);
  if (pick < 0.55f) {
    static const std::uint32_t kPetals[] = {0xffffff, 0xffe14d, 0xff6f91, 0xb28dff, 0xff9f43};
    // pick decides both whether there is a flower and which colour it has. Below 0.55, pick * 9
    // stays under 4.95, so all five colours can occur; 0.3 gives 2.7 and thus the third.
    const vec3 petal = Hex(kPetals[static_cast<int>(pick * 9.0f) % 5]);
    const float r = 0.16f + 0.1f * Hash(cell.cell, seed + 3);
    c = Over(c, petal, Cover(cell.f1 - r, 0.08f));
    c = Over(c, Hex(0xffd23f), Cover(cell.f1 - r * 0.35f, 0.08f));
  }
  return c;
}

// Works from front to back: meadow, pines, five hill layers, then the sky with sun, clouds and
// birds. Later parts are skipped once the pixel is full, so moving a step changes what hides what.
Picture MountainSunrise() {
  constexpr int w = SizedWidth(320, 240), h = SizedHeight(320, 240);
  const float aa = 1.2f / h;
  static const MountainLayer kLayers[] = {{0.19f, 0.05f, 4.5f, false, 0x2f5e3a, 5},
                                          {0.32f, 0.07f, 3.6f, false, 0x3f6f6a, 4},
                                          {0.45f, 0.08f, 3.0f, false, 0x5a6f9e, 3},
                                          {0.57f, 0.11f, 2.4f, true, 0x7e70ae, 2},
                                          {0.66f, 0.13f, 1.9f, true, 0x9f88bf, 1}};
  return {
      "01.jpg", w, h, 2, [aa](vec2 p) {
        FrontToBack out;
        // Meadow and a row of pines in front.
        if (p.y < 0.12f) {
          const float edge = 0.1f + 0.015f * std::sin(p.x * 9.0f);
          const float cov = Cover(p.y - edge, aa);
          out.Add(FlowerMeadow(Hex(0x4f8a3a), p, 41, 55.0f), cov);
        }
        if (!out.Done() && p.y < 0.3f) {
          const float cellW = 0.045f;
          const int cell = static_cast<int>(std::floor(p.x / cellW));
          float d = 1.0f;
          float lit = 0.0f;
          for (int k = cell - 2; k <= cell + 2; ++k) {
            const float jitter = Hash({k, 0}, 77);
            const float tx = (static_cast<float>(k) + 0.5f + (jitter - 0.5f) * 0.6f) * cellW;
            // The root follows the crest of the first layer, whose seed and shape numbers are
            // written out again here, and sits 0.02 below it so that no trunk hangs in the air.
            // Change both places together.
            const float root = Ridge(tx, 5, 0.19f, 0.05f, 4.5f, false) - 0.02f;
            const float th = 0.07f + 0.06f * Hash({k, 1}, 77);
            const float dk = scenery::Pine(p, vec2(tx, root), th, th * 0.55f);
            if (dk < d) {
              d = dk;
              lit = p.x > tx ? 1.0f : 0.0f;
            }
          }
          out.Add(glm::mix(Hex(0x1b3a26), Hex(0x2f5a34), lit * 0.6f), Cover(d, aa));
        }
        for (const auto& layer : kLayers) {
          if (out.Done())
            break;
          const float top = Ridge(p.x, layer.seed, layer.base, layer.amp, layer.freq, layer.sharp);
          const float cov = Cover(p.y - top, aa);
          if (cov <= 0.0f)
            continue;
          vec3 col = Hex(layer.colour);
          // slope is the rise of the crest over a step of 0.01 to the right. A rise of 0.02 gives
          // 0.24, so the first factor below is 0.9 + 0.24 = 1.14 at the crest; the clamp holds it
          // between 0.7 and 1.25.
          const float slope =
              Ridge(p.x + 0.01f, layer.seed, layer.base, layer.amp, layer.freq, layer.sharp) - top;
          // Faces turned to the sun are lit near the crest; lower down rock texture takes over.
          const float crest = Smooth(top - 0.05f, top, p.y);
          col *= 0.9f + glm::clamp(slope * 12.0f, -0.2f, 0.35f) * crest;
          col *= 0.72f + 0.5f * Ridged(p * vec2(10.0f, 7.0f), layer.seed + 9, 4);
          if (layer.sharp) {
            // The snow line starts from base + 0.35 * amp, which is 0.7055 for the farthest range,
            // and noise shifts it from place to place so that it does not look ruled.
            const float snowLine = layer.base + layer.amp * 0.35f + 0.03f * Fbm(p * 25.0f, 3, 3);
            const float snow = Smooth(snowLine - 0.01f, snowLine + 0.01f, p.y);
            col = glm::mix(col,
                           glm::mix(Hex(0xc9b8e0), Hex(0xfff0f0),
                                    glm::clamp(0.5f + slope * 15.0f, 0.0f, 1.0f)),
                           snow);
          }
          // Morning mist settles in the valleys.
          const float mist = 1.0f - Smooth(top - 0.16f, top - 0.02f, p.y);
          // Mist is measured from each layer's own crest: none within 0.02 of it, full from 0.16
          // below. Every range therefore pales towards its foot and stands out from the one in
          // front.
          col = glm::mix(col, Hex(0xf3c6b8), mist * 0.45f);
          out.Add(col, cov);
        }
        if (out.Done())
          return out.Finish(vec3(0.0f));
        vec3 sky = Ramp({{0.4f, Hex(0xffd89c)},
                         {0.58f, Hex(0xf9a47e)},
                         {0.8f, Hex(0xb878aa)},
                         {1.0f, Hex(0x4c58a4)}},
                        p.y);
        sky = scenery::SunGlow(sky, p, vec2(0.98f, 0.64f), 0.05f, Hex(0xfff4d2), aa);
        sky = scenery::Clouds(sky, p, 11, 0.5f, Hex(0xffe6d6), Hex(0xc27fa3), vec2(1.5f, 6.0f));
        // A few birds.
        for (int b = 0; b < 4; ++b) {
          const vec2 c(0.35f + 0.07f * b + 0.02f * (b % 2), 0.86f - 0.025f * b);
          const vec2 q = p - c;
          // The wing follows 0.9x(1 - 18x), lowered by 0.012. It rises by about 0.0115 from the
          // body to x = 0.02, where the next line cuts it off, before the curve would turn down at
          // x = 0.028.
          const float wing =
              std::fabs(q.y + 0.012f - 0.9f * std::fabs(q.x) * (1.0f - 18.0f * std::fabs(q.x)));
          const float d = std::fmax(wing - 0.0025f, std::fabs(q.x) - 0.02f);
          sky = Over(sky, Hex(0x4a3550), Cover(d, aa));
        }
        return out.Finish(sky);
      }};
}

// Mountains, forest and sky, shared by the lake picture and its reflection.
vec3 LakeUpper(vec2 p, float aa) {
  FrontToBack out;
  // Forest on the far shore: a dense band of small pines.
  if (p.y < 0.62f) {
    const float cellW = 0.02f;
    const int cell = static_cast<int>(std::floor(p.x / cellW));
    float d = 1.0f;
    float tone = 0.0f;
    for (int k = cell - 2; k <= cell + 2; ++k) {
      const float tx = (static_cast<float>(k) + 0.5f + (Hash({k, 3}, 5) - 0.5f) * 0.8f) * cellW;
      // The slow sine makes the forest rise and sink in long waves. Even at its lowest the height
      // is 0.05 - 0.04 = 0.01, so it never reaches zero.
      const float th = 0.05f + 0.07f * Hash({k, 4}, 5) + 0.04f * std::sin(tx * 7.0f);
      const float dk = scenery::Pine(p, vec2(tx, 0.49f), th, th * 0.5f);
      if (dk < d) {
        d = dk;
        tone = Hash({k, 6}, 5);
      }
    }
    out.Add(glm::mix(Hex(0x1f4d35), Hex(0x3d7244), tone) * (0.8f + 0.4f * Smooth(0.49f, 0.6f, p.y)),
            Cover(d, aa));
    // A solid band behind the trunks closes the gaps up to 0.505, so the mountain does not show
    // through at the water's edge.
    if (!out.Done())
      out.Add(Hex(0x24503a), Cover(p.y - 0.505f, aa));
  }
  if (!out.Done()) {
    const float top = Ridge(p.x, 21, 0.66f, 0.1f, 2.6f, true);
    const float cov = Cover(p.y - top, aa);
    if (cov > 0.0f) {
      // This call must repeat the one for top with only p.x shifted; otherwise the difference is
      // no longer a slope.
      const float slope = Ridge(p.x + 0.01f, 21, 0.66f, 0.1f, 2.6f, true) - top;
      const float crest = Smooth(top - 0.05f, top, p.y);
      vec3 col = Hex(0x6c7fa6) * (0.85f + glm::clamp(slope * 14.0f, -0.25f, 0.35f) * crest);
      col *= 0.7f + 0.55f * Ridged(p * vec2(10.0f, 7.0f), 8, 4);
      const float snowLine = 0.675f + 0.05f * Fbm(p * 18.0f, 9, 3);
      col = glm::mix(
          col, glm::mix(Hex(0xb8c8e8), Hex(0xffffff), glm::clamp(0.5f + slope * 15.0f, 0.0f, 1.0f)),
          Smooth(snowLine - 0.01f, snowLine + 0.01f, p.y));
      col = glm::mix(col, Hex(0xa9c6e0), (1.0f - Smooth(0.5f, 0.62f, p.y)) * 0.5f);
      out.Add(col, cov);
    }
  }
  if (out.Done())
    return out.Finish(vec3(0.0f));
  vec3 sky = Ramp({{0.55f, Hex(0xd8ecf8)}, {0.8f, Hex(0x8cc4ec)}, {1.0f, Hex(0x4a8fd6)}}, p.y);
  sky = scenery::Clouds(sky, p, 31, 0.55f, Hex(0xffffff), Hex(0xa8b8d0), vec2(2.2f, 5.0f));
  return out.Finish(sky);
}

Picture MountainLake() {
  constexpr int w = SizedWidth(300, 300), h = SizedHeight(300, 300);
  const float aa = 1.2f / h;
  return {"02.jpg", w, h, 2, [aa](vec2 p) {
            const float shore = 0.48f;
            vec3 c;
            if (p.y >= shore) {
              c = LakeUpper(p, aa);
            } else {
              const float depth = shore - p.y;
              // The noise varies ten times faster in y than in x, which draws it out into flat
              // streaks. The shift grows towards the viewer, from about 0.0045 at the shore to
              // 0.026 at y = 0.
              const float ripple =
                  (Fbm(p * vec2(6.0f, 60.0f), 51, 3) - 0.5f) * 0.03f * (0.3f + depth * 3.0f);
              // The pixel is mirrored in the shore line, so y = 0.40 looks up 0.56. The ripple's
              // share in y is made positive so that the point never falls below the shore.
              const vec2 q(p.x + ripple, 2.0f * shore - p.y + std::fabs(ripple) * 0.3f);
              c = LakeUpper(q, aa * 2.0f);
              // The water's own blue grows from 0.25 at the shore to 0.538 at y = 0, so the mirror
              // image, already softened by the doubled aa, fades towards the viewer.
              c = glm::mix(c * 0.8f, Hex(0x2f6f8f), 0.25f + depth * 0.6f);
              // Bright ripple lines.
              const float lines = Smooth(0.72f, 0.8f, Fbm(p * vec2(8.0f, 90.0f), 52, 3));
              c = Over(c, Hex(0xe8f4ff), lines * 0.35f);
            }
            // Rocks and reeds on the near shore.
            const float bank = 0.09f + 0.05f * Fbm(vec2(p.x * 4.0f, 1.0f), 61, 4) - 0.06f * p.x;
            if (p.y < bank + 0.08f) {
              const VoronoiCell rock = Voronoi(p * vec2(16.0f, 20.0f), 62);
              vec3 stone = glm::mix(Hex(0x7a7468), Hex(0xb0a290), Hash(rock.cell, 63));
              stone *= 0.75f + 0.35f * Smooth(0.0f, 0.25f, rock.f2 - rock.f1);
              c = Over(c, stone, Cover(p.y - bank, aa));
              // Reeds: thin stalks swaying in the wind.
              const float cellW = 0.012f;
              const int k = static_cast<int>(std::floor(p.x / cellW));
              for (int j = k - 1; j <= k + 1; ++j) {
                if (Hash({j, 0}, 64) > 0.55f)
                  continue;
                const float x0 = (static_cast<float>(j) + 0.5f) * cellW;
                // The foot repeats the bank formula at the stalk's own x, so all pixels of a stalk
                // agree on one foot, 0.01 below the bank. The two formulas must match.
                const float b0 =
                    0.09f + 0.05f * Fbm(vec2(x0 * 4.0f, 1.0f), 61, 4) - 0.06f * x0 - 0.01f;
                const float len = 0.08f + 0.1f * Hash({j, 1}, 64);
                const float t = (p.y - b0) / len;
                // dx below measures only the sideways distance, so this test is what gives the
                // stalk its two ends.
                if (t < 0.0f || t > 1.0f)
                  continue;
                // Squaring t keeps the foot still and moves the tip most, from 0.006 to the left
                // up to 0.014 to the right.
                const float bend = 0.02f * t * t * (Hash({j, 2}, 64) - 0.3f);
                const float dx = std::fabs(p.x - x0 - bend) - 0.0022f * (1.0f - 0.5f * t);
                c = Over(c, glm::mix(Hex(0x3b5e2b), Hex(0x9bb35a), t), Cover(dx, aa));
                if (t > 0.78f) {
                  c = Over(c, Hex(0x6b4326), Cover(std::fabs(p.x - x0 - bend) - 0.004f, aa));
                }
              }
            }
            return c;
          }};
}

Picture VillageHills() {
  constexpr int w = SizedWidth(320, 256), h = SizedHeight(320, 256);
  const float aa = 1.2f / h;
  struct House {
    float x, y, width, height;
    std::uint32_t wall, roof;
    bool tower;
  };
  // The list is filled once here and then only read. The shader shares ownership, so the houses
  // outlive this function and copies of the picture use the same list.
  auto houses = std::make_shared<std::vector<House>>();
  // A fixed seed gives the same village on each run. Each draw shifts those after it, so the order
  // of calls in the loop is part of the layout.
  Rng rng(2024);
  static const std::uint32_t kWalls[] = {0xfdf0d5, 0xf6d7a7, 0xe9e3d9, 0xf2c7a0, 0xffffff};
  static const std::uint32_t kRoofs[] = {0xc0392b, 0xa84a2a, 0x8e3b46, 0xd35400, 0x6d4c41};
  auto hill = [](float x) {
    return 0.36f + 0.06f * std::sin(x * 3.1f + 0.5f) + 0.03f * std::sin(x * 7.3f);
  };
  // The header adds nothing because the step depends on the width drawn in the body. A house and
  // its gap take 0.039 to 0.075, so at least eight houses fit and the sixth, the tower, is always
  // there.
  for (float x = 0.52f; x < 1.12f; x += 0.0f) {
    const float wdt = rng.Range(0.035f, 0.055f);
    const bool tower = houses->size() == 5;
    // Values in braces are evaluated from left to right, which fixes the order of the draws. The
    // foot lies 0.012 to 0.042 below the hill line, so no house floats on the slope.
    houses->push_back({x + wdt * 0.5f, hill(x + wdt * 0.5f) - 0.012f - rng.Range(0.0f, 0.03f), wdt,
                       tower ? 0.07f : rng.Range(0.03f, 0.045f), kWalls[rng.Int(0, 5)],
                       kRoofs[rng.Int(0, 5)], tower});
    x += wdt + rng.Range(0.004f, 0.02f);
  }
  return {
      "03.jpg", w, h, 2, [aa, houses, hill](vec2 p) {
        vec3 c = Ramp({{0.5f, Hex(0xe4f3fb)}, {1.0f, Hex(0x5ea8e6)}}, p.y);
        c = scenery::Clouds(c, p, 71, 0.5f, Hex(0xffffff), Hex(0xb6c4d8), vec2(2.0f, 5.0f));
        // Far blue hills.
        const float far = Ridge(p.x, 72, 0.5f, 0.05f, 3.0f, false);
        c = Over(c, glm::mix(Hex(0x7fa7b8), Hex(0x9cc0c9), Smooth(far - 0.1f, far, p.y)),
                 Cover(p.y - far, aa));
        // Middle hill with a patchwork of fields and hedges.
        const float mid = hill(p.x);
        if (p.y < mid + 0.01f) {
          const vec2 q = Rotate(p, 0.35f) * vec2(9.0f, 14.0f);
          const VoronoiCell field = Voronoi(q, 73, 0.7f);
          static const std::uint32_t kFields[] = {0x8bc34a, 0xcddc39, 0x689f38,
                                                  0xe6c35c, 0x9ccc65, 0x7cb342};
          vec3 f = Hex(kFields[static_cast<int>(Hash(field.cell, 74) * 6.0f)]);
          const float rows =
              0.5f + 0.5f * std::sin((q.x * 0.6f + q.y) * 12.0f * (0.6f + Hash(field.cell, 75)));
          f *= 0.88f + 0.14f * rows;
          const float hedge = Smooth(0.06f, 0.02f, field.f2 - field.f1);
          f = glm::mix(f, Hex(0x2e5a2a), hedge);
          c = Over(c, f, Cover(p.y - mid, aa));
        }
        // Houses on the hill.
        for (const auto& house : *houses) {
          // This early exit leaves room for the roof, whose eaves reach 0.6 of the width from the
          // middle.
          if (std::fabs(p.x - house.x) > house.width)
            continue;
          const float hw = house.width * 0.5f;
          const float bodyTop = house.y + house.height;
          const float body =
              SdBox(p, vec2(house.x, house.y + house.height * 0.5f), vec2(hw, house.height * 0.5f));
          vec3 wall = Hex(house.wall) * (p.x > house.x + hw * 0.4f ? 0.85f : 1.0f);
          c = Over(c, wall, Cover(body, aa));
          // Windows and a door.
          const vec2 local = (p - vec2(house.x - hw, house.y)) / vec2(house.width, house.height);
          const vec2 cell = glm::fract(local * vec2(3.0f, 2.0f));
          // fract repeats the pattern without end, so the bounds on local are what keep the three
          // columns and two rows on this wall.
          const bool window = local.x > 0.0f && local.x < 1.0f && local.y > 0.0f &&
                              local.y < 1.0f && std::fabs(cell.x - 0.5f) < 0.2f &&
                              std::fabs(cell.y - 0.55f) < 0.22f;
          if (window)
            c = glm::mix(c, Hex(0x3a6f9a), 0.9f);
          // The door hides the lower middle window completely: it reaches 0.09 of the width to
          // each side and 0.4 of the height, against 0.067 and 0.385 for the window.
          c = Over(c, Hex(0x6d3b1f),
                   Cover(SdBox(p, vec2(house.x, house.y + house.height * 0.2f),
                               vec2(hw * 0.18f, house.height * 0.2f)),
                         aa));
          if (house.tower) {
            // The spire starts 0.035 above the body, just under the top of the box below it at
            // 0.036, so no gap shows between them.
            const float spire = SdTriangle(p, vec2(house.x - hw * 0.45f, bodyTop + 0.035f),
                                           vec2(house.x + hw * 0.45f, bodyTop + 0.035f),
                                           vec2(house.x, bodyTop + 0.11f));
            c = Over(
                c, Hex(0xeae2d2),
                Cover(SdBox(p, vec2(house.x, bodyTop + 0.018f), vec2(hw * 0.45f, 0.018f)), aa));
            c = Over(c, Hex(0x37474f), Cover(spire, aa));
            c = Over(c, Hex(0xffd54f),
                     Cover(SdCircle(p, vec2(house.x, bodyTop + 0.018f), 0.007f), aa));
          } else {
            const float roof = SdTriangle(p, vec2(house.x - hw * 1.2f, bodyTop),
                                          vec2(house.x + hw * 1.2f, bodyTop),
                                          vec2(house.x, bodyTop + house.height * 0.8f));
            vec3 tile =
                Hex(house.roof) * (0.9f + 0.15f * (std::sin(p.y * 900.0f) > 0.0f ? 1.0f : 0.0f));
            c = Over(c, tile, Cover(roof, aa));
          }
        }
        // Round trees between the houses and on the slopes.
        {
          const float cellW = 0.05f;
          const int k = static_cast<int>(std::floor(p.x / cellW));
          for (int j = k - 1; j <= k + 1; ++j) {
            for (int row = 0; row < 2; ++row) {
              if (Hash({j, row}, 76) < 0.35f)
                continue;
              const float tx = (static_cast<float>(j) + Hash({j, row + 5}, 76)) * cellW;
              // The second row stands 0.1 lower on the slope, and so nearer, which is why it also
              // gets 0.02 more height.
              const float ty = hill(tx) - 0.03f - 0.1f * static_cast<float>(row) -
                               0.03f * Hash({j, row + 9}, 76);
              const float th =
                  0.05f + 0.03f * Hash({j, row + 7}, 76) + 0.02f * static_cast<float>(row);
              const float d =
                  scenery::LeafyTree(p, vec2(tx, ty), th, static_cast<std::uint32_t>(j * 7 + row));
              const vec3 leaf = glm::mix(Hex(0x2e7d32), Hex(0x66bb6a),
                                         Smooth(ty, ty + th, p.y) * (p.x < tx ? 1.0f : 0.5f));
              // Bark needs both tests, below 40 percent of the height and close to the middle; the
              // rest of the shape is leaf.
              c = Over(
                  c,
                  p.y < ty + th * 0.4f && std::fabs(p.x - tx) < th * 0.05f ? Hex(0x5d4037) : leaf,
                  Cover(d, aa));
            }
          }
        }
        // Front meadow and a winding road.
        const float front = 0.17f + 0.04f * std::sin(p.x * 2.5f + 1.0f);
        if (p.y < front + 0.01f) {
          vec3 g = FlowerMeadow(Hex(0x5b9b3c), p, 77, 45.0f);
          // The road winds and widens towards the viewer: its half width is 0.03 at y = 0.17 and
          // 0.0895 at y = 0.
          const float roadX = 0.62f + 0.25f * std::sin(p.y * 9.0f) + (0.17f - p.y) * 1.2f;
          const float roadW = 0.03f + (0.17f - p.y) * 0.35f;
          const float road = std::fabs(p.x - roadX) - roadW;
          // The road goes onto the meadow before the meadow goes onto the picture, so one soft
          // edge trims both at the crest.
          g = Over(g, Hex(0xd7b98e) * (0.9f + 0.2f * Fbm(p * 60.0f, 78, 2)), Cover(road, aa));
          c = Over(c, g, Cover(p.y - front, aa));
        }
        return c;
      }};
}

}  // namespace

std::vector<Picture> LandscapesMountains() {
  return {MountainSunrise(), MountainLake(), VillageHills()};
}

}  // namespace picgen
