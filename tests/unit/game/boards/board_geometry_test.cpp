/*
 * Pins down the arithmetic that places, cuts and bakes pieces, using numbers worked out by hand.
 * The functions take plain values and a random source, so no world is needed. Piece fills in the
 * cell data they read, and ScriptedRandom replaces chance with fixed answers while recording the
 * ranges asked for. The exact order of draws is part of what is tested, since another order would
 * give a different board from the same seed. Whole boards are then cut with a real generator and
 * checked edge by edge.
 */
#include "game/boards/board_geometry.h"

#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace {

// A picture size of 0 means an exact fit, cell size times piece count, worked out separately for
// each axis. Pass a size to model a picture whose cells were truncated.
DC_Cell Piece(int posX, int posY, int bX, int bY, int cX, int cY, float pX = 0, float pY = 0) {
  DC_Cell d;
  d.posX = posX;
  d.posY = posY;
  d.sizeBoardX = bX;
  d.sizeBoardY = bY;
  d.sizeCellX = cX;
  d.sizeCellY = cY;
  d.sizePictX = pX == 0 ? static_cast<float>(cX * bX) : pX;
  d.sizePictY = pY == 0 ? static_cast<float>(cY * bY) : pY;
  return d;
}

TEST(BoardGeometry, RightPositionsTruncateEveryDivision) {
  struct Case {
    int posX, posY, bX, bY, cX, cY;
    float x, y;
  };
  // Row 0 is the top row, so its y is the positive one. An odd cell size makes the positions
  // lopsided: for two columns of 409, half a cell truncates to 204, which puts them at -409 + 204
  // = -205 and 0 + 204 = 204.
  const Case cases[] = {
      {0, 0, 3, 1, 100, 100, -100, 0},   {1, 0, 3, 1, 100, 100, 0, 0},
      {2, 0, 3, 1, 100, 100, 100, 0},    {0, 0, 2, 2, 101, 100, -51, 50},
      {1, 1, 2, 2, 101, 100, 50, -50},   {0, 0, 2, 2, 409, 409, -205, 205},
      {1, 1, 2, 2, 409, 409, 204, -204},
  };
  for (const Case& c : cases) {
    const glm::vec3 p = boards::RightPosition(Piece(c.posX, c.posY, c.bX, c.bY, c.cX, c.cY));
    EXPECT_EQ(p, glm::vec3(c.x, c.y, 0)) << c.posX << "," << c.posY << " cell " << c.cX;
  }
}

TEST(BoardGeometry, TextureWindowsOfDisplayQuadAndPictureLayer) {
  // Texture offsets count from the bottom while rows count from the top, so row 0 of 2 starts at
  // 0.5 and, below, row 2 of 3 starts at 0.
  const auto atlas = boards::AtlasWindow(Piece(1, 0, 2, 2, 100, 100));
  EXPECT_EQ(atlas.scale, glm::vec2(0.5f, 0.5f));
  EXPECT_EQ(atlas.offset, glm::vec2(0.5f, 0.5f));

  const auto lowerLeft = boards::AtlasWindow(Piece(0, 2, 4, 3, 100, 100));
  EXPECT_FLOAT_EQ(lowerLeft.scale.y, 1.0f / 3.0f);
  EXPECT_FLOAT_EQ(lowerLeft.offset.y, 0.0f);

  // Two cells of the picture, starting half a cell left of and below the cell.
  const auto picture = boards::PictureWindow(Piece(0, 0, 2, 2, 100, 100));
  EXPECT_EQ(picture.scale, glm::vec2(1.0f, 1.0f));
  // Half a cell is a quarter of this picture, hence -0.25 across. The top row starts at 0.5, less
  // 0.25 is 0.25, and the -0.75 lies one whole picture below that, the same spot on a repeating
  // texture.
  EXPECT_EQ(picture.offset, glm::vec2(-0.25f, -0.75f));

  // An uncut picture size leaves the window a little smaller than two cells of it.
  const auto cut = boards::PictureWindow(Piece(1, 1, 2, 2, 409, 409, 819.2f, 819.2f));
  // The scale uses the truncated cell over the uncut size, 818 / 819.2 or about 0.9985, while the
  // offsets stay exact fractions of the board.
  EXPECT_FLOAT_EQ(cut.scale.x, 409.0f / 819.2f * 2.0f);
  EXPECT_FLOAT_EQ(cut.offset.x, 0.25f);
  EXPECT_FLOAT_EQ(cut.offset.y, -1.25f);
}

