/*
 * Builds lists of rectangles and inspects the resulting quads: the clip each one carries and the
 * order of its corners. Clips form a stack, and a rectangle takes the clip in force when it is
 * added, so later pushes and pops leave it alone.
 */
#include "engine/render/draw_list.h"

#include <gtest/gtest.h>

using engine::DrawList;
using engine::ScreenRect;

namespace {

TEST(DrawListTest, ClipsNestAsIntersections) {
  DrawList list;
  list.AddRect({0, 0, 10, 10}, glm::vec4(1));
  list.PushClip({0, 0, 100, 50});
  // Intersecting x 50 to 150 with 0 to 100 and y 20 to 120 with 0 to 50 leaves 50 by 30 at (50,
  // 20).
  list.PushClip({50, 20, 100, 100});
  list.AddRect({0, 0, 10, 10}, glm::vec4(1));
  list.PopClip();
  list.AddRect({0, 0, 10, 10}, glm::vec4(1));
  list.PushClip({200, 200, 10, 10});  // disjoint: nothing of it can show
  list.AddRect({0, 0, 10, 10}, glm::vec4(1));
  list.PopClip();
  list.PopClip();
  list.PopClip();  // one too many is harmless
  list.AddRect({0, 0, 10, 10}, glm::vec4(1));

  const auto& quads = list.Quads();
  // The rectangle under the disjoint clip is still listed; its clip just has no area.
  ASSERT_EQ(quads.size(), 5u);
  EXPECT_FALSE(quads[0].clipped);
  EXPECT_EQ(quads[1].clip, (ScreenRect{50, 20, 50, 30}));
  EXPECT_EQ(quads[2].clip, (ScreenRect{0, 0, 100, 50}));
  EXPECT_EQ(quads[3].clip.width * quads[3].clip.height, 0);
  EXPECT_FALSE(quads[4].clipped);
}

TEST(DrawListTest, RectCornersRunCounterClockwiseFromBottomLeft) {
  DrawList list;
  // The first argument is position and size, so the far corner is (40, 60). The last one gives two
  // UV corners, not a corner and a size.
  list.AddRect({10, 20, 30, 40}, {1, 0, 0, 1}, nullptr, {0.25f, 0.5f, 0.75f, 1});
  const auto& c = list.Quads()[0].corners;
  EXPECT_EQ(c[0].position, glm::vec2(10, 20));
  EXPECT_EQ(c[1].position, glm::vec2(40, 20));
  EXPECT_EQ(c[2].position, glm::vec2(40, 60));
  EXPECT_EQ(c[3].position, glm::vec2(10, 60));
  EXPECT_EQ(c[0].uv, glm::vec2(0.25f, 0.5f));
  EXPECT_EQ(c[2].uv, glm::vec2(0.75f, 1));
  EXPECT_EQ(c[3].color, glm::vec4(1, 0, 0, 1));
}

}  // namespace
