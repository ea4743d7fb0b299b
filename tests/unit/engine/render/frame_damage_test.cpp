/*
 * Compares two recorded frames and checks which screen rectangles must be drawn again, or whether
 * the whole screen must. A test builds quads in screen pixels, wraps them in a one-pass frame,
 * changes something and hands both frames to CompareFrames. A partial answer comes back as rects,
 * which are checked against the bounds stored in the quads. A full answer is a flag, so tests that
 * look into the rects first assert that it is not set. The quads of a test share the fixture's one
 * material.
 */
#include "engine/render/frame_damage.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/shader.h"

using namespace engine;

namespace {

constexpr glm::ivec2 kScreen{400, 300};

// Quads in screen pixels: the pass's projection maps pixels to clip space.
glm::mat4 PixelProjection() {
  // Pixel 0 maps to -1 and pixel 400 to 400 * 2 / 400 - 1 = 1, so pixels and clip space grow in
  // the same direction on both axes.
  glm::mat4 m(1);
  m[0][0] = 2.0f / kScreen.x;
  m[1][1] = 2.0f / kScreen.y;
  m[3][0] = -1;
  m[3][1] = -1;
  return m;
}

class FrameDamageTest : public ::testing::Test {
 protected:
  DrawnQuad Quad(int id, glm::vec2 low, glm::vec2 high) {
    DrawnQuad quad;
    // The element's address serves as the quad's identity: the same id in two frames gives the
    // same source, even when the quad has moved. The array has eight entries, so ids must stay
    // within 0 to 7.
    quad.source = &sources[id];
    quad.vertices[0].position = {low.x, low.y, 0};
    quad.vertices[1].position = {high.x, low.y, 0};
    quad.vertices[2].position = {high.x, high.y, 0};
    quad.vertices[3].position = {low.x, high.y, 0};
    quad.material = material.get();
    quad.materialOwner = material;
    // The version is recorded at this moment. A later setter call on the material leaves quads
    // built earlier with the old number, which the material change test depends on.
    quad.materialVersion = material->Version();
    quad.bounds = QuadBounds(quad.vertices, PixelProjection(), kScreen, nullptr);
    return quad;
  }

  DrawnFrame Frame(std::vector<DrawnQuad> quads) {
    DrawnFrame frame;
    frame.size = kScreen;
    DrawnPass& pass = frame.passes.emplace_back();
    pass.viewProjection = PixelProjection();
    pass.clear = true;
    pass.quads = std::move(quads);
    return frame;
  }

  // One rect has to hold all of r by itself; two rects that cover it only together do not count.
  // Equal edges pass.
  static bool Covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
    for (const PixelRect& c : rects) {
      if (c.x <= r.x && c.y <= r.y && c.x + c.width >= r.x + r.width &&
          c.y + c.height >= r.y + r.height) {
        return true;
      }
    }
    return false;
  }

  int sources[8] = {};
  std::shared_ptr<Material> material =
      std::make_shared<Material>(std::make_shared<Shader>("shaders/test", "", ""));
};

TEST_F(FrameDamageTest, BoundsHoldEveryTouchedPixelInsideTheScreen) {
  const DrawnQuad inside = Quad(0, {10.5f, 20.25f}, {30.5f, 40.5f});
  // The expected box has one spare pixel on each side: x runs from floor(10.5) - 1 = 9 to
  // ceil(30.5) + 1 = 32, which gives a width of 23.
  EXPECT_EQ(inside.bounds, (PixelRect{9, 19, 23, 23}));
  const DrawnQuad edge = Quad(0, {-50, 290.5f}, {20.5f, 400});
  // Cut to the screen: the left edge at -50 becomes 0, and the rows from 289 up to 300 leave a
  // height of 11.
  EXPECT_EQ(edge.bounds, (PixelRect{0, 289, 22, 11}));
  // Coordinates this large do not fit in an int, so they have to be limited before they become
  // whole pixels. The area must then come out as 0.
  const DrawnQuad far = Quad(0, {1e20f, 1e20f}, {2e20f, 2e20f});
  EXPECT_EQ(far.bounds.width * far.bounds.height, 0);
}

TEST_F(FrameDamageTest, AMovedQuadDamagesWhereItWasAndWhereItIs) {
  const DrawnFrame before = Frame({Quad(0, {0, 0}, {400, 300}), Quad(1, {100, 100}, {140, 130}),
                                   Quad(2, {300, 200}, {320, 220})});
  DrawnFrame now = before;
  now.passes[0].quads[1] = Quad(1, {104, 102}, {144, 132});
  const FrameDamage damage = CompareFrames(before, now);
  ASSERT_FALSE(damage.full);
  ASSERT_EQ(damage.rects.size(), 1u);
  EXPECT_TRUE(Covers(damage.rects, before.passes[0].quads[1].bounds));
  EXPECT_TRUE(Covers(damage.rects, now.passes[0].quads[1].bounds));
  // With the spare pixel, the old and new boxes together span about x 99 to 145 and y 99 to 133.
  // That is 46 * 34 = 1564 pixels, under the limit of 2000, so the full-screen quad below must not
  // be counted in.
  EXPECT_LT(damage.rects[0].width * damage.rects[0].height, 50 * 40);
}

