#include "engine/render/frame_damage.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

namespace engine {

namespace {

// More separate rectangles than this are redrawn as their bounding box: each one replays every
// pass, and a few cover the usual changes (a dragged group, a label, a button).
constexpr size_t kMaxRects = 4;
// Beyond this many changed quads, merging pair by pair costs more than it saves.
constexpr size_t kMaxRectsToMerge = 64;
// Rectangles this close are merged: one slightly larger redraw beats two passes.
constexpr int kMergeGap = 16;
// A damage covering this share of the screen is redrawn in full, without a scissor.
constexpr double kFullShare = 0.6;

PixelRect Union(const PixelRect& a, const PixelRect& b) {
  const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
  const int x1 = std::max(a.x + a.width, b.x + b.width);
  const int y1 = std::max(a.y + a.height, b.y + b.height);
  return {x0, y0, x1 - x0, y1 - y0};
}

bool Near(const PixelRect& a, const PixelRect& b) {
  return a.x <= b.x + b.width + kMergeGap && b.x <= a.x + a.width + kMergeGap &&
         a.y <= b.y + b.height + kMergeGap && b.y <= a.y + a.height + kMergeGap;
}

template <class T>
bool Alive(const T* object, const std::weak_ptr<const T>& owner) {
  return object == nullptr || !owner.expired();
}

uint64_t MixBytes(uint64_t hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash = (hash ^ bytes[i]) * 1099511628211ull;  // FNV-1a
  }
  return hash;
}

// Only a few fields: it sorts candidates, SameLook decides.
uint64_t LookHash(const DrawnQuad& quad) {
  uint64_t hash = 14695981039346656037ull;
  hash = MixBytes(hash, &quad.source, sizeof quad.source);
  hash = MixBytes(hash, &quad.material, sizeof quad.material);
  hash = MixBytes(hash, &quad.materialVersion, sizeof quad.materialVersion);
  hash = MixBytes(hash, &quad.texture, sizeof quad.texture);
  hash = MixBytes(hash, &quad.textureVersion, sizeof quad.textureVersion);
  return MixBytes(hash, &quad.vertices[0].position, sizeof quad.vertices[0].position);
}

// Marks quads [first, before.size() - last) of `before` and [first, now.size() - last) of `now`
// that belong to one common subsequence of equal-looking quads: paired greedily by equal look,
// then the longest run of pairs in order of both frames kept.
void MarkCommonMiddle(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& now,
                      size_t first, size_t last, std::vector<bool>& keptBefore,
                      std::vector<bool>& keptNow) {
  const size_t endBefore = before.size() - last;
  const size_t endNow = now.size() - last;
  std::vector<std::pair<uint64_t, int>> byHash;
  byHash.reserve(endBefore - first);
  for (size_t i = first; i < endBefore; ++i) {
    byHash.emplace_back(LookHash(before[i]), static_cast<int>(i));
  }
  std::sort(byHash.begin(), byHash.end());
  std::vector<bool> used(before.size(), false);
  std::vector<std::pair<int, int>> pairs;  // (now, before), in order of now
  for (size_t j = first; j < endNow; ++j) {
    const uint64_t hash = LookHash(now[j]);
    auto it = std::lower_bound(byHash.begin(), byHash.end(), std::pair<uint64_t, int>{hash, -1});
    for (; it != byHash.end() && it->first == hash; ++it) {
      if (!used[it->second] && before[it->second].SameLook(now[j])) {
        used[it->second] = true;
        pairs.emplace_back(static_cast<int>(j), it->second);
        break;
      }
    }
  }
  // Longest increasing run of `before` positions (patience sorting).
  std::vector<int> tails;  // index into pairs of the smallest tail of each run length
  std::vector<int> previous(pairs.size(), -1);
  for (size_t k = 0; k < pairs.size(); ++k) {
    auto it = std::lower_bound(tails.begin(), tails.end(), pairs[k].second,
                               [&](int tail, int value) { return pairs[tail].second < value; });
    if (it != tails.begin()) {
      previous[k] = *(it - 1);
    }
    if (it == tails.end()) {
      tails.push_back(static_cast<int>(k));
    } else {
      *it = static_cast<int>(k);
    }
  }
  for (int k = tails.empty() ? -1 : tails.back(); k >= 0; k = previous[k]) {
    keptNow[pairs[k].first] = true;
    keptBefore[pairs[k].second] = true;
  }
}

// Marks the quads of `before` and `now` that belong to one common subsequence of equal-looking
// quads. Any common subsequence keeps the frames' order of the quads it holds, so a pixel that
// only such quads cover is drawn alike; the longer, the less to redraw. The runs the two frames
// begin and end with alike are taken as they are (a longest common subsequence can always hold
// them); only what lies between is matched by look: in a drag, the moved group.
void MarkCommon(const std::vector<DrawnQuad>& before, const std::vector<DrawnQuad>& now,
                std::vector<bool>& keptBefore, std::vector<bool>& keptNow) {
  const size_t shorter = std::min(before.size(), now.size());
  size_t first = 0;
  while (first < shorter && before[first].SameLook(now[first])) {
    keptBefore[first] = keptNow[first] = true;
    ++first;
  }
  size_t last = 0;
  while (last < shorter - first &&
         before[before.size() - 1 - last].SameLook(now[now.size() - 1 - last])) {
    keptBefore[before.size() - 1 - last] = keptNow[now.size() - 1 - last] = true;
    ++last;
  }
  if (first + last < before.size() && first + last < now.size()) {
    MarkCommonMiddle(before, now, first, last, keptBefore, keptNow);
  }
}

bool SamePassSetUp(const DrawnPass& a, const DrawnPass& b) {
  return a.viewProjection == b.viewProjection && a.clear == b.clear &&
         (!a.clear || a.clearColor == b.clearColor);
}

PixelRect BoundingBox(const std::vector<PixelRect>& rects) {
  PixelRect box = rects.front();
  for (const PixelRect& r : rects) {
    box = Union(box, r);
  }
  return box;
}

std::vector<PixelRect> Merge(std::vector<PixelRect> rects) {
  if (rects.size() > kMaxRectsToMerge) {
    return {BoundingBox(rects)};
  }
  for (bool merged = true; merged;) {
    merged = false;
    for (size_t a = 0; a < rects.size() && !merged; ++a) {
      for (size_t b = a + 1; b < rects.size(); ++b) {
        if (Near(rects[a], rects[b])) {
          rects[a] = Union(rects[a], rects[b]);
          rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(b));
          merged = true;
          break;
        }
      }
    }
  }
  if (rects.size() > kMaxRects) {
    return {BoundingBox(rects)};
  }
  return rects;
}

}  // namespace

