/*
 * Shrinks RGBA8 images by area averaging, one axis at a time. The overlap weights are worked out
 * once per axis as tap lists; the output is then built row by row, with source rows resampled
 * across when first needed and added up with the vertical weights. Colour stays premultiplied by
 * alpha in the float buffers and is divided by alpha again only when a finished row is written as
 * bytes.
 */
#include "engine/render/texture_scale.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// How much of source pixel `src` goes into destination pixel `dst` along one axis.
struct Tap {
  int dst;
  int src;
  // Overlap as a fraction of the destination pixel's extent, so the weights of one `dst` add up to
  // about 1.
  float weight;
};

// Ordered by destination, then source: sources never go backwards.
std::vector<Tap> AreaTaps(int from, int to) {
  std::vector<Tap> taps;
  const double scale = static_cast<double>(from) / to;
  for (int dst = 0; dst < to; ++dst) {
    const double start = dst * scale;
    const double end = std::min<double>(from, (dst + 1) * scale);
    // From 5 to 2 pixels the scale is 2.5: dst 0 takes src 0 and 1 at 0.4 each and src 2 at 0.2;
    // dst 1 starts at 2.5, so it takes src 2 at 0.2 again, then src 3 and 4 at 0.4 each.
    for (int src = static_cast<int>(start); src < from && src < end; ++src) {
      const double overlap = std::min<double>(src + 1, end) - std::max<double>(src, start);
      if (overlap > 0) {
        taps.push_back({dst, src, static_cast<float>(overlap / scale)});
      }
    }
  }
  return taps;
}

// One source row resampled across, colour premultiplied by alpha (0..1).
void ResampleRow(const uint8_t* row, const std::vector<Tap>& taps, std::vector<float>& out) {
  std::fill(out.begin(), out.end(), 0.0f);
  for (const Tap& tap : taps) {
    const uint8_t* p = row + static_cast<size_t>(tap.src) * 4;
    const float alpha = p[3] / 255.0f;
    float* q = &out[static_cast<size_t>(tap.dst) * 4];
    q[0] += tap.weight * alpha * p[0];
    q[1] += tap.weight * alpha * p[1];
    q[2] += tap.weight * alpha * p[2];
    q[3] += tap.weight * alpha;
  }
}

uint8_t ToByte(float value) {
  // Clamped because float sums can round to just outside 0..255.
  return static_cast<uint8_t>(std::clamp(std::lround(value), 0L, 255L));
}

}  // namespace

glm::ivec2 FitWithin(glm::ivec2 size, int maxSide) {
  if (size.x <= maxSide && size.y <= maxSide) {
    return size;
  }
  const double factor =
      std::min(static_cast<double>(maxSide) / size.x, static_cast<double>(maxSide) / size.y);
  const auto side = [&](int length) {
    // With maxSide 100, 1000 x 2 has the factor 0.1: the short side rounds from 0.2 to 0 and is
    // raised to 1. maxSide must be at least 1, as std::clamp needs ordered bounds.
    return std::clamp(static_cast<int>(std::lround(length * factor)), 1, maxSide);
  };
  return {side(size.x), side(size.y)};
}

std::vector<uint8_t> ScaleDownByArea(std::span<const uint8_t> rgba, glm::ivec2 size,
                                     glm::ivec2 to) {
  const std::vector<Tap> across = AreaTaps(size.x, to.x);
  const std::vector<Tap> down = AreaTaps(size.y, to.y);
  const size_t outRow = static_cast<size_t>(to.x) * 4;
  std::vector<uint8_t> result(outRow * to.y);
  std::vector<float> resampled(outRow), sum(outRow, 0.0f);
  int cachedSource = -1;
  for (size_t i = 0; i < down.size(); ++i) {
    const Tap& tap = down[i];
    // Neighbouring output rows can share a source row. As sources never go backwards, remembering
    // the last one is enough to resample each row once.
    if (tap.src != cachedSource) {
      ResampleRow(rgba.data() + static_cast<size_t>(tap.src) * size.x * 4, across, resampled);
      cachedSource = tap.src;
    }
    for (size_t k = 0; k < outRow; ++k) {
      sum[k] += tap.weight * resampled[k];
    }
    // The last tap of an output row: the sums are complete, so write them out and clear them for
    // the next row.
    if (i + 1 == down.size() || down[i + 1].dst != tap.dst) {
      uint8_t* out = &result[static_cast<size_t>(tap.dst) * outRow];
      for (size_t x = 0; x < outRow; x += 4) {
        const float alpha = sum[x + 3];
        for (size_t c = 0; c < 3; ++c) {
          // Undoes the premultiplication; a fully transparent pixel has no colour to recover and
          // would divide by zero.
          out[x + c] = alpha > 0.0f ? ToByte(sum[x + c] / alpha) : 0;
        }
        out[x + 3] = ToByte(alpha * 255.0f);
      }
      std::fill(sum.begin(), sum.end(), 0.0f);
    }
  }
  return result;
}

}  // namespace engine
