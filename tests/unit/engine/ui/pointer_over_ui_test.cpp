#include "engine/ui/ui_query.h"

#include <gtest/gtest.h>

#include <vector>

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

// The graphic found at each point of a crowded screen, and again after the screen changes
// between queries (what the canvases keep must follow).
TEST_F(PointerOverUiTest, TheTopmostCatchingGraphicIsFoundOnACrowdedScreen) {
  auto imageAt = [this](const char* name, engine::SceneObject& parent, glm::vec2 position,
                        glm::vec2 size) {
    return &Element(name, parent, position, size).Owner().AddComponent<engine::Image>();
  };
  // Over the panel's right half (drawn after it), and a non-target over its left part.
  engine::Image* top = imageAt("Top", window->Owner(), {50, 0}, {100, 100});
  imageAt("Ghost", window->Owner(), {-60, 0}, {40, 40})->raycastTarget = false;
  imageAt("Off", window->Owner(), {-300, 200}, {100, 100})->SetEnabled(false);
  // A 100 x 50 mask at (400, 100) around a 300 x 50 image.
  engine::LayoutRect& mask = Element("Mask", window->Owner(), {0, -200}, {100, 50});
  mask.Owner().AddComponent<engine::RectMask>();
  engine::Image* clipped = imageAt("Clipped", mask.Owner(), {0, 0}, {300, 50});
  // Another canvas above this one, and one below it.
  engine::SceneObject& upperObject = world.CreateObject("Upper");
  upperObject.AddComponent<engine::Canvas>().sortOrder = 1;
  engine::Image* upper = imageAt("OnUpper", upperObject, {80, 0}, {40, 40});
  engine::SceneObject& lowerObject = world.CreateObject("Lower");
  lowerObject.AddComponent<engine::Canvas>().sortOrder = -1;
  engine::Image* lower = imageAt("OnLower", lowerObject, {-300, -200}, {100, 100});
  Step();

  struct Case {
    glm::vec2 point;
    engine::Graphic* expected;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{330, 300}, image, "the panel, left of the image above it"},
      {{440, 300}, top, "the image drawn over the panel"},
      {{340, 300}, image, "through the non-target"},
      {{100, 500}, nullptr, "a disabled image"},
      {{420, 100}, clipped, "inside the mask"},
      {{500, 100}, nullptr, "the clipped part"},
      {{480, 300}, upper, "the canvas above wins"},
      {{100, 100}, lower, "the canvas below, where nothing covers it"},
      {{700, 550}, nullptr, "nothing"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UiQuery::GraphicAt(world, c.point), c.expected) << c.what;
  }

  top->Owner().SetActive(false);
  EXPECT_EQ(UiQuery::GraphicAt(world, {440, 300}), image) << "the image above is gone";
  top->Owner().SetActive(true);
  EXPECT_EQ(UiQuery::GraphicAt(world, {440, 300}), top) << "and back";
  upperObject.GetComponent<engine::Canvas>()->sortOrder = -2;
  EXPECT_EQ(UiQuery::GraphicAt(world, {480, 300}), top) << "the other canvas went below";
  world.Destroy(upperObject);
  Step();
  EXPECT_EQ(UiQuery::GraphicAt(world, {100, 100}), lower);
  engine::Image* late = imageAt("Late", window->Owner(), {300, -250}, {40, 40});
  Step();
  EXPECT_EQ(UiQuery::GraphicAt(world, {700, 50}), late) << "an image added after the last query";
}

}  // namespace
