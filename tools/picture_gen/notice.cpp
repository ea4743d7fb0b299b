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

// The little picture on the logo's pieces, over [-1, 1]^2 plus the knobs' overhang.
vec3 LogoScene(vec2 s, float aa) {
  vec3 c = glm::mix(Hex(0xbfe9ff), Hex(0x5ab8f5), Smooth(-0.2f, 1.2f, s.y));
  const vec2 sun(0.45f, 0.5f);
  c += Hex(0xffe9a0) * Glow(s, sun, 0.35f) * 0.4f;
  c = Over(c, Hex(0xffd23f), Cover(SdCircle(s, sun, 0.24f), aa));
  for (int k = 0; k < 3; ++k) {
    const vec2 cloud(-0.55f + 0.35f * k, 0.62f + 0.06f * (k % 2));
    c = Over(c, Hex(0xffffff),
             Cover(std::fmin(SdCircle(s, cloud, 0.12f),
                             SdRoundBox(s, cloud + vec2(0.0f, -0.06f), vec2(0.2f, 0.06f), 0.06f)),
                   aa) *
                 (k == 1 ? 0.0f : 1.0f));
  }
  const float far = 0.04f + 0.16f * std::sin(s.x * 2.2f + 0.6f);
  c = Over(c, Hex(0x8bd17c), Cover(s.y - far, aa));
  const float near = -0.45f + 0.2f * std::sin(s.x * 1.6f - 1.0f);
  c = Over(c, Hex(0x4caf50), Cover(s.y - near, aa));
  // A tree and a red-roofed house on the hills.
  c = Over(c, Hex(0x6d4c41), Cover(SdBox(s, vec2(-0.78f, 0.08f), vec2(0.03f, 0.12f)), aa));
  c = Over(c, Hex(0x2e7d32), Cover(SdCircle(s, vec2(-0.78f, 0.26f), 0.14f), aa));
  c = Over(c, Hex(0xfff3e0), Cover(SdBox(s, vec2(0.3f, -0.32f), vec2(0.17f, 0.12f)), aa));
  c = Over(c, Hex(0xe53935),
           Cover(SdTriangle(s, vec2(0.09f, -0.2f), vec2(0.51f, -0.2f), vec2(0.3f, 0.0f)), aa));
  c = Over(c, Hex(0x5d4037), Cover(SdBox(s, vec2(0.3f, -0.38f), vec2(0.04f, 0.06f)), aa));
  return c;
}

}  // namespace

Picture Notice() {
  // Full HD, so the notice is drawn pixel for pixel on a 1080p screen.
  constexpr int w = 1920, h = 1080;
  const float aa = 1.2f / h;
  return {
      "notice.jpg", w, h, 2, [aa](vec2 p) {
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
          const vec2 q = home + Rotate(p - home, tilt);
          const float d = PieceDistance(q, home, size, kTabs[i]);
          const float shadow = PieceDistance(q + vec2(-0.012f, 0.018f), home, size, kTabs[i]);
          c = Over(c, Hex(0x1a1440), Cover(shadow, 0.03f) * 0.45f);
          // Together the pieces show one small sunny picture; each keeps a rim of its colour.
          const vec2 assembled = q - home + centre + kCells[i] * size;
          vec3 face = LogoScene((assembled - centre) / size, aa / size);
          face *= 0.9f + 0.2f * Smooth(-0.2f, 0.2f, (q.y - home.y) - (q.x - home.x) * 0.5f);
          const vec3 rim = Hex(kColours[i]);
          face = glm::mix(face, rim, Smooth(-0.024f, -0.018f, d));
          face = glm::mix(face, rim * 0.75f, Smooth(-0.006f, 0.0f, d));
          face = glm::mix(face, vec3(1.0f),
                          Smooth(-0.018f, -0.015f, d) * Smooth(-0.01f, -0.014f, d) * 0.5f);
          c = Over(c, face, Cover(d, aa));
        }
        return c;
      }};
}

}  // namespace picgen
