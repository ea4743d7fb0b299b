#pragma once

#include <stdexcept>

#include "game/boards/board_puzzle.h"
#include "game/boards/board_sounds.h"
#include "game/boards/cell.h"
#include "game/boards/cell_group.h"
#include "tests/support/recording_mixer.h"
#include "tests/unit/game/boards/board_world.h"

// A baked jigsaw board whose groups the tests lay out by hand: every group starts parked in a
// row below the picture, out of the way, and is put where a case needs it. A mixer records what
// the board plays.
class JigsawPlay : public BoardWorld {
 protected:
  JigsawPlay()
      : mixer(test::RecordSounds(*world,
                                 {boards::kSoundPickUp, boards::kSoundDrop, boards::kSoundSnap,
                                  boards::kSoundJoin, boards::kSoundFanfare})) {}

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

  // Plays every remaining piece into place, one tap each.
  void PlaceAll() {
    for (int y = 0; y < board->sizeBoardY; ++y) {
      for (int x = 0; x < board->sizeBoardX; ++x) {
        if (!GroupOf(x, y).setted) {
          PutOff(x, y, {5, -5, 0});
          Tap(PieceAt(x, y));
        }
      }
    }
  }

  // A point beside side `entry` (0 top, 1 right, 2 bottom, 3 left) of the piece, `outward`
  // cells past the side's cut line (negative: inside the piece's cell), in world space.
  glm::vec3 BesideSide(const Cell& piece, int entry, float outward) const {
    const glm::vec2 half{static_cast<float>(piece.data.sizeCellX) * 0.5f,
                         static_cast<float>(piece.data.sizeCellY) * 0.5f};
    const glm::vec2 normals[] = {{0, 1}, {1, 0}, {0, -1}, {-1, 0}};
    const glm::vec2 n = normals[entry];
    const glm::vec2 offset = n * (half + 2.0f * half * outward);
    return piece.mesh->Owner().WorldPosition() + glm::vec3(offset, 0.0f);
  }
  // The first side of the piece with a tab (socket = false) or a socket (socket = true).
  static int SideWith(const Cell& piece, bool socket) {
    const DC_CellDraw& shape = piece.Shape();
    for (std::size_t entry = 0; entry < shape.joints.size(); ++entry) {
      if (shape.joints[entry] != 0 && shape.invs[entry] == socket) {
        return static_cast<int>(entry);
      }
    }
    throw std::runtime_error("the piece has no such side");
  }
  // Press and release at a world point without moving; the group that became current on the
  // press, or null.
  CellGroup* PressAt(glm::vec3 point) {
    world->Input().FeedPointerDown(ScreenOf(point));
    Step();
    CellGroup* picked = board->curGroup.Get();
    world->Input().FeedPointerUp(ScreenOf(point));
    Step();
    return picked;
  }

  Board_Puzzle* board = nullptr;
  test::RecordingMixer& mixer;
};
