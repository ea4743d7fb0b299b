#include "game/boards/cell_draw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <vector>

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

TEST(DrawnPart, EachSideReachesAsFarAsItsTabOrItsEdge) {
  const float edge = maskgen::kEdgeLine + kEdgeReach;
  const float tab = maskgen::kEdgeLine + kTabReach;
  const DC_CellDraw shape{{2, 3, 0, 1}, {false, true, false, false}};  // tab, socket, flat, tab
  EXPECT_EQ(DrawnPart(SideMasks(shape, 7)), glm::vec4(1.0f - tab, 1.0f - edge, edge, tab));
  EXPECT_EQ(DrawnPart(glm::vec4(0)), glm::vec4(1.0f - edge, 1.0f - edge, edge, edge))
      << "a mosaic tile's four straight sides";
}

// What the drawn part leaves out must be empty in every mask, as the shader samples it (one
// texel to each side, bilinear): above the reach for the side's own coverage, and, for a
// socket (coverage one minus the mask mirrored about v = 0.75), fully covered below the mirror
// of the edge's reach.
TEST(DrawnPart, NoMaskCoversAnythingPastItsReach) {
  constexpr int kSize = maskgen::kMaskSize;
  for (int mask = 0; mask < maskgen::JointCount(); ++mask) {
    SCOPED_TRACE(testing::Message() << "mask " << mask);
    const std::vector<unsigned char> pixels = maskgen::JointPixels(mask);
    const float reach = maskgen::kEdgeLine + (mask == 0 ? kEdgeReach : kTabReach);
    const float socketFloor = 2.0f * maskgen::kEdgeLine - (maskgen::kEdgeLine + kEdgeReach);
    float highest = 0;
    for (int row = 0; row < kSize; ++row) {
      const float v = 1.0f - (static_cast<float>(row) + 0.5f) / kSize;  // rows run top down
      for (int u = 0; u < kSize; ++u) {
        const unsigned char alpha = pixels[(static_cast<size_t>(row) * kSize + u) * 4 + 3];
        if (alpha > 0) {
          highest = std::max(highest, v);
        }
        if (v < socketFloor + 1.0f / kSize) {
          ASSERT_EQ(alpha, 255) << "row " << row << ", u " << u;
        }
      }
    }
    EXPECT_LT(highest, reach - 1.0f / kSize);
  }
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
