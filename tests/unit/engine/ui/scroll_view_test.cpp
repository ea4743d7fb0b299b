#include "engine/ui/scroll_view.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/reflection.h"
#include "engine/ui/button.h"
#include "engine/ui/grid_layout.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_query.h"
#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

class TileReceiver : public engine::Component {
 public:
  static void Describe(engine::TypeBuilder<TileReceiver>& type) {
    type.Operation("Pick", &TileReceiver::Pick);
  }
  void Pick(int value) { picked.push_back(value); }
  std::vector<int> picked;
};

// A 300 x 200 viewport in the middle of the 800 x 600 screen (x 250..550, y 200..400) over a
// grid of ten 80 x 80 tiles, three to a row.
class ScrollViewTest : public test::UiTest {
 protected:
  ScrollViewTest() {
    world.Registry().Register<TileReceiver>("TileReceiver");
    receiver = &canvasObject->AddComponent<TileReceiver>();
    engine::LayoutRect& view = Element("Tiles", *canvasObject, {0, 0}, {300, 200});
    view.Owner().AddComponent<engine::Image>();
    scroll = &view.Owner().AddComponent<engine::ScrollView>();
    scroll->inertia = false;
    content = &Element("Content", view.Owner(), {0, 0}, {0, 0});
    content->SetAnchorMin({0, 1});
    content->SetAnchorMax({1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto& grid = content->Owner().AddComponent<engine::GridLayout>();
    grid.cellSize = {80, 80};
    grid.spacing = {10, 10};
    grid.padding = {10, 10, 10, 10};
    scroll->content = content;
    for (int i = 0; i < 10; ++i) {
      engine::LayoutRect& tile =
          Element("Tile" + std::to_string(i), content->Owner(), {0, 0}, {1, 1});
      tile.Owner().AddComponent<engine::Image>();
      auto& button = tile.Owner().AddComponent<engine::Button>();
      engine::ButtonBinding binding;
      binding.target = canvasObject;
      binding.component = "TileReceiver";
      binding.operation = "Pick";
      binding.argument.kind = engine::ButtonArgument::Kind::Int;
      binding.argument.intValue = i;
      button.bindings.push_back(binding);
      tiles.push_back(&tile);
    }
    Step();
  }

  TileReceiver* receiver = nullptr;
  engine::ScrollView* scroll = nullptr;
  engine::LayoutRect* content = nullptr;
  std::vector<engine::LayoutRect*> tiles;
};

TEST_F(ScrollViewTest, TheGridLaysTilesOutRowByRowAndSizesTheContent) {
  EXPECT_EQ(content->LocalRect().size, glm::vec2(300, 370));  // 4 rows, 3 gaps, 2 paddings
  // The three columns (260 wide) are centred in the 280 between the paddings.
  const engine::Rect2 first = tiles[0]->ScreenRect();
  EXPECT_EQ(first.min, glm::vec2(270, 310));
  EXPECT_EQ(first.size, glm::vec2(80, 80));
  EXPECT_EQ(tiles[4]->ScreenRect().min, glm::vec2(360, 220));  // row 1, column 1
}

TEST_F(ScrollViewTest, ATapClicksATileAndADragScrollsWithoutClicking) {
  PointerDown({300, 350});
  PointerUp({303, 352});  // a wobble below the drag threshold is still a tap
  EXPECT_EQ(receiver->picked, std::vector<int>{0});

  PointerDown({300, 350});
  PointerMove({300, 400});
  PointerMove({300, 450});
  PointerUp({300, 450});
  EXPECT_EQ(receiver->picked, std::vector<int>{0});  // no click after a drag
  EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 100));
  EXPECT_EQ(tiles[0]->ScreenRect().min.y, 410.0f);

  // The content stops where its bottom meets the viewport's: 370 - 200 = 170.
  PointerDown({300, 250});
  PointerMove({300, 550});
  PointerUp({300, 550});
  EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 170));
  PointerDown({300, 250});
  PointerMove({300, 0});
  PointerUp({300, 0});
  EXPECT_EQ(content->AnchoredPosition(), glm::vec2(0, 0));
}

TEST_F(ScrollViewTest, TilesOutsideTheViewportNeitherCatchNorClick) {
  // Row 3 lies below the viewport (y 40..120 on the screen).
  const engine::Rect2 hidden = tiles[9]->ScreenRect();
  ASSERT_LT(hidden.Max().y, 200.0f);
  EXPECT_EQ(engine::UiQuery::GraphicAt(world, hidden.Center()), nullptr);
  PointerDown(hidden.Center());
  PointerUp(hidden.Center());
  EXPECT_TRUE(receiver->picked.empty());
}

}  // namespace
