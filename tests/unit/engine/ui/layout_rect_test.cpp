/*
 * Checks how a LayoutRect turns anchors, offsets, pivot and size into a rect on the screen, and
 * how it stays in agreement with its object's transform. The tests place elements under the canvas
 * or under a root scaled by 2, then compare ScreenRect, in pixels with the origin at the bottom
 * left, with values worked out by hand. Position can be set through the rect or through the
 * transform, and either side must show what the other wrote. The last test runs the whole sequence
 * of cloning a window and attaching it to a scaled root, where the order of calls matters.
 */
#include "engine/ui/layout_rect.h"

#include <gtest/gtest.h>

#include "engine/core/inspector.h"
#include "engine/core/template.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

using engine::Rect2;

class LayoutRectTest : public test::UiTest {};

// expected holds the left edge, the bottom edge, the width and the height, in that order; what
// labels a failure, since one test checks several rects.
void ExpectRect(const Rect2& rect, glm::vec4 expected, const char* what) {
  EXPECT_NEAR(rect.min.x, expected.x, 1e-3f) << what;
  EXPECT_NEAR(rect.min.y, expected.y, 1e-3f) << what;
  EXPECT_NEAR(rect.size.x, expected.z, 1e-3f) << what;
  EXPECT_NEAR(rect.size.y, expected.w, 1e-3f) << what;
}

TEST_F(LayoutRectTest, CanvasCoversTheScreen) {
  ExpectRect(canvasObject->GetComponent<engine::LayoutRect>()->ScreenRect(), {0, 0, 800, 600},
             "canvas");
  world.Screen().SetSize(1024, 768);
  Step();
  ExpectRect(canvasObject->GetComponent<engine::LayoutRect>()->ScreenRect(), {0, 0, 1024, 768},
             "after a resize");
}

TEST_F(LayoutRectTest, ResolvesPointAndStretchedAnchorsPivotAndParentScale) {
  // A 400 x 300 root centred on the screen and scaled by 2, as the window root is.
  engine::LayoutRect& root = Element("Root", *canvasObject, {0, 0}, {400, 300});
  root.Owner().SetLocalScale({2, 2, 1});

  engine::LayoutRect& point = Element("Point", root.Owner(), {10, 20}, {50, 40});
  engine::LayoutRect& stretched = Element("Stretch", root.Owner(), {0, 0}, {0, 0});
  stretched.SetAnchorMin({0, 0});
  stretched.SetAnchorMax({1, 1});
  // Offsets are distances from the anchored corners in the parent's units, so the size becomes 400
  // - 10 - 10 = 380 by 300 - 10 - 20 = 270.
  stretched.SetOffsetMin({10, 10});
  stretched.SetOffsetMax({-10, -20});
  engine::LayoutRect& corner = Element("Corner", root.Owner(), {0, 0}, {100, 50});
  corner.SetAnchorMin({1, 1});
  corner.SetAnchorMax({1, 1});
  corner.SetPivot({1, 1});

  // There is no Step between the setters and these reads, so the rects have to resolve from the
  // current values.
  ExpectRect(root.ScreenRect(), {0, 0, 800, 600}, "root");
  // Centre (400, 300) + 2 * (10, 20) = (420, 340); size 2 * (50, 40).
  ExpectRect(point.ScreenRect(), {370, 300, 100, 80}, "point anchors");
  ExpectRect(stretched.ScreenRect(), {20, 20, 760, 540}, "stretched anchors");
  EXPECT_EQ(stretched.LocalRect().size, glm::vec2(380, 270));
  // The pivot sits on the root's top-right corner at (800, 600), and the 200 x 100 pixels extend
  // left and down from there to (600, 500).
  ExpectRect(corner.ScreenRect(), {600, 500, 200, 100}, "top-right corner, pivot there");

  // The stretched child follows a resize of the root; the point child keeps its size.
  root.SetSizeDelta({300, 200});
  // The root now spans (100, 100) to (700, 500), which leaves 600 - 20 - 20 = 560 by 400 - 20 - 40
  // = 340 pixels.
  ExpectRect(stretched.ScreenRect(), {120, 120, 560, 340}, "after the root shrank");
  ExpectRect(point.ScreenRect(), {370, 300, 100, 80}, "point child after the root shrank");
  ExpectRect(corner.ScreenRect(), {500, 400, 200, 100}, "corner follows its anchor");
}

TEST_F(LayoutRectTest, OffsetsSizeDeltaAndAnchoredPositionAgree) {
  engine::LayoutRect& panel = Element("Panel", *canvasObject, {0, 0}, {0, 0});
  panel.SetAnchorMin({0, 0});
  panel.SetAnchorMax({1, 1});
  panel.SetOffsetMin({20, 30});
  panel.SetOffsetMax({-40, -50});
  // The size delta is the upper offset minus the lower one, -40 - 20 = -60 across. With a centred
  // pivot the anchored position is their midpoint, (20 - 40) / 2 = -10.
  EXPECT_EQ(panel.SizeDelta(), glm::vec2(-60, -80));
  EXPECT_EQ(panel.AnchoredPosition(), glm::vec2(-10, -10));
  EXPECT_EQ(panel.OffsetMin(), glm::vec2(20, 30));
  EXPECT_EQ(panel.OffsetMax(), glm::vec2(-40, -50));
  panel.SetAnchoredPosition3D({0, 0, 5});
  // Half of the kept size delta below the new position: 0 + 60 / 2 = 30 and 0 + 80 / 2 = 40.
  EXPECT_EQ(panel.OffsetMin(), glm::vec2(30, 40));  // moved, size kept
  EXPECT_EQ(panel.Owner().LocalPosition().z, 5.0f);
}

