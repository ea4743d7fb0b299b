#include "game/boards/cell_draw.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/render/material.h"
#include "tests/unit/game/boards/board_world.h"
#include "tools/mask_gen/joint_shape.h"

namespace {

TEST(SideMasks, EachSideNamesItsMaskPlusHalfWhenInverted) {
  const DC_CellDraw shape{{0, 3, 6, 1}, {false, true, false, true}};
  EXPECT_EQ(SideMasks(shape, 7), glm::vec4(0.0f, 3.5f, 6.0f, 1.5f));
}

TEST(SideMasks, AMissingSideOrAMaskOutsideTheListOrTheAtlasIsARangeError) {
  const int count = 5;
  for (const DC_CellDraw& shape : {DC_CellDraw{{0, 1, 2}, {false, false, false}},
                                   DC_CellDraw{{0, 1, 2, 3}, {false, false, false}},
                                   DC_CellDraw{{0, count, 2, 3}, {false, false, false, false}},
                                   DC_CellDraw{{-1, 1, 2, 3}, {false, false, false, false}}}) {
    EXPECT_THROW(SideMasks(shape, count), std::out_of_range)
        << testing::PrintToString(shape.joints);
  }
  const DC_CellDraw straight{{0, 0, 0, 0}, {false, false, false, false}};
  EXPECT_THROW(SideMasks(straight, maskgen::JointCount() + 1), std::out_of_range);
}

using MaskMaterials = BoardWorld;

// The shader finds a mask's cell through the atlas's scale: one cell of the generated grid.
TEST_F(MaskMaterials, AtlasScaleIsOneCellOfTheMaskGrid) {
  for (const char* path :
       {"Materials/PieceMask", "Materials/PieceEdgeDark", "Materials/PieceEdgeLight"}) {
    const auto material = world->Store().Load<engine::Material>(path);
    ASSERT_NE(material, nullptr) << path;
    EXPECT_NE(material->GetTexture("_Masks"), nullptr) << path;
    EXPECT_EQ(material->GetTextureScale("_Masks"),
              glm::vec2(1.0f / maskgen::kAtlasColumns, 1.0f / maskgen::kAtlasRows))
        << path;
  }
}

}  // namespace