TEST(BoardGeometry, SizesFromPictureAndPieceCounts) {
  struct Case {
    int w, h, bX, bY;
    int cX, cY, dock4, dock2, targetW, targetH, atlasW, atlasH;
  };
  // For 1024 x 768 in 4 x 3, the height scales to 1228.8 and 1228.8 / 3 truncates to 409. The
  // target truncates before doubling, 1228 * 2 = 2456, and the atlas takes two cells per piece, 3
  // * 2 * 409 = 2454.
  const Case cases[] = {
      {512, 512, 2, 2, 409, 409, 102, 204, 1638, 1638, 1636, 1636},
      {1024, 768, 4, 3, 409, 409, 102, 204, 3276, 2456, 3272, 2454},
      {600, 400, 5, 4, 192, 160, 40, 80, 1920, 1280, 1920, 1280},
      {300, 300, 18, 18, 26, 26, 6, 13, 960, 960, 936, 936},
      {300, 200, 7, 2, 68, 160, 17, 34, 960, 640, 952, 640},
  };
  for (const Case& c : cases) {
    const glm::vec2 scale = boards::PictureScale(c.w, c.h);
    const boards::CellSize cell = boards::CellSizes(scale, c.bX, c.bY);
    EXPECT_EQ(cell, (boards::CellSize{c.cX, c.cY})) << c.w << "x" << c.h;
    // The dock value divides the shorter side: a 192 x 160 cell gives 160 / 4 = 40.
    EXPECT_EQ(boards::DockValue(cell, 4), static_cast<float>(c.dock4));
    EXPECT_EQ(boards::DockValue(cell, 2), static_cast<float>(c.dock2));
    EXPECT_EQ(boards::RenderTargetSize(scale), glm::ivec2(c.targetW, c.targetH));
    EXPECT_EQ(boards::AtlasSize(c.bX, c.bY, cell), glm::ivec2(c.atlasW, c.atlasH));
  }
  EXPECT_FLOAT_EQ(boards::PictureScale(512, 512).x, 819.2f);
  EXPECT_EQ(boards::Trunc(300.7f), 300);
  // Truncation goes towards zero, so negative values round up, unlike with floor.
  EXPECT_EQ(boards::Trunc(-0.5f), 0);
  EXPECT_EQ(boards::Trunc(-1.9f), -1);
}

TEST(BoardGeometry, BakeLayoutAndWhereItIsReadBack) {
  const boards::CellSize cell{409, 409};
  // Pieces are laid out two cells apart, 1591 to 2409 being 818, to match quads that are two cells
  // wide.
  EXPECT_EQ(boards::BakePosition(2000, 0, 0, 2, 2, cell), glm::vec3(1591, 409, 0));
  EXPECT_EQ(boards::BakePosition(2000, 1, 0, 2, 2, cell), glm::vec3(2409, 409, 0));
  EXPECT_EQ(boards::BakePosition(2000, 0, 1, 2, 2, cell), glm::vec3(1591, -409, 0));

  // The layout is centred on the camera: its lower-left corner lies the target's margin in.
  EXPECT_EQ(boards::BakeReadOrigin(boards::PictureScale(512, 512), 2, 2, cell), glm::ivec2(1, 1));
  EXPECT_EQ(boards::BakeReadOrigin(boards::PictureScale(300, 300), 18, 18, {26, 26}),
            glm::ivec2(12, 12));
  EXPECT_EQ(boards::BakeReadOrigin(boards::PictureScale(600, 400), 5, 4, {192, 160}),
            glm::ivec2(0, 0));
}

TEST(BoardGeometry, MosaicSlotsByKeyFromTheBottomRow) {
  const boards::CellSize cell{409, 409};
  // Slots count rows upwards, so row 0 has the negative y, the reverse of a piece's posY.
  EXPECT_EQ(boards::MosaicSlot(0, 0, 2, 2, cell), glm::vec3(-205, -205, 0));
  EXPECT_EQ(boards::MosaicSlot(1, 0, 2, 2, cell), glm::vec3(204, -205, 0));
  EXPECT_EQ(boards::MosaicSlot(0, 1, 2, 2, cell), glm::vec3(-205, 204, 0));
  EXPECT_EQ(boards::MosaicSlot(1, 1, 2, 2, cell), glm::vec3(204, 204, 0));
}

// Records every draw and answers from a fixed script.
struct ScriptedRandom {
  std::vector<int> answers;
  std::vector<std::pair<int, int>> calls;
  std::size_t next = 0;
  boards::RandomRange Source() {
    // The returned function points back at this object, which must outlive it. A draw beyond the
    // script throws from at() and so fails the test.
    return [this](int min, int max) {
      calls.emplace_back(min, max);
      return answers.at(next++);
    };
  }
};

TEST(BoardGeometry, ScatterDrawsSideThenXThenY) {
  // A first draw of 1 picks the left band and 0 the right one. Upper bounds are exclusive, so 449
  // is the largest x.
  ScriptedRandom random{{1, -300, 17}};
  EXPECT_EQ(boards::ScatterPoint(random.Source()), glm::vec2(-300, 17));
  EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{0, 2}, {-450, -250}, {-250, 250}}));

  ScriptedRandom right{{0, 449, -250}};
  EXPECT_EQ(boards::ScatterPoint(right.Source()), glm::vec2(449, -250));
  EXPECT_EQ(right.calls[1], std::make_pair(250, 450));
}

