// The start-up notice: four interlocking puzzle pieces, slightly apart, over a glowing backdrop.
#include "tools/picture_gen/catalog.h"
#include "tools/picture_gen/noise.h"
#include "tools/picture_gen/paint.h"

#include <cmath>

namespace picgen {
namespace {

using namespace paint;

// Distance to a square piece with knobs: tabs[s] is +1 (knob out), -1 (socket) or 0 (flat) for
// sides right, top, left, bottom.
float PieceDistance(vec2 p, vec2 centre, float size, const int tabs[4]) {
  const vec2 q = p - centre;
  float d = SdRoundBox(q, vec2(0.0f), vec2(size * 0.5f), size * 0.08f);
  static const vec2 kNormals[] = {{1.0f, 0.0f}, {0.0f, 1.0f}, {-1.0f, 0.0f}, {0.0f, -1.0f}};
  for (int s = 0; s < 4; ++s) {
    if (tabs[s] == 0)
      continue;
    const vec2 n = kNormals[s];
    const vec2 edge = n * size * 0.5f;
    const float knob =
        SdCircle(q, edge + n * size * 0.16f * static_cast<float>(tabs[s]), size * 0.15f);
    const float neck = SdBox(q, edge + n * size * 0.04f * static_cast<float>(tabs[s]),
                             glm::abs(vec2(n.y, n.x)) * size * 0.08f + glm::abs(n) * size * 0.06f);
    const float tab = SmoothMin(knob, neck, size * 0.04f);
    d = tabs[s] > 0 ? SmoothMin(d, tab, size * 0.03f) : std::fmax(d, -tab);
  }
  return d;
}

}  // namespace

Picture Notice() {
  constexpr int w = 640, h = 360;
  const float aa = 1.2f / h;
  return {
      "notice.png", w, h, 2, [aa](vec2 p) {
        const vec2 centre(0.8889f, 0.5f);
        vec3 c =
            glm::mix(Hex(0x7b5cff), Hex(0x2b2d5c), Smooth(0.0f, 1.1f, glm::length(p - centre)));
        // Soft rays from the centre.
        const float ang = std::atan2(p.y - centre.y, p.x - centre.x);
        c *= 0.92f + 0.1f * Smooth(0.3f, 0.7f, 0.5f + 0.5f * std::sin(ang * 12.0f));
        // Confetti.
        const VoronoiCell bit = Voronoi(p * 14.0f, 1001, 0.9f);
        if (Hash(bit.cell, 1002) < 0.4f && glm::length(bit.site / 14.0f - centre) > 0.36f) {
          static const std::uint32_t kConfetti[] = {0xffc93c, 0xff8a3d, 0x2ec4b6, 0xff5c8a,
                                                    0xffffff};
          const vec2 local = Rotate(p * 14.0f - bit.site, Hash(bit.cell, 1003) * 6.283f);
          const float shape = Hash(bit.cell, 1004) < 0.5f
                                  ? glm::length(local) - 0.12f
                                  : SdBox(local, vec2(0.0f), vec2(0.2f, 0.07f));
          c = Over(c, Hex(kConfetti[static_cast<int>(Hash(bit.cell, 1005) * 5.0f)]),
                   Cover(shape / 14.0f, aa) * 0.9f);
        }
        // Four pieces of a 2 x 2 puzzle, pushed apart and tilted a little.
        static const std::uint32_t kColours[] = {0xff8a3d, 0xffc93c, 0x2ec4b6, 0xff5c8a};
        static const int kTabs[4][4] = {{1, 0, 0, -1}, {0, 0, -1, 1}, {-1, 1, 0, 0}, {0, -1, 1, 0}};
        static const vec2 kCells[] = {{-0.5f, 0.5f}, {0.5f, 0.5f}, {-0.5f, -0.5f}, {0.5f, -0.5f}};
        const float size = 0.3f;
        for (int i = 0; i < 4; ++i) {
          const vec2 home = centre + kCells[i] * (size + 0.03f);
          const float tilt = 0.06f * (i % 2 == 0 ? -1.0f : 1.0f) * (i < 2 ? 1.0f : -1.0f);
          const vec2 q = centre + Rotate(p - home, tilt) + (home - centre) - home + home;
          const float d = PieceDistance(q, home, size, kTabs[i]);
          const float shadow = PieceDistance(q + vec2(-0.012f, 0.018f), home, size, kTabs[i]);
          c = Over(c, Hex(0x1a1440), Cover(shadow, 0.03f) * 0.45f);
          vec3 face = Hex(kColours[i]);
          // Bevel: lighter towards the top-left, darker rim.
          face *= 0.85f + 0.3f * Smooth(-0.2f, 0.2f, (q.y - home.y) - (q.x - home.x) * 0.5f);
          face = glm::mix(face, face * 0.7f, Smooth(-0.02f, 0.0f, d));
          face = glm::mix(face, vec3(1.0f),
                          Smooth(-0.012f, -0.006f, d) * Smooth(-0.002f, -0.006f, d) * 0.4f);
          c = Over(c, face, Cover(d, aa));
        }
        return c;
      }};
}

}  // namespace picgen
