/*
 * Builds the draw list of a small UI and checks quad order, colours, clip rects and the world's
 * changed flag. Elements are created first, Step lays them out, and Build then walks the world
 * into a new list. Changes to alpha, active state or text are picked up by the next Build without
 * another Step.
 */
#include "engine/ui/ui_draw.h"

#include <gtest/gtest.h>

#include "engine/render/draw_list.h"
#include "engine/ui/fade_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/text.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

class UiDrawListTest : public test::UiTest {
 protected:
  engine::Image& Panel(const std::string& name, engine::SceneObject& parent, glm::vec2 position,
                       glm::vec2 size, glm::vec4 color) {
    auto& image = Element(name, parent, position, size).Owner().AddComponent<engine::Image>();
    image.color = color;
    return image;
  }
  engine::DrawList Build() {
    engine::DrawList list;
    engine::BuildUiDrawList(world, list);
    return list;
  }
};

TEST_F(UiDrawListTest, DrawsInHierarchyOrderWithGroupAlphasMultiplied) {
  auto& window = Element("Window", *canvasObject, {0, 0}, {800, 600});
  auto& outer = window.Owner().AddComponent<engine::FadeGroup>();
  outer.SetAlpha(0.5f);
  engine::Image& back = Panel("Back", window.Owner(), {0, 0}, {200, 100}, {1, 0, 0, 1});
  engine::Image& front = Panel("Front", back.Owner(), {10, 0}, {50, 50}, {0, 0, 1, 0.8f});
  // This group sits on Back itself, so it fades Back as well as its child: 0.5 * 0.5 = 0.25 for
  // Back, and 0.8 * 0.25 = 0.2 for Front.
  back.Owner().AddComponent<engine::FadeGroup>().SetAlpha(0.5f);
  Step();

  engine::DrawList list = Build();
  ASSERT_EQ(list.Quads().size(), 2u);
  const engine::DrawQuad& first = list.Quads()[0];
  EXPECT_EQ(first.corners[0].position, glm::vec2(300, 250));  // bottom-left of Back
  EXPECT_EQ(first.corners[2].position, glm::vec2(500, 350));
  EXPECT_FLOAT_EQ(first.corners[0].color.a, 0.25f);
  EXPECT_FLOAT_EQ(list.Quads()[1].corners[0].color.a, 0.8f * 0.25f);
  // Front's centre is 10 right of Back's, at (410, 300), so its 50 x 50 box starts at (385, 275).
  EXPECT_EQ(list.Quads()[1].corners[0].position, glm::vec2(385, 275));

  outer.SetAlpha(0);  // a transparent window draws nothing at all
  EXPECT_TRUE(Build().Empty());
  outer.SetAlpha(1);
  front.Owner().SetActive(false);
  EXPECT_EQ(Build().Quads().size(), 1u);
}

TEST_F(UiDrawListTest, MasksClipTheirSubtree) {
  auto& mask = Element("Mask", *canvasObject, {0, 0}, {100, 100});
  mask.Owner().AddComponent<engine::RectMask>();
  Panel("Inside", mask.Owner(), {0, 0}, {300, 300}, {1, 1, 1, 1});
  // A later sibling of the mask, there to show that clipping ends with the mask's subtree.
  Panel("After", *canvasObject, {0, 0}, {10, 10}, {1, 1, 1, 1});
  Step();
  engine::DrawList list = Build();
  ASSERT_EQ(list.Quads().size(), 2u);
  EXPECT_TRUE(list.Quads()[0].clipped);
  EXPECT_EQ(list.Quads()[0].clip, (engine::ScreenRect{350, 250, 100, 100}));
  EXPECT_FALSE(list.Quads()[1].clipped);
}

TEST_F(UiDrawListTest, OnlyAChangedLookMarksTheWorldChanged) {
  auto& label =
      Element("Label", *canvasObject, {0, 0}, {300, 60}).Owner().AddComponent<engine::Text>();
  label.text = "Ready";
  Step();
  // The label's first appearance is itself a change, so it is built once and the flag cleared
  // before the still frame is measured.
  Build();
  world.ClearChanged();
  Step();
  Build();
  EXPECT_FALSE(world.Changed()) << "a still UI must let idle frames skip drawing";

  label.text = "Steady";  // a direct field write shows as well
  Build();
  EXPECT_TRUE(world.Changed());
  world.ClearChanged();
  Build();
  EXPECT_FALSE(world.Changed());
}

}  // namespace
