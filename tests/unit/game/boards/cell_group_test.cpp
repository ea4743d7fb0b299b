/*
 * Checks how a jigsaw group keeps its own position, its depth and its pieces' curPos in step,
 * without any pointer input. Each test takes groups by key from a freshly baked board, moves the
 * group's object directly and then calls the method under test. UpdateCellPos comes before placing
 * or linking, because those tests compare curPos with the position it recorded.
 */
#include "game/boards/cell_group.h"

#include "engine/physics/box_collider.h"
#include "engine/render/quad_renderer.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "tests/unit/game/boards/board_world.h"

namespace {

// Groups of a real 3 x 3 board, baked, so that every group holds its one piece.
class CellGroups : public BoardWorld {
 protected:
  void SetUp() override {
    board = &StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 3, 3, 300, 300);
    Bake();
  }
  CellGroup& Group(int key) { return *board->groups.at(key); }
  Board_Puzzle* board = nullptr;
};

TEST_F(CellGroups, DepthFollowsIndexUntilSetted) {
  struct Case {
    int index;
    bool setted;
    float z;
  };
  // A loose group lies at -2 times its index, so index 5 gives -10; a setted one lies at -1
  // whatever its index.
  const Case cases[] = {
      {0, false, 0}, {5, false, -10}, {8, false, -16}, {5, true, -1}, {0, true, -1}};
  for (const Case& c : cases) {
    CellGroup& group = Group(4);
    // The starting depth of 3 matches no case, so UpdateIndex has to write z itself while leaving
    // x and y alone.
    group.Owner().SetLocalPosition({12, -7, 3});
    group.index = c.index;
    group.setted = c.setted;
    group.UpdateIndex();
    EXPECT_EQ(group.Owner().LocalPosition(), glm::vec3(12, -7, c.z)) << c.index << c.setted;
  }
}

TEST_F(CellGroups, CurrentPositionsComeFromPieceAndGroupWithZeroDepth) {
  CellGroup& group = Group(2);
  group.Owner().SetLocalPosition({300, -120, -8});
  group.UpdateCellPos();
  EXPECT_EQ(group.cells[0]->curPos, glm::vec3(300, -120, 0));
}

TEST_F(CellGroups, PlacingMovesTheGroupAndRemovesItsColliders) {
  CellGroup& group = Group(0);
  group.Owner().SetLocalPosition({10, 20, -4});
  group.UpdateCellPos();
  // The argument is an offset, not a target: (10, 20) plus (5, -5) gives (15, 15). Depth stays at
  // -4 even though setted is now true, since the -1 comes from UpdateIndex.
  group.SetToRightPosition({5, -5, 0});
  EXPECT_TRUE(group.setted);
  EXPECT_EQ(group.Owner().LocalPosition(), glm::vec3(15, 15, -4));
  EXPECT_EQ(group.cells[0]->curPos, glm::vec3(10, 20, 0)) << "curPos keeps the drop position";
  EXPECT_FALSE(group.cells[0]->mesh->Owner().GetComponent<engine::BoxCollider>()->Enabled());
}

TEST_F(CellGroups, LinkingMovesGroupAndCurrentPositionsByTheSameDelta) {
  CellGroup& group = Group(1);
  group.Owner().SetLocalPosition({1, 2, -2});
  group.UpdateCellPos();
  // The delta's z counts too: the group goes from -2 to 3, and curPos from 0 to 5.
  group.SetToLinkPosition({3, 4, 5});
  EXPECT_EQ(group.Owner().LocalPosition(), glm::vec3(4, 6, 3));
  EXPECT_EQ(group.cells[0]->curPos, glm::vec3(4, 6, 5));
  EXPECT_FALSE(group.setted);
}

TEST_F(CellGroups, AddedPiecesKeepTheirWorldPlaceAndTakeTheGroupDepth) {
  CellGroup& receiver = Group(0);
  CellGroup& giver = Group(1);
  receiver.Owner().SetLocalPosition({-100, 50, -6});
  giver.Owner().SetLocalPosition({60, 50, -14});
  const glm::vec3 before = giver.cells[0]->Owner().WorldPosition();

  receiver.AddCells({});
  EXPECT_EQ(receiver.cells.size(), 1u);

  receiver.AddCells(giver.cells);
  ASSERT_EQ(receiver.cells.size(), 2u);
  engine::SceneObject& moved = receiver.cells[1]->Owner();
  EXPECT_EQ(moved.Parent(), &receiver.Owner());
  EXPECT_EQ(glm::vec2(moved.WorldPosition()), glm::vec2(before));
  // 60 - (-100) = 160 in x; local z is 0 rather than the -8 between the two groups' depths.
  EXPECT_EQ(moved.LocalPosition(), glm::vec3(160, 0, 0));
}

}  // namespace
