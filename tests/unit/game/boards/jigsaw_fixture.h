#pragma once

#include <stdexcept>

#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "tests/unit/game/boards/board_world.h"

// A baked jigsaw board whose groups the tests lay out by hand: every group starts parked in a
// row below the picture, out of the way, and is put where a case needs it.
class JigsawPlay : public BoardWorld {
 protected:
  void Start(int pieces, int width = 300, int height = 300) {
    board = &StartBoard<Board_Puzzle>("Boards/Board_Puzzle", pieces, pieces, width, height);
    Bake();
    Park();
  }
  void Park() {
    for (auto& [key, group] : board->groups) {
      Put(*group, {3000.0f + 1000.0f * static_cast<float>(key), 0.0f, 0.0f});
    }
  }

  // The group that holds the piece at (posX, posY).
  CellGroup& GroupOf(int posX, int posY) {
    for (auto& [key, group] : board->groups) {
      for (const auto& cell : group->cells) {
        if (cell->data.posX == posX && cell->data.posY == posY) {
          return *group;
        }
      }
    }
    throw std::runtime_error("no such piece");
  }
  Cell& PieceAt(int posX, int posY) {
    for (const auto& cell : GroupOf(posX, posY).cells) {
      if (cell->data.posX == posX && cell->data.posY == posY) {
        return *cell;
      }
    }
    throw std::runtime_error("no such piece");
  }

  // Lays a one-piece group with its piece `offset` away from its right position.
  void PutOff(int posX, int posY, glm::vec3 offset) {
    Put(GroupOf(posX, posY), PieceAt(posX, posY).rightPos + offset);
  }
  static void Put(CellGroup& group, glm::vec3 position) {
    position.z = group.Owner().LocalPosition().z;
    group.Owner().SetLocalPosition(position);
    group.UpdateCellPos();
  }

  // Press and release on the piece without moving: the drop happens where it lies.
  void Tap(const Cell& piece) { DragPiece(piece, {0, 0, 0}, 0); }

  void ExpectStackConsistent() {
    ASSERT_EQ(board->groups.size(),
              static_cast<std::size_t>(board->sizeBoardX * board->sizeBoardY));
    int expected = 0;
    for (const auto& [key, group] : board->groups) {
      EXPECT_EQ(key, expected++);
      EXPECT_EQ(group->index, key);
      if (!group->cells.empty()) {  // an emptied group draws nothing; its depth is moot
        EXPECT_EQ(group->Owner().LocalPosition().z, group->setted ? -1.0f : -2.0f * key);
      }
    }
  }

  Board_Puzzle* board = nullptr;
};