bool DrawnQuad::SameLook(const DrawnQuad& other) const {
  return source == other.source && material == other.material &&
         materialVersion == other.materialVersion && texture == other.texture &&
         textureVersion == other.textureVersion && clipped == other.clipped &&
         (!clipped || clip == other.clip) &&
         std::memcmp(vertices.data(), other.vertices.data(), sizeof vertices) == 0 &&
         Alive(material, materialOwner) && Alive(other.material, other.materialOwner) &&
         Alive(texture, textureOwner) && Alive(other.texture, other.textureOwner);
}

PixelRect QuadBounds(const QuadVertices& vertices, const glm::mat4& viewProjection,
                     glm::ivec2 screenSize, const PixelRect* clip) {
  glm::vec2 low(1e30f), high(-1e30f);
  for (const Vertex& v : vertices) {
    const glm::vec4 p = viewProjection * glm::vec4(v.position, 1);
    const glm::vec2 pixel = (glm::vec2(p) * 0.5f + 0.5f) * glm::vec2(screenSize);
    low = glm::min(low, pixel);
    high = glm::max(high, pixel);
  }
  const PixelRect screen{0, 0, screenSize.x, screenSize.y};
  // Far off screen the float to int conversion would overflow: cut to the screen first.
  low = glm::clamp(low, glm::vec2(-2), glm::vec2(screenSize) + 2.0f);
  high = glm::clamp(high, glm::vec2(-2), glm::vec2(screenSize) + 2.0f);
  const int x0 = static_cast<int>(std::floor(low.x)) - 1;
  const int y0 = static_cast<int>(std::floor(low.y)) - 1;
  const int x1 = static_cast<int>(std::ceil(high.x)) + 1;
  const int y1 = static_cast<int>(std::ceil(high.y)) + 1;
  PixelRect bounds = Intersect({x0, y0, x1 - x0, y1 - y0}, screen);
  if (clip != nullptr) {
    bounds = Intersect(bounds, *clip);
  }
  return bounds;
}

