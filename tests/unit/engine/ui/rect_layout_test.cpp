/*
 * Checks how a RectPlacement (anchors, pivot, position, size delta) turns into a rect inside one
 * fixed parent, and back into edge offsets. The values come straight from the struct, with no
 * world or canvas. Comparisons are exact, so new cases need numbers that floats hold without
 * rounding.
 */
#include "engine/ui/rect_layout.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

const Rect2 kParent{{-200, -100}, {400, 200}};  // a 400 x 200 parent, pivot at its centre

TEST(RectPlacementTest, ResolvesPointAndStretchedAnchors) {
  struct Case {
    const char* name;
    RectPlacement placement;
    glm::vec2 pivotInParent;
    glm::vec2 size;
  };
  // For the top strip, both anchors sit at the parent's top edge, y = 100, so the pivot lands at
  // 100 - 4 = 96. The anchors span the full width, giving 400 + 0 by 0 + 40.
  const Case cases[] = {
      {"centred point",
       {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {50, 30}},
       {10, 20},
       {50, 30}},
      {"bottom-left point, pivot at corner",
       {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {50, 30}},
       {-195, -95},
       {50, 30}},
      {"stretch both, inset 10",
       {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}},
       {0, 0},
       {380, 180}},
      {"stretch x, top strip", {{0, 1}, {1, 1}, {0.5f, 1}, {0, -4}, {0, 40}}, {0, 96}, {400, 40}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.placement.PivotInParent(kParent), c.pivotInParent) << c.name;
    EXPECT_EQ(c.placement.Size(kParent), c.size) << c.name;
    const Rect2 local = c.placement.LocalRect(kParent);
    EXPECT_EQ(local.min, -c.placement.pivot * c.size) << c.name;
  }
}

TEST(RectPlacementTest, OffsetsAndSizeDeltaStayConsistent) {
  RectPlacement p{{0, 0}, {1, 1}, {0.25f, 0.75f}, {3, -7}, {-20, -10}};
  const glm::vec2 min = p.OffsetMin(), max = p.OffsetMax();
  EXPECT_EQ(max - min, p.sizeDelta);

  p.SetOffsetMin({10, 12});
  EXPECT_EQ(p.OffsetMin(), glm::vec2(10, 12));
  EXPECT_EQ(p.OffsetMax(), max);  // the other corner stays

  p.SetOffsetMax({-5, -6});
  EXPECT_EQ(p.OffsetMax(), glm::vec2(-5, -6));
  EXPECT_EQ(p.OffsetMin(), glm::vec2(10, 12));

  // Edges in the parent: offsets are measured from the anchor points.
  const Rect2 local = p.LocalRect(kParent);
  // LocalRect is relative to the pivot, so the pivot's place must be added first: the corner comes
  // out at (-190, -88).
  const glm::vec2 lowerLeft = p.PivotInParent(kParent) + local.min;
  EXPECT_EQ(lowerLeft, kParent.min + glm::vec2(10, 12));
  EXPECT_EQ(lowerLeft + local.size, kParent.Max() + glm::vec2(-5, -6));
}

}  // namespace
}  // namespace engine
