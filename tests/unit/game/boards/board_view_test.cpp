#include "game/boards/board_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

struct Box {
  glm::vec2 min{0};
  glm::vec2 max{0};
};

// The part of the screen left free by the insets, in world space, for a view of `aspect`.
Box FreePart(const boards::CameraView& view, float aspect, const boards::ScreenInsets& insets) {
  const glm::vec2 half{view.orthographicSize * aspect, view.orthographicSize};
  const glm::vec2 min = view.centre - half;
  const glm::vec2 size = 2.0f * half;
  return {min + size * glm::vec2(insets.left, insets.bottom),
          min + size * glm::vec2(1.0f - insets.right, 1.0f - insets.top)};
}

struct Case {
  const char* name;
  glm::vec2 min, max;
  float aspect;
  boards::ScreenInsets insets;
};
std::ostream& operator<<(std::ostream& out, const Case& c) {
  return out << c.name << " at " << c.aspect;
}

constexpr float kSlack = 1e-3f;

TEST(FitView, AreaFillsTheFreePartOfTheScreenOnOneAxisAndLiesInsideOnTheOther) {
  const boards::ScreenInsets none{0, 0, 0, 0};
  const boards::ScreenInsets lopsided{0.2f, 0.0f, 0.1f, 0.0f};
  Case cases[] = {
      {"wide", {-600, -200}, {600, 200}, 4.0f / 3.0f, {}},
      {"wide", {-600, -200}, {600, 200}, 16.0f / 9.0f, {}},
      {"wide", {-600, -200}, {600, 200}, 21.0f / 9.0f, {}},
      {"tall", {-200, -500}, {200, 500}, 4.0f / 3.0f, {}},
      {"tall", {-200, -500}, {200, 500}, 21.0f / 9.0f, {}},
      {"off the origin", {100, -50}, {900, 650}, 16.0f / 9.0f, {}},
      {"no insets", {-410, -410}, {410, 410}, 16.0f / 9.0f, none},
      {"lopsided insets", {-300, -100}, {500, 300}, 4.0f / 3.0f, lopsided},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c);
    const boards::CameraView view =
        boards::FitView({c.min, c.max, std::nullopt}, c.aspect, c.insets);
    const Box free = FreePart(view, c.aspect, c.insets);
    EXPECT_LE(free.min.x, c.min.x + kSlack);
    EXPECT_LE(free.min.y, c.min.y + kSlack);
    EXPECT_GE(free.max.x, c.max.x - kSlack);
    EXPECT_GE(free.max.y, c.max.y - kSlack);
    // Centred in the free part, as large as it allows: flush on both sides of one axis.
    const bool flushX =
        std::abs(free.min.x - c.min.x) < kSlack && std::abs(free.max.x - c.max.x) < kSlack;
    const bool flushY =
        std::abs(free.min.y - c.min.y) < kSlack && std::abs(free.max.y - c.max.y) < kSlack;
    EXPECT_TRUE(flushX || flushY) << "free part " << free.min.x << ", " << free.min.y << " to "
                                  << free.max.x << ", " << free.max.y;
    const glm::vec2 freeCentre = (free.min + free.max) * 0.5f;
    const glm::vec2 areaCentre = (c.min + c.max) * 0.5f;
    EXPECT_NEAR(freeCentre.x, areaCentre.x, kSlack);
    EXPECT_NEAR(freeCentre.y, areaCentre.y, kSlack);
  }
}

TEST(FitView, HiddenBelowRaisesTheViewOnlyWhereItWouldShowIt) {
  const PlayArea open{{-500, -300}, {700, 400}, std::nullopt};
  for (const float aspect : {4.0f / 3.0f, 16.0f / 9.0f, 21.0f / 9.0f}) {
    SCOPED_TRACE(aspect);
    const boards::CameraView free = boards::FitView(open, aspect);
    const float bottom = free.centre.y - free.orthographicSize;

    // Lower than the view reaches: no change.
    PlayArea far = open;
    far.hiddenBelow = bottom - 50.0f;
    const boards::CameraView uncapped = boards::FitView(far, aspect);
    EXPECT_EQ(uncapped.centre, free.centre);
    EXPECT_EQ(uncapped.orthographicSize, free.orthographicSize);

    // Within the view, below the area: the view rises until it ends exactly there, never
    // smaller, with the area still clear of the top inset.
    PlayArea near = open;
    near.hiddenBelow = (bottom + open.min.y) / 2.0f;
    const boards::CameraView capped = boards::FitView(near, aspect);
    EXPECT_NEAR(capped.centre.y - capped.orthographicSize, *near.hiddenBelow, kSlack);
    EXPECT_GE(capped.orthographicSize, free.orthographicSize);
    EXPECT_GE(FreePart(capped, aspect, {}).max.y, open.max.y - kSlack);
  }
}

// Fault: the cap shrinks the view about the area's centre, so a cap near that centre leaves a
// sliver of a view and one above it a negative orthographic size, a view turned upside down (a
// logic board of 2 x 2 pieces from a 1200-pixel picture gets -115). Rising to the cap instead
// keeps the view positive and the area above the cap in it.
// A limit inside the area gives way to it: the view goes down to the area's bottom, no
// further, with the area clear of the top inset.
TEST(FitView, ALimitInsideTheAreaGivesWayToTheArea) {
  for (const float cap : {-20.0f, 150.0f}) {
    SCOPED_TRACE(cap);
    const PlayArea area{{-900, -900}, {900, 900}, cap};
    const boards::CameraView view = boards::FitView(area, 16.0f / 9.0f);
    EXPECT_GT(view.orthographicSize, 0.0f);
    EXPECT_NEAR(view.centre.y - view.orthographicSize, area.min.y, kSlack);
    const Box free = FreePart(view, 16.0f / 9.0f, {});
    EXPECT_GE(free.max.y, area.max.y - kSlack);
    EXPECT_LE(free.min.x, area.min.x + kSlack);
    EXPECT_GE(free.max.x, area.max.x - kSlack);
  }
}

}  // namespace