TEST(BoardGeometry, CuttingDrawsRightMaskFlagThenBottomMaskFlag) {
  ScriptedRandom random{{3, 1, 2, 0}};
  const DC_CellDraw draw = boards::CutJoints(0, 0, 2, 2, nullptr, nullptr, 5, random.Source());
  EXPECT_EQ(random.calls, (std::vector<std::pair<int, int>>{{1, 5}, {0, 2}, {1, 5}, {0, 2}}));
  // Sides run top, right, bottom, left. The top and left of this corner piece are borders: they
  // get mask 0 and use up no draws.
  EXPECT_EQ(draw.joints, (std::vector<int32_t>{0, 3, 2, 0}));
  EXPECT_EQ(draw.invs, (std::vector<bool>{false, true, false, false}));

  // The top-right piece copies its left side from the first piece's right side, inverted, and
  // draws only its bottom side.
  ScriptedRandom second{{4, 1}};
  const DC_CellDraw next = boards::CutJoints(1, 0, 2, 2, nullptr, &draw, 5, second.Source());
  EXPECT_EQ(second.calls.size(), 2u);
  EXPECT_EQ(next.joints, (std::vector<int32_t>{0, 0, 4, 3}));
  EXPECT_EQ(next.invs, (std::vector<bool>{false, false, true, false}));
}

// Cuts a whole board the way the board does (row by row) and checks every edge.
void ExpectEdgeInvariants(int bX, int bY, int maskCount, unsigned seed) {
  std::mt19937 engine(seed);
  const boards::RandomRange random = [&engine](int min, int max) {
    // The standard distribution includes its upper bound, so one is taken off to match the
    // exclusive range.
    return std::uniform_int_distribution<int>(min, max - 1)(engine);
  };
  // Sized in full beforehand, because pointers to earlier pieces are handed to later cuts and must
  // stay valid.
  std::vector<DC_CellDraw> cut(static_cast<std::size_t>(bX * bY));
  auto at = [&](int x, int y) -> DC_CellDraw& { return cut[static_cast<std::size_t>(x + y * bX)]; };
  for (int y = 0; y < bY; ++y) {
    for (int x = 0; x < bX; ++x) {
      at(x, y) = boards::CutJoints(x, y, bX, bY, y > 0 ? &at(x, y - 1) : nullptr,
                                   x > 0 ? &at(x - 1, y) : nullptr, maskCount, random);
    }
  }
  for (int y = 0; y < bY; ++y) {
    for (int x = 0; x < bX; ++x) {
      const DC_CellDraw& d = at(x, y);
      SCOPED_TRACE(testing::Message() << bX << "x" << bY << " piece " << x << "," << y);
      ASSERT_EQ(d.joints.size(), 4u);
      ASSERT_EQ(d.invs.size(), 4u);
      const bool border[4] = {y == 0, x == bX - 1, y == bY - 1, x == 0};
      for (int s = 0; s < 4; ++s) {
        EXPECT_GE(d.joints[s], 0);
        EXPECT_LT(d.joints[s], maskCount);
        if (border[s]) {
          EXPECT_EQ(d.joints[s], 0);
          EXPECT_FALSE(d.invs[s]);
        } else {
          // Mask 0 is kept for the straight border, so an inner side has to be at least 1.
          EXPECT_GE(d.joints[s], 1);
        }
      }
      // Looking only right and down visits each shared edge once; both pieces must name the same
      // mask with opposite inversion.
      if (x + 1 < bX) {
        EXPECT_EQ(d.joints[1], at(x + 1, y).joints[3]);
        EXPECT_NE(d.invs[1], at(x + 1, y).invs[3]);
      }
      if (y + 1 < bY) {
        EXPECT_EQ(d.joints[2], at(x, y + 1).joints[0]);
        EXPECT_NE(d.invs[2], at(x, y + 1).invs[0]);
      }
    }
  }
}

TEST(BoardGeometry, EdgeInvariantsOverWholeBoards) {
  const int sizes[][2] = {{2, 2}, {3, 3}, {2, 7}, {6, 6}, {9, 4}, {18, 18}};
  unsigned seed = 1;
  for (const auto& size : sizes) {
    // With 2 masks an inner side has just mask 1 to choose from, the smallest usable range.
    for (int masks : {2, 5, 9}) {
      ExpectEdgeInvariants(size[0], size[1], masks, seed++);
    }
  }
}

TEST(BoardGeometry, NeighboursShareARowOrAColumnOneApart) {
  // Neighbours differ by exactly one step along one axis, which excludes diagonals, a gap of two
  // and the piece's own position.
  const DC_Cell a = Piece(2, 2, 5, 5, 10, 10);
  EXPECT_TRUE(boards::AreNeighbours(a, Piece(2, 1, 5, 5, 10, 10)));
  EXPECT_TRUE(boards::AreNeighbours(a, Piece(3, 2, 5, 5, 10, 10)));
  EXPECT_FALSE(boards::AreNeighbours(a, Piece(3, 3, 5, 5, 10, 10)));
  EXPECT_FALSE(boards::AreNeighbours(a, Piece(2, 2, 5, 5, 10, 10)));
  EXPECT_FALSE(boards::AreNeighbours(a, Piece(4, 2, 5, 5, 10, 10)));
}

}  // namespace
