#include "tools/mask_gen/joint_shape.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace maskgen {
namespace {

// Knob sizes in uv units (a cell is 0.5 wide): heads 0.11 to 0.18 of a cell across on necks
// half as wide, every top below v = 0.92 so the top rows of the mask stay empty.
constexpr std::array<JointShape, 6> kShapes{{
    {0.075f, 0.066f, 0.098f, 0.038f, 0.0f, 0.0f},      // classic round
    {0.086f, 0.068f, 0.094f, 0.044f, 0.018f, 0.06f},   // wide, shifted right
    {0.064f, 0.07f, 0.094f, 0.031f, -0.022f, -0.08f},  // slim, leaning left
    {0.09f, 0.056f, 0.104f, 0.04f, 0.026f, 0.1f},      // flat oval, leaning right
    {0.066f, 0.06f, 0.09f, 0.034f, -0.03f, 0.03f},     // small, shifted left
    {0.078f, 0.066f, 0.097f, 0.036f, 0.006f, -0.16f},  // round, strongly tilted
}};

constexpr float kNeckFillet = 0.014f;  // where the neck widens into the head
constexpr float kBaseFillet = 0.022f;  // where the neck meets the edge line

// Exactly min(a, b) where the two are more than k apart, so masks match the straight side there.
float SmoothMin(float a, float b, float k) {
  if (b - a >= k)
    return a;
  if (a - b >= k)
    return b;
  const float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
  return b + (a - b) * h - k * h * (1.0f - h);
}

float EllipseDistance(glm::vec2 p, glm::vec2 radius) {
  const float k0 = glm::length(p / radius);
  const float k1 = glm::length(p / (radius * radius));
  return k1 > 0.0f ? k0 * (k0 - 1.0f) / k1 : -std::min(radius.x, radius.y);
}

float BoxDistance(glm::vec2 p, glm::vec2 half) {
  const glm::vec2 d = glm::abs(p) - half;
  return glm::length(glm::max(d, 0.0f)) + std::min(std::max(d.x, d.y), 0.0f);
}

float KnobDistance(const JointShape& s, glm::vec2 uv) {
  glm::vec2 q = uv - glm::vec2(0.5f + s.offsetU, kEdgeLine);
  const float c = std::cos(s.tilt);
  const float sn = std::sin(s.tilt);
  q = glm::vec2(c * q.x - sn * q.y, sn * q.x + c * q.y);
  const float head =
      EllipseDistance(q - glm::vec2(0.0f, s.headCentreV), {s.headRadiusU, s.headRadiusV});
  // The neck starts below the line so that the base fillet has something to blend into.
  const float neckBottom = -0.02f;
  const float neckTop = s.headCentreV;
  const float neck = BoxDistance(q - glm::vec2(0.0f, 0.5f * (neckBottom + neckTop)),
                                 {s.neckHalfWidth, 0.5f * (neckTop - neckBottom)});
  return SmoothMin(head, neck, kNeckFillet);
}

}  // namespace

int JointCount() {
  return static_cast<int>(kShapes.size()) + 1;
}

float JointDistance(int index, glm::vec2 uv) {
  const float edge = uv.y - kEdgeLine;
  if (index <= 0 || index >= JointCount())
    return edge;
  return SmoothMin(edge, KnobDistance(kShapes[static_cast<size_t>(index - 1)], uv), kBaseFillet);
}

float JointCoverage(int index, glm::vec2 uv) {
  return std::clamp(0.5f - JointDistance(index, uv) / kAntialiasWidth, 0.0f, 1.0f);
}

std::vector<unsigned char> JointPixels(int index) {
  std::vector<unsigned char> pixels(static_cast<size_t>(kMaskSize) * kMaskSize * 4);
  for (int row = 0; row < kMaskSize; ++row) {
    const float v = 1.0f - (static_cast<float>(row) + 0.5f) / kMaskSize;
    for (int col = 0; col < kMaskSize; ++col) {
      const float u = (static_cast<float>(col) + 0.5f) / kMaskSize;
      unsigned char* px = &pixels[(static_cast<size_t>(row) * kMaskSize + col) * 4];
      px[0] = px[1] = px[2] = 255;
      px[3] = static_cast<unsigned char>(std::lround(JointCoverage(index, {u, v}) * 255.0f));
    }
  }
  return pixels;
}

std::vector<unsigned char> AtlasPixels() {
  if (JointCount() > kAtlasColumns * kAtlasRows) {
    return {};
  }
  std::vector<unsigned char> atlas(static_cast<size_t>(kAtlasWidth) * kAtlasHeight * 4, 0);
  const size_t rowBytes = static_cast<size_t>(kMaskSize) * 4;
  for (int index = 0; index < JointCount(); ++index) {
    const std::vector<unsigned char> mask = JointPixels(index);
    const int left = (index % kAtlasColumns) * kMaskSize;
    // Rows are stored top first, cells counted from the bottom.
    const int top = kAtlasHeight - (index / kAtlasColumns + 1) * kMaskSize;
    for (int row = 0; row < kMaskSize; ++row) {
      std::copy_n(&mask[row * rowBytes], rowBytes,
                  &atlas[(static_cast<size_t>(top + row) * kAtlasWidth + left) * 4]);
    }
  }
  return atlas;
}

}  // namespace maskgen