TEST_F(FrameDamageTest, AQuadRaisedToTheTopDamagesOnlyItself) {
  // Picking a piece up moves it from the middle of the order to the end; the others keep theirs.
  std::vector<DrawnQuad> quads;
  for (int i = 0; i < 6; ++i) {
    // Each quad is 50 wide in steps of 60, so the spare pixels of two neighbours never meet and a
    // rect equal to one quad's bounds touches no other quad.
    quads.push_back(Quad(i, {i * 60.0f, 10}, {i * 60.0f + 50, 60}));
  }
  const DrawnFrame before = Frame(quads);
  std::vector<DrawnQuad> raised = quads;
  // The order goes from 0 1 2 3 4 5 to 0 1 3 4 5 2. Four positions now hold another quad, so a
  // comparison position by position would report too much.
  raised.erase(raised.begin() + 2);
  raised.push_back(quads[2]);
  const FrameDamage damage = CompareFrames(before, Frame(raised));
  ASSERT_FALSE(damage.full);
  ASSERT_EQ(damage.rects.size(), 1u);
  EXPECT_EQ(damage.rects[0], quads[2].bounds);
}

// The frames' common start and end are kept as they are, whatever lies between.
TEST_F(FrameDamageTest, AQuadAddedOrRemovedAnywhereDamagesOnlyItself) {
  std::vector<DrawnQuad> quads;
  for (int i = 0; i < 6; ++i) {
    quads.push_back(Quad(i, {i * 60.0f, 10}, {i * 60.0f + 50, 60}));
  }
  // Removing the first quad leaves only a common end, removing the last only a common start, and
  // removing the one at 3 leaves both.
  for (const size_t at : {size_t{0}, size_t{3}, size_t{5}}) {
    std::vector<DrawnQuad> fewer = quads;
    fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(at));
    for (const bool added : {false, true}) {
      const FrameDamage damage = added ? CompareFrames(Frame(fewer), Frame(quads))
                                       : CompareFrames(Frame(quads), Frame(fewer));
      ASSERT_FALSE(damage.full) << at;
      ASSERT_EQ(damage.rects.size(), 1u) << at;
      EXPECT_EQ(damage.rects[0], quads[at].bounds) << at << (added ? " added" : " removed");
    }
  }
}

TEST_F(FrameDamageTest, OverlappingQuadsThatSwapOrderAreRedrawn) {
  const DrawnQuad a = Quad(0, {10, 10}, {60, 60}), b = Quad(1, {40, 40}, {90, 90});
  const FrameDamage damage = CompareFrames(Frame({a, b}), Frame({b, a}));
  ASSERT_FALSE(damage.full);
  // Only the shared square from 40 to 60 looks different after the swap. Either quad's bounds
  // contain it, so redrawing either one is enough.
  EXPECT_TRUE(Covers(damage.rects, a.bounds) || Covers(damage.rects, b.bounds));
}

TEST_F(FrameDamageTest, ChangesFarApartStaySeparateRegions) {
  const DrawnFrame before = Frame({Quad(0, {10, 10}, {30, 30}), Quad(1, {350, 250}, {380, 280})});
  const DrawnFrame now = Frame({Quad(0, {12, 10}, {32, 30}), Quad(1, {352, 250}, {382, 280})});
  const FrameDamage damage = CompareFrames(before, now);
  ASSERT_FALSE(damage.full);
  EXPECT_EQ(damage.rects.size(), 2u);
}

TEST_F(FrameDamageTest, AMaterialChangeOrAReplacedMaterialDamagesItsQuads) {
  const DrawnFrame before = Frame({Quad(0, {10, 10}, {30, 30})});
  EXPECT_TRUE(CompareFrames(before, before).None());
  material->SetFloat("_Fade", 0.5f);
  EXPECT_FALSE(CompareFrames(before, Frame({Quad(0, {10, 10}, {30, 30})})).None());
  // A new material at the old one's address, with the old version, is still another material.
  DrawnFrame gone = before;
  // The raw material pointer and the version still equal those in the other frame, so the owner is
  // all that can tell the two materials apart.
  gone.passes[0].quads[0].materialOwner.reset();
  EXPECT_FALSE(CompareFrames(gone, before).None());
}

TEST_F(FrameDamageTest, WhatCannotBeBoundedRedrawsEverything) {
  const DrawnFrame base = Frame({Quad(0, {10, 10}, {30, 30})});
  struct Case {
    std::string name;
    void (*change)(DrawnFrame&);
  };
  const Case cases[] = {
      {"another size",
       [](DrawnFrame& f) {
         f.size = {300, 400};
       }},
      {"a render target drawn", [](DrawnFrame& f) { f.bounded = false; }},
      {"a camera moved", [](DrawnFrame& f) { f.passes[0].viewProjection[3][0] += 0.01f; }},
      {"another clear colour",
       [](DrawnFrame& f) {
         f.passes[0].clearColor = {1, 0, 0, 1};
       }},
      {"another camera", [](DrawnFrame& f) { f.passes.push_back(f.passes[0]); }},
  };
  for (const Case& c : cases) {
    DrawnFrame now = base;
    c.change(now);
    EXPECT_TRUE(CompareFrames(base, now).full) << c.name;
    // Both directions are checked, because a pass that disappears must force a full redraw just as
    // a pass that appears does.
    EXPECT_TRUE(CompareFrames(now, base).full) << c.name;
  }
  // Most of the screen changed: drawn whole rather than through a scissor.
  EXPECT_TRUE(CompareFrames(base, Frame({Quad(0, {0, 0}, {390, 290})})).full);
}

}  // namespace