TEST_F(LayoutRectTest, MovesThroughTheTransformAreReadBack) {
  engine::LayoutRect& parent = Element("Parent", *canvasObject, {100, 0}, {200, 200});
  engine::LayoutRect& child = Element("Child", *canvasObject, {-50, 50}, {20, 20});
  // This local position hides the fixture's world member for the rest of the test.
  const glm::vec3 world = child.Owner().WorldPosition();

  child.Owner().SetParent(&parent.Owner(), true);  // keeps its place on the screen
  // The parent is centred 100 to the right, so the same place is now -50 - 100 = -150 across.
  EXPECT_EQ(child.AnchoredPosition(), glm::vec2(-150, 50));
  Step();
  EXPECT_EQ(child.Owner().WorldPosition(), world);

  child.Owner().SetLocalPosition({0, 0, 0});  // what a clone-and-attach reset does
  EXPECT_EQ(child.AnchoredPosition(), glm::vec2(0, 0));
  // Goes through the interface to check that this route reaches the transform too.
  static_cast<engine::IAnchoredPosition&>(child).SetAnchoredPosition3D({7, 8, 0});
  EXPECT_EQ(child.Owner().LocalPosition(), glm::vec3(7, 8, 0));
}

TEST_F(LayoutRectTest, DumpShowsTheScreenRectFromTheTopLeft) {
  Element("Box", *canvasObject, {-300, 200}, {100, 50});  // centre (100, 500) bottom-left
  Step();
  const nlohmann::json dump = engine::DumpWorld(world);
  // Without this flag the test would pass when the box or its LayoutRect is absent from the dump.
  bool found = false;
  for (const auto& object : dump["objects"]) {
    if (object["path"] == "Canvas/Box") {
      for (const auto& component : object["components"]) {
        if (component["type"] == "LayoutRect") {
          // The dump measures y downwards: the box's top edge is at 500 + 25 = 525 from the
          // bottom, so at 600 - 525 = 75 from the top.
          EXPECT_EQ(component["screenRect"], nlohmann::json::parse("[50.0, 75.0, 100.0, 50.0]"));
          found = true;
        }
      }
    }
  }
  EXPECT_TRUE(found) << dump.dump(1);
}

TEST_F(LayoutRectTest, AStretchedWindowLoadedTheWindowManagersWayCoversTheScaledRoot) {
  // The window root: 400 x 300 logical units, centred, scaled by 2 to fill the 800 x 600 screen.
  engine::LayoutRect& root = Element("Root", *canvasObject, {0, 0}, {400, 300});
  root.Owner().SetLocalScale({2, 2, 1});
  const nlohmann::json document = nlohmann::json::parse(R"({
    "name": "Win_Test",
    "components": [{"type": "LayoutRect", "fields": {
      "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}],
    "children": [{"name": "Title", "components": [{"type": "LayoutRect", "fields": {
      "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
      "anchoredPosition": [0, -10], "sizeDelta": [200, 40]}}]}]
  })");
  auto tmpl = engine::Template::FromJson(world, world.Store(), document, "test/window");
  ASSERT_TRUE(tmpl);

  // Clone at the top level, read the layout, re-parent keeping the world placement, reset the
  // scale, then restore the stretched rect's offsets.
  engine::SceneObject& window = tmpl->Instantiate(world, nullptr);
  auto* rect = window.GetComponent<engine::LayoutRect>();
  // Read before the re-parent, because keeping the world placement under a new parent changes the
  // anchored position, and the offsets with it.
  const glm::vec2 offsetMin = rect->OffsetMin(), offsetMax = rect->OffsetMax();
  window.SetParent(&root.Owner(), true);
  // The window must add no scale of its own: the root's factor of 2 alone turns 400 x 300 units
  // into 800 x 600 pixels.
  window.SetLocalScale({1, 1, 1});
  rect->SetAnchoredPosition3D({0, 0, 0});
  rect->SetOffsetMin(offsetMin);
  rect->SetOffsetMax(offsetMax);
  Step();

  ExpectRect(rect->ScreenRect(), {0, 0, 800, 600}, "window");
  // The title hangs 10 logical units (20 pixels) below the top edge, 200 x 40 units large.
  ExpectRect(window.Find("Title")->GetComponent<engine::LayoutRect>()->ScreenRect(),
             {200, 500, 400, 80}, "title");

  // The game resizes the root for another screen: the window follows.
  world.Screen().SetSize(1000, 600);
  // 500 x 300 units at the root's scale of 2 cover the new 1000 x 600 screen, and zero offsets
  // make the window match it.
  root.SetSizeDelta({500, 300});
  Step();
  ExpectRect(rect->ScreenRect(), {0, 0, 1000, 600}, "window after the resize");
}

}  // namespace