DrawSplit FirstDifference(const DrawnFrame& before, const DrawnFrame& now) {
  if (before.size != now.size || !before.bounded || !now.bounded) {
    return {};
  }
  for (size_t p = 0; p < now.passes.size(); ++p) {
    if (p >= before.passes.size() || !SamePassSetUp(before.passes[p], now.passes[p])) {
      return {p, 0};
    }
    const std::vector<DrawnQuad>& a = before.passes[p].quads;
    const std::vector<DrawnQuad>& b = now.passes[p].quads;
    const size_t common = std::min(a.size(), b.size());
    for (size_t i = 0; i < common; ++i) {
      if (!a[i].SameLook(b[i])) {
        return {p, i};
      }
    }
    if (a.size() != b.size()) {
      return {p, common};
    }
  }
  return {now.passes.size(), 0};
}

DrawnFrame DrawingBefore(const DrawnFrame& frame, DrawSplit split) {
  DrawnFrame prefix;
  prefix.size = frame.size;
  prefix.bounded = frame.bounded;
  for (size_t p = 0; p <= split.pass && p < frame.passes.size(); ++p) {
    DrawnPass& pass = prefix.passes.emplace_back();
    const DrawnPass& from = frame.passes[p];
    pass.viewProjection = from.viewProjection;
    pass.clear = from.clear;
    pass.clearColor = from.clearColor;
    const size_t count =
        p < split.pass ? from.quads.size() : std::min(split.quad, from.quads.size());
    pass.quads.assign(from.quads.begin(), from.quads.begin() + static_cast<std::ptrdiff_t>(count));
  }
  return prefix;
}

bool BeginsWith(const DrawnFrame& now, const DrawnFrame& prefix, DrawSplit split) {
  if (now.size != prefix.size || !now.bounded || !prefix.bounded ||
      split.pass >= now.passes.size() || prefix.passes.size() != split.pass + 1) {
    return false;
  }
  for (size_t p = 0; p <= split.pass; ++p) {
    const DrawnPass& a = prefix.passes[p];
    const DrawnPass& b = now.passes[p];
    if (!SamePassSetUp(a, b) || b.quads.size() < a.quads.size() ||
        (p < split.pass && b.quads.size() != a.quads.size())) {
      return false;
    }
    for (size_t i = 0; i < a.quads.size(); ++i) {
      if (!a.quads[i].SameLook(b.quads[i])) {
        return false;
      }
    }
  }
  return true;
}

FrameDamage CompareFrames(const DrawnFrame& before, const DrawnFrame& now) {
  FrameDamage damage;
  if (before.size != now.size || !before.bounded || !now.bounded ||
      before.passes.size() != now.passes.size()) {
    damage.full = true;
    return damage;
  }
  std::vector<PixelRect> rects;
  for (size_t p = 0; p < now.passes.size(); ++p) {
    const DrawnPass& a = before.passes[p];
    const DrawnPass& b = now.passes[p];
    if (!SamePassSetUp(a, b)) {
      damage.full = true;
      return damage;
    }
    std::vector<bool> keptA(a.quads.size(), false), keptB(b.quads.size(), false);
    MarkCommon(a.quads, b.quads, keptA, keptB);
    for (size_t i = 0; i < a.quads.size(); ++i) {
      if (!keptA[i] && !Empty(a.quads[i].bounds)) {
        rects.push_back(a.quads[i].bounds);
      }
    }
    for (size_t i = 0; i < b.quads.size(); ++i) {
      if (!keptB[i] && !Empty(b.quads[i].bounds)) {
        rects.push_back(b.quads[i].bounds);
      }
    }
  }
  if (rects.empty()) {
    return damage;
  }
  rects = Merge(std::move(rects));
  double area = 0;
  for (const PixelRect& r : rects) {
    area += static_cast<double>(r.width) * r.height;
  }
  if (area >= kFullShare * static_cast<double>(now.size.x) * now.size.y) {
    damage.full = true;
    return damage;
  }
  damage.rects = std::move(rects);
  return damage;
}

}  // namespace engine
