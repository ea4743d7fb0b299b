/*
 * Checks how a column stacks its active rows from the top down, places spare height and shrinks
 * the rows when they do not fit. Build sizes the screen and creates the column with its rows. A
 * test then changes a setting, calls Step to let the layout run, and reads the rows' screen rects,
 * where y grows upwards. The full stack is 40 + 60 + 20 plus two gaps of 10, so 140 units, and the
 * room for it is the screen height less 20 of padding.
 */
#include "engine/ui/column_layout.h"

#include <gtest/gtest.h>

#include "tests/unit/engine/ui/ui_fixture.h"

namespace {

using engine::Rect2;

// A column the full width of an 800-wide screen, `height` tall, with three rows of 40, 60 and
// 20 units (the middle one 300 wide), 10 apart, padded by 10 above and below.
class ColumnLayoutTest : public test::UiTest {
 protected:
  void Build(float height) {
    world.Screen().SetSize(800, static_cast<int>(height));
    engine::LayoutRect& area = Element("Column", *canvasObject, {0, 0}, {0, 0});
    area.SetAnchorMin({0, 0});
    area.SetAnchorMax({1, 1});
    column = &area.Owner().AddComponent<engine::ColumnLayout>();
    column->padding = {20, 20, 10, 10};
    column->spacing = 10;
    first = &Element("First", area.Owner(), {0, 0}, {100, 40});
    // The layout replaces the y of -200 but leaves the x of 25, which puts the row's centre at 400
    // + 25 = 425.
    middle = &Element("Middle", area.Owner(), {25, -200}, {300, 60});
    last = &Element("Last", area.Owner(), {0, 0}, {100, 20});
    Step();
  }

  engine::ColumnLayout* column = nullptr;
  engine::LayoutRect* first = nullptr;
  engine::LayoutRect* middle = nullptr;
  engine::LayoutRect* last = nullptr;
};

float Top(const engine::LayoutRect& rect) {
  return rect.ScreenRect().Max().y;
}
float Bottom(const engine::LayoutRect& rect) {
  return rect.ScreenRect().min.y;
}

TEST_F(ColumnLayoutTest, RowsThatFitKeepTheirSizeAndShareTheSpareHeight) {
  // spareAbove is the share of the spare height left above the first row: 0.5 gives a top of 300 -
  // 10 - 70 = 220.
  struct Case {
    float spareAbove, firstTop;
  } cases[] = {{0.0f, 290}, {0.5f, 220}, {1.0f, 150}};  // 280 of room: 140 spare
  Build(300);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.spareAbove);
    column->spareAbove = c.spareAbove;
    Step();
    EXPECT_FLOAT_EQ(Top(*first), c.firstTop);
    EXPECT_FLOAT_EQ(first->ScreenRect().size.y, 40);
    EXPECT_FLOAT_EQ(Top(*middle), c.firstTop - 50);
    EXPECT_FLOAT_EQ(Top(*last), c.firstTop - 120);
    EXPECT_FLOAT_EQ(Bottom(*last), c.firstTop - 140);
    // The horizontal placement stays as authored.
    EXPECT_FLOAT_EQ(middle->ScreenRect().Center().x, 425);
  }
}

TEST_F(ColumnLayoutTest, AShortAreaScalesEveryRowByOneFactorUntilTheStackFits) {
  Build(150);  // 130 of room for a stack of 140
  const float scale = 130.0f / 140.0f;
  // Rows shrink through their local scale, and the gaps shrink by the same factor, so the stack
  // ends exactly at the bottom padding.
  EXPECT_FLOAT_EQ(middle->Owner().LocalScale().x, scale);
  EXPECT_FLOAT_EQ(Top(*first), 140);
  EXPECT_NEAR(middle->ScreenRect().size.x, 300 * scale, 1e-3f);
  EXPECT_NEAR(Bottom(*first) - Top(*middle), 10 * scale, 1e-3f);
  EXPECT_NEAR(Bottom(*last), 10, 1e-3f);

  // Taller again: back to full size.
  world.Screen().SetSize(800, 600);
  Step();
  EXPECT_EQ(middle->Owner().LocalScale(), glm::vec3(1));
  EXPECT_FLOAT_EQ(middle->ScreenRect().size.y, 60);
}

TEST_F(ColumnLayoutTest, TheWidestRowLimitsTheScaleToo) {
  Build(600);
  column->padding = {260, 260, 10, 10};  // 280 of room across for the 300-wide row
  Step();
  // The height has room to spare, 580 for 140, so the width decides. The 100-wide first row
  // shrinks as well, because the rows share one factor.
  EXPECT_FLOAT_EQ(first->Owner().LocalScale().x, 280.0f / 300.0f);
  EXPECT_NEAR(middle->ScreenRect().size.x, 280, 1e-3f);
}

TEST_F(ColumnLayoutTest, InactiveRowsTakeNoRoomAndASettledLayoutWritesNothing) {
  Build(300);
  middle->Owner().SetActive(false);
  Step();
  EXPECT_FLOAT_EQ(Bottom(*first) - Top(*last), 10);
  // The Step above has already settled the rows, so a write in the next frame is what would set
  // the flag again.
  world.ClearChanged();
  Step();
  EXPECT_FALSE(world.Changed()) << "an idle frame must stay idle";
}

}  // namespace
