#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

using engine::UiQuery;

class PointerOverUiTest : public test::UiTest {
 protected:
  PointerOverUiTest() {
    // A window (fade group) holding a 200 x 100 image at the screen's centre (400, 300).
    window = &Element("Window", *canvasObject, {0, 0}, {800, 600});
    group = &window->Owner().AddComponent<engine::FadeGroup>();
    panel = &Element("Panel", window->Owner(), {0, 0}, {200, 100});
    image = &panel->Owner().AddComponent<engine::Image>();
    Step();
  }
  bool OverAt(glm::vec2 point) {
    world.Input().FeedPointerMove(point);
    return UiQuery::IsPointerOverUI(world);
  }

  engine::LayoutRect* window = nullptr;
  engine::FadeGroup* group = nullptr;
  engine::LayoutRect* panel = nullptr;
  engine::Image* image = nullptr;
};

TEST_F(PointerOverUiTest, OverAnElementThatCatchesThePointer) {
  EXPECT_TRUE(OverAt({400, 300}));
  EXPECT_TRUE(OverAt({301, 251}));
  EXPECT_FALSE(OverAt({299, 300}));  // just left of the panel
  EXPECT_FALSE(OverAt({400, 360}));  // above it
  EXPECT_EQ(UiQuery::GraphicAt(world, {400, 300}), image);
}

TEST_F(PointerOverUiTest, AGroupThatDoesNotCatchLetsThePointerThrough) {
  group->SetCatchPointer(false);
  EXPECT_FALSE(OverAt({400, 300}));
  // A nested group cannot catch what an outer group lets through.
  auto& inner = panel->Owner().AddComponent<engine::FadeGroup>();
  EXPECT_TRUE(inner.CatchPointer());
  EXPECT_FALSE(OverAt({400, 300}));
  group->SetCatchPointer(true);
  EXPECT_TRUE(OverAt({400, 300}));
  // Transparent but catching still counts (a faded-out window that still catches).
  group->SetAlpha(0);
  EXPECT_TRUE(OverAt({400, 300}));
}

TEST_F(PointerOverUiTest, NonTargetsInactiveAndClippedElementsDoNotCount) {
  image->raycastTarget = false;
  EXPECT_FALSE(OverAt({400, 300}));
  image->raycastTarget = true;

  panel->Owner().SetActive(false);
  EXPECT_FALSE(OverAt({400, 300}));
  panel->Owner().SetActive(true);

  image->SetEnabled(false);
  EXPECT_FALSE(OverAt({400, 300}));
  image->SetEnabled(true);

  // A 100 x 100 mask around the left half of the panel clips the rest of it.
  engine::LayoutRect& mask = Element("Mask", window->Owner(), {-50, 0}, {100, 100});
  mask.Owner().AddComponent<engine::RectMask>();
  panel->Owner().SetParent(&mask.Owner(), true);
  EXPECT_TRUE(OverAt({320, 300}));
  EXPECT_FALSE(OverAt({480, 300}));
}

}  // namespace
