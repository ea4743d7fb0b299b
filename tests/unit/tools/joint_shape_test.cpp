#include "tools/mask_gen/joint_shape.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace maskgen {
namespace {

constexpr int kSteps = 200;

float Step(int i) {
  return (static_cast<float>(i) + 0.5f) / kSteps;
}

// Width of the covered run along one row, the part of the knob above the edge line.
float CoveredWidth(int index, float v) {
  int covered = 0;
  for (int i = 0; i < kSteps; ++i)
    covered += JointCoverage(index, {Step(i), v}) > 0.5f ? 1 : 0;
  return static_cast<float>(covered) / kSteps;
}

TEST(JointShape, StraightAndKnobsLeaveTopEmptyAndBodyFull) {
  ASSERT_GE(JointCount(), 5);
  for (int index = 0; index < JointCount(); ++index) {
    for (int i = 0; i < kSteps; ++i) {
      const float u = Step(i);
      EXPECT_EQ(JointCoverage(index, {u, 0.92f}), 0.0f) << "mask " << index << " u " << u;
      EXPECT_EQ(JointCoverage(index, {u, 0.999f}), 0.0f) << "mask " << index << " u " << u;
      EXPECT_EQ(JointCoverage(index, {u, 0.5f}), 1.0f) << "mask " << index << " u " << u;
      EXPECT_EQ(JointCoverage(index, {u, 0.01f}), 1.0f) << "mask " << index << " u " << u;
    }
  }
}

TEST(JointShape, StraightMaskIsHalfOnTheEdgeLine) {
  for (int i = 0; i < kSteps; ++i) {
    EXPECT_FLOAT_EQ(JointCoverage(0, {Step(i), kEdgeLine}), 0.5f);
  }
  // Antialiased: partial coverage within the border, full and empty beyond it.
  EXPECT_GT(JointCoverage(0, {0.5f, kEdgeLine + 0.25f * kAntialiasWidth}), 0.0f);
  EXPECT_LT(JointCoverage(0, {0.5f, kEdgeLine - 0.25f * kAntialiasWidth}), 1.0f);
  EXPECT_EQ(JointCoverage(0, {0.5f, kEdgeLine + kAntialiasWidth}), 0.0f);
}

TEST(JointShape, KnobsStayInsideTheMiddleOfTheSide) {
  // Outside u in [0.30, 0.70] every knob mask equals the straight side, so knobs of
  // neighbouring sides never meet near the corners.
  for (int index = 1; index < JointCount(); ++index) {
    for (int j = 0; j < kSteps; ++j) {
      const float v = Step(j);
      for (int i = 0; i < kSteps; ++i) {
        const float u = Step(i);
        if (u >= 0.30f && u <= 0.70f)
          continue;
        ASSERT_EQ(JointCoverage(index, {u, v}), JointCoverage(0, {u, v}))
            << "mask " << index << " at " << u << ", " << v;
      }
    }
  }
}

TEST(JointShape, KnobsHaveARoundHeadOnANarrowerNeck) {
  for (int index = 1; index < JointCount(); ++index) {
    float neck = 1.0f;
    float head = 0.0f;
    float neckV = 0.0f;
    // The narrowest row just above the line, then the widest row above that.
    for (float v = kEdgeLine + 0.012f; v < 0.8f; v += 0.002f) {
      if (CoveredWidth(index, v) < neck) {
        neck = CoveredWidth(index, v);
        neckV = v;
      }
    }
    for (float v = neckV; v < 0.92f; v += 0.002f)
      head = std::max(head, CoveredWidth(index, v));
    EXPECT_GT(neck, 0.03f) << "mask " << index;
    EXPECT_LT(neck, 0.8f * head) << "mask " << index << ": no undercut";
    EXPECT_GT(head, 0.1f) << "mask " << index;
    EXPECT_GT(CoveredWidth(index, 0.86f), 0.0f) << "mask " << index << ": too short";
  }
}

TEST(JointShape, ShapesDifferFromEachOther) {
  for (int a = 1; a < JointCount(); ++a) {
    for (int b = a + 1; b < JointCount(); ++b) {
      int different = 0;
      for (int j = 0; j < kSteps; ++j) {
        for (int i = 0; i < kSteps; ++i) {
          const glm::vec2 uv(Step(i), 0.75f + 0.2f * Step(j));
          different += (JointCoverage(a, uv) > 0.5f) != (JointCoverage(b, uv) > 0.5f) ? 1 : 0;
        }
      }
      EXPECT_GT(different, 100) << "masks " << a << " and " << b;
    }
  }
}

TEST(JointShape, PixelsAreWhiteWithTheKnobAtTheTopOfTheImage) {
  const auto pixels = JointPixels(1);
  ASSERT_EQ(pixels.size(), static_cast<size_t>(kMaskSize * kMaskSize * 4));
  auto alpha = [&](int row, int col) {
    return pixels[(static_cast<size_t>(row) * kMaskSize + col) * 4 + 3];
  };
  for (int col = 0; col < kMaskSize; ++col) {
    EXPECT_EQ(alpha(0, col), 0);
    EXPECT_EQ(alpha(kMaskSize - 1, col), 255);
    EXPECT_EQ(pixels[static_cast<size_t>(col) * 4], 255);
  }
  // A row a little above the edge line (rows counted from the top): covered only in the knob.
  const int row = static_cast<int>(kMaskSize * (1.0f - 0.8f));
  EXPECT_EQ(alpha(row, kMaskSize / 2), 255);
  EXPECT_EQ(alpha(row, kMaskSize / 8), 0);
}

}  // namespace
}  // namespace maskgen
