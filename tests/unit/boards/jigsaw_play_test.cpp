#include <algorithm>

#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"
#include "game/base/lib.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/cell.h"
#include "tests/support/ad_requests.h"
#include "tests/unit/boards/board_world.h"

namespace {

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

TEST_F(JigsawPlay, PressRaisesDragFollowsThePointerAndReleaseDropsInPlace) {
  Start(3);
  PutOff(1, 1, {200, 100, 0});
  CellGroup& group = GroupOf(1, 1);
  const glm::vec3 before = group.Owner().LocalPosition();
  DragPiece(PieceAt(1, 1), {-90, 30, 0});
  EXPECT_FALSE(board->curGroup);
  EXPECT_EQ(group.index, 8) << "raised to the top";
  const glm::vec3 after = group.Owner().LocalPosition();
  EXPECT_NEAR(after.x, before.x - 90, 0.01);
  EXPECT_NEAR(after.y, before.y + 30, 0.01);
  EXPECT_EQ(PieceAt(1, 1).curPos, glm::vec3(after.x, after.y, 0));
  EXPECT_FALSE(group.setted);
  ExpectStackConsistent();
}

TEST_F(JigsawPlay, DraggedGroupOriginIsClampedToTheView) {
  Start(3);
  PutOff(2, 0, {300, 0, 0});
  DragPiece(PieceAt(2, 0), {5000, 5000, 0});
  const glm::vec3 p = GroupOf(2, 0).Owner().LocalPosition();
  EXPECT_FLOAT_EQ(p.x, board->rectScreen.xMax());
  EXPECT_FLOAT_EQ(p.y, board->rectScreen.yMax());
  // The bounds are the main camera's view.
  const glm::vec3 centre = camera->Owner().WorldPosition();
  EXPECT_FLOAT_EQ(board->rectScreen.yMax(), centre.y + camera->orthographicSize);
  EXPECT_FLOAT_EQ(board->rectScreen.xMax(), centre.x + camera->orthographicSize * 1280.0f / 720.0f);
}

TEST_F(JigsawPlay, SnapIsStrictlyWithinDockValue) {
  struct Case {
    glm::vec3 offset;
    bool placed;
  };
  // 512 pixels on 2 x 2: cells of 409, dockValue 102.
  const Case cases[] = {{{101.9f, 0, 0}, true},
                        {{102, 0, 0}, false},
                        {{0, -102, 0}, false},
                        {{72.2f, 72.2f, 0}, false},
                        {{-60, 80, 0}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    board = &StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 2, 2, 512, 512);
    Bake();
    ASSERT_EQ(board->dockValue, 102.0f);
    Park();
    PutOff(1, 1, c.offset);
    Tap(PieceAt(1, 1));
    CellGroup& group = GroupOf(1, 1);
    EXPECT_EQ(group.setted, c.placed);
    if (c.placed) {
      EXPECT_EQ(glm::vec2(group.Owner().LocalPosition()), glm::vec2(PieceAt(1, 1).rightPos));
      EXPECT_EQ(group.index, 0) << "a placed group goes to the bottom key";
      EXPECT_EQ(group.Owner().LocalPosition().z, -1.0f);
    }
    ExpectStackConsistent();
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(JigsawPlay, JoinIsStrictlyWithinDockValue) {
  // 512 pixels on 2 x 2: dockValue 102. The neighbour lies 300 off its place, so the dropped
  // piece (300 + e off its own) never snaps; e is its miss of the place beside the neighbour.
  for (const auto& [miss, joined] : {std::pair{101.9f, true}, std::pair{102.0f, false}}) {
    SCOPED_TRACE(miss);
    board = &StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 2, 2, 512, 512);
    Bake();
    ASSERT_EQ(board->dockValue, 102.0f);
    Park();
    PutOff(0, 1, {300, 0, 0});
    PutOff(1, 1, {300 + miss, 0, 0});
    Tap(PieceAt(1, 1));
    EXPECT_EQ(GroupOf(0, 1).cells.size(), joined ? 2u : 1u);
    EXPECT_FALSE(GroupOf(1, 1).setted) << "never placed: it lies 400 off its place";
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(JigsawPlay, PointerMovementInTheReleaseFrameIsNotApplied) {
  Start(3);
  PutOff(1, 1, {200, 100, 0});
  CellGroup& group = GroupOf(1, 1);
  const glm::vec3 before = group.Owner().LocalPosition();
  const glm::vec2 start = ScreenOf(PieceAt(1, 1).mesh->Owner().WorldPosition());
  const float ppu = PixelsPerUnit();
  world->Input().FeedPointerDown(start);
  Step();
  world->Input().FeedPointerMove(start + glm::vec2(-40, 0) * ppu);
  Step();
  // The last stretch arrives with the release: the group stays where the last held frame put it.
  world->Input().FeedPointerMove(start + glm::vec2(-120, 0) * ppu);
  world->Input().FeedPointerUp(start + glm::vec2(-120, 0) * ppu);
  Step();
  EXPECT_FALSE(board->curGroup);
  EXPECT_NEAR(group.Owner().LocalPosition().x, before.x - 40, 0.01);
  EXPECT_NEAR(PieceAt(1, 1).curPos.x, before.x - 40, 0.01);
}

TEST_F(JigsawPlay, SnapComesBeforeJoin) {
  Start(3);
  PutOff(0, 0, {0, 0, 0});   // a loose neighbour exactly in place
  PutOff(1, 0, {20, 0, 0});  // qualifies for both its place and the neighbour
  Tap(PieceAt(1, 0));
  EXPECT_TRUE(GroupOf(1, 0).setted);
  EXPECT_EQ(GroupOf(1, 0).cells.size(), 1u);
  EXPECT_EQ(GroupOf(0, 0).cells.size(), 1u);
  EXPECT_FALSE(GroupOf(0, 0).setted);
}

TEST_F(JigsawPlay, JoinGoesToTheLowestIndexCandidate) {
  struct Case {
    bool raiseAboveFirst;  // make the group above the dropped piece outrank the left one
    int receiverX, receiverY;
  };
  for (const Case& c : {Case{false, 1, 0}, Case{true, 0, 1}}) {
    SCOPED_TRACE(c.raiseAboveFirst);
    Start(3);
    // dockValue 40. The dropped piece is 50 off its place, so it does not snap, and 10 off its
    // place beside each of the two loose neighbours, so both offer a join.
    PutOff(1, 0, {50, 10, 0});
    PutOff(0, 1, {50, -10, 0});
    PutOff(1, 1, {50, 0, 0});
    if (c.raiseAboveFirst) {
      board->curGroup = &GroupOf(1, 0);
      board->SortGroupsUp();
      board->curGroup = nullptr;
    }
    CellGroup& dropped = GroupOf(1, 1);
    CellGroup& receiver = GroupOf(c.receiverX, c.receiverY);
    const glm::vec3 receiverPiece = receiver.cells[0]->curPos;
    Tap(PieceAt(1, 1));

    EXPECT_TRUE(dropped.setted) << "the dropped group is emptied";
    EXPECT_TRUE(dropped.cells.empty());
    ASSERT_EQ(receiver.cells.size(), 2u);
    EXPECT_FALSE(receiver.setted) << "a join does not place the receiver";
    const Cell& joined = *receiver.cells[1];
    EXPECT_EQ(joined.data.posX, 1);
    EXPECT_EQ(joined.data.posY, 1);
    const glm::vec3 expected = receiverPiece + (joined.rightPos - receiver.cells[0]->rightPos);
    EXPECT_NEAR(joined.curPos.x, expected.x, 1e-3);
    EXPECT_NEAR(joined.curPos.y, expected.y, 1e-3);
    EXPECT_NEAR(joined.Owner().WorldPosition().x, expected.x, 1e-3);
    EXPECT_NEAR(joined.Owner().WorldPosition().y, expected.y, 1e-3);
    EXPECT_EQ(joined.Owner().LocalPosition().z, 0.0f);
    ExpectStackConsistent();
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(JigsawPlay, PlacedGroupsAreNeverJoinTargets) {
  Start(3);
  PutOff(0, 0, {30, 0, 0});
  Tap(PieceAt(0, 0));
  ASSERT_TRUE(GroupOf(0, 0).setted);
  // 45 off its own place (no snap) but 15 off its place beside the placed piece's recorded
  // drop position: a join would qualify if placed groups were candidates.
  PutOff(1, 0, {45, 0, 0});
  Tap(PieceAt(1, 0));
  EXPECT_FALSE(GroupOf(1, 0).setted);
  EXPECT_EQ(GroupOf(1, 0).cells.size(), 1u);
  EXPECT_EQ(GroupOf(0, 0).cells.size(), 1u);
}

TEST_F(JigsawPlay, RaiseAndExchangeKeepTheStackConsistent) {
  Start(4);
  CellGroup& bottom = *board->groups.at(0);
  PutOff(3, 3, {120, 60, 0});
  Tap(PieceAt(3, 3));
  ExpectStackConsistent();
  PutOff(2, 1, {10, 5, 0});
  Tap(PieceAt(2, 1));
  ASSERT_TRUE(GroupOf(2, 1).setted);
  EXPECT_EQ(board->groups.at(0), &GroupOf(2, 1)) << "the placed group takes the bottom key";
  EXPECT_EQ(board->groups.at(15), &bottom) << "the former bottom group comes to the top";
  ExpectStackConsistent();
  for (int i = 0; i < 6; ++i) {
    PutOff(i % 4, 2 + i % 2, {150.0f + 10 * i, 0, 0});
    Tap(PieceAt(i % 4, 2 + i % 2));
    ExpectStackConsistent();
  }
}

TEST_F(JigsawPlay, CompletionShowsThePictureThenEndsTheGameAfterHalfASecond) {
  Start(2);
  int gameOvers = 0;
  engine::SceneObject& listener = world->CreateObject("Listener");
  EventDispatcher::Add(EventName::GameOver, &listener, [&gameOvers] { ++gameOvers; });

  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      EXPECT_FALSE(board->gameover);
      PutOff(x, y, {5, -5, 0});
      Tap(PieceAt(x, y));
    }
  }
  EXPECT_TRUE(board->gameover);
  EXPECT_TRUE(board->pictOver->ActiveSelf());
  int frames = 0;
  while (gameOvers == 0 && frames < 60) {
    Step();
    ++frames;
  }
  EXPECT_EQ(frames, 30) << "0.5 s of game time at 1/60 s a frame";
  Step(30);
  EXPECT_EQ(gameOvers, 1);
  EventDispatcher::Remove(EventName::GameOver);
}

TEST_F(JigsawPlay, BoardsFromTwoByTwoToEighteenByEighteenArePlayedToTheEnd) {
  for (const glm::ivec2 size : {glm::ivec2(2, 2), glm::ivec2(5, 3), glm::ivec2(18, 18)}) {
    SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
    board = &StartBoard<Board_Puzzle>("Boards/Board_Puzzle", size.x, size.y, 320, 240);
    Bake();
    Park();
    for (int y = 0; y < size.y; ++y) {
      for (int x = 0; x < size.x; ++x) {
        ASSERT_FALSE(board->gameover);
        // Each piece in turn from a spot in the scatter band, dragged onto its place.
        Put(GroupOf(x, y), {400, 0, 0});
        DragPiece(PieceAt(x, y), PieceAt(x, y).rightPos - glm::vec3(400, 0, 0), 4);
        ASSERT_TRUE(GroupOf(x, y).setted) << x << "," << y;
      }
    }
    EXPECT_TRUE(board->gameover);
    EXPECT_TRUE(board->pictOver->ActiveSelf());
    ExpectStackConsistent();
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(JigsawPlay, AdManagerIsAskedForAnInterstitialUnlessAdsAreOff) {
  for (bool beBugAd : {false, true}) {
    log.clear();
    engine::SceneObject& ads = world->CreateObject("Ads");
    ads.AddComponent<AdManager_Orvane>().BeBugAd = beBugAd;
    Start(2);
    for (int y = 0; y < 2; ++y) {
      for (int x = 0; x < 2; ++x) {
        PutOff(x, y, {0, 0, 0});
        Tap(PieceAt(x, y));
      }
    }
    Step(40);
    EXPECT_EQ(test::InterstitialRequested(), !beBugAd);
    world->Destroy(ads);
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(JigsawPlay, InputIsIgnoredOnceTheGameIsOver) {
  Start(2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      PutOff(x, y, {0, 0, 0});
      Tap(PieceAt(x, y));
    }
  }
  ASSERT_TRUE(board->gameover);
  const glm::vec3 before = GroupOf(0, 0).Owner().LocalPosition();
  DragPiece(PieceAt(0, 0), {100, 0, 0});
  EXPECT_FALSE(board->curGroup);
  EXPECT_EQ(GroupOf(0, 0).Owner().LocalPosition(), before);
}

// With a window element on the right third of the screen (BoardWorld::AddPanel).
class JigsawUnderUi : public JigsawPlay {};

TEST_F(JigsawUnderUi, ReleaseOverAWindowElementStillDropsTheGroup) {
  Start(3);
  AddPanel();
  PutOff(0, 2, {-200, 0, 0});
  CellGroup& group = GroupOf(0, 2);
  // From the left of the screen into the panel: the drag steps and the release are handled.
  DragPiece(PieceAt(0, 2), {800, 0, 0}, 4);
  EXPECT_TRUE(board->guiOver);
  EXPECT_FALSE(board->curGroup) << "the group does not stay stuck to the pointer";
  const glm::vec3 dropped = group.Owner().LocalPosition();
  EXPECT_EQ(PieceAt(0, 2).curPos, glm::vec3(dropped.x, dropped.y, 0));

  // The next press on empty space moves nothing.
  const glm::vec2 empty = ScreenOf({0, 300, 0});
  world->Input().FeedPointerDown(empty);
  Step();
  world->Input().FeedPointerMove(empty + glm::vec2(50, 0));
  Step();
  world->Input().FeedPointerUp(empty + glm::vec2(50, 0));
  Step();
  EXPECT_EQ(group.Owner().LocalPosition(), dropped);
}

TEST_F(JigsawUnderUi, PressOverAWindowElementPicksNothing) {
  Start(3);
  AddPanel();
  // A piece lying under the panel cannot be taken through it.
  Put(GroupOf(2, 2), {500, 0, 0});
  DragPiece(PieceAt(2, 2), {-300, 0, 0});
  EXPECT_EQ(GroupOf(2, 2).Owner().LocalPosition().x, 500.0f);
  EXPECT_FALSE(board->curGroup);
}

}  // namespace
