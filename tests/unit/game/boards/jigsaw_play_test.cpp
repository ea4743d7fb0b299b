#include <algorithm>
#include <optional>

#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"
#include "game/base/lib.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/board_reach.h"
#include "game/boards/board_view.h"
#include "game/boards/cell.h"
#include "tests/support/ad_requests.h"
#include "tests/unit/game/boards/jigsaw_fixture.h"

namespace {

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

TEST_F(JigsawPlay, DraggedGroupOriginIsClampedToTheViewBelowTheBar) {
  Start(3);
  PutOff(2, 0, {300, 0, 0});
  DragPiece(PieceAt(2, 0), {5000, 5000, 0});
  const glm::vec3 p = GroupOf(2, 0).Owner().LocalPosition();
  EXPECT_FLOAT_EQ(p.x, board->rectScreen.xMax());
  // The band the board window's bar and a banner take at the top of the view is left out.
  EXPECT_FLOAT_EQ(p.y,
                  board->rectScreen.yMax() - boards::ScreenInsets{}.top * board->rectScreen.height);
  // The bounds are the main camera's view.
  const glm::vec3 centre = camera->Owner().WorldPosition();
  EXPECT_FLOAT_EQ(board->rectScreen.yMax(), centre.y + camera->orthographicSize);
  EXPECT_FLOAT_EQ(board->rectScreen.xMax(), centre.x + camera->orthographicSize * 1280.0f / 720.0f);
}

TEST_F(JigsawPlay, SnapIsStrictlyWithinDockValue) {
  for (const DockCase& c : kDockCases) {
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
    log.Clear();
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
using JigsawUnderUi = JigsawPlay;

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

TEST_F(JigsawUnderUi, AGroupDroppedWhollyUnderAWindowElementMovesBackIntoReach) {
  Start(3);
  AddPanel();
  PutOff(1, 1, {0, -300, 0});
  CellGroup& group = GroupOf(1, 1);
  const Cell& piece = PieceAt(1, 1);
  const glm::vec2 start = ScreenOf(piece.mesh->Owner().WorldPosition());
  world->Input().FeedPointerDown(start);
  Step();
  // Deep in the panel, which covers the screen from x = 880 on.
  const glm::vec2 dropped{1100, start.y};
  world->Input().FeedPointerMove(dropped);
  Step();
  ASSERT_FALSE(boards::PressablePoint(*world, group)) << "nothing of it shows beside the panel";
  const float droppedX = group.Owner().LocalPosition().x;
  world->Input().FeedPointerUp(dropped);
  Step();

  EXPECT_FALSE(board->curGroup);
  const std::optional<glm::vec2> press = boards::PressablePoint(*world, group);
  ASSERT_TRUE(press) << "it can be pressed again";
  const glm::vec3 after = group.Owner().LocalPosition();
  EXPECT_LT(after.x, droppedX) << "moved towards the middle of the view";
  EXPECT_EQ(piece.curPos, glm::vec3(after.x, after.y, 0));
  // And a press there takes it.
  world->Input().FeedPointerDown(*press);
  Step();
  EXPECT_EQ(board->curGroup, &group);
  world->Input().FeedPointerMove(*press - glm::vec2(100, 0));
  Step();
  world->Input().FeedPointerUp(*press - glm::vec2(100, 0));
  Step();
  EXPECT_LT(group.Owner().LocalPosition().x, after.x);
  ExpectStackConsistent();
}

TEST_F(JigsawUnderUi, AGroupDroppedPartlyUnderAWindowElementStaysWhereItIsDropped) {
  Start(3);
  AddPanel();
  PutOff(1, 1, {0, -300, 0});
  CellGroup& group = GroupOf(1, 1);
  const Cell& piece = PieceAt(1, 1);
  const glm::vec2 start = ScreenOf(piece.mesh->Owner().WorldPosition());
  // The centre just under the panel's edge: the left part of the piece shows beside it.
  DragPiece(piece, glm::vec3(glm::vec2(890, start.y) - start, 0) / PixelsPerUnit());
  EXPECT_FALSE(board->curGroup);
  EXPECT_TRUE(boards::PressablePoint(*world, group));
  EXPECT_NEAR(ScreenOf(piece.mesh->Owner().WorldPosition()).x, 890.0f, 0.01f);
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

// Presses near a piece's edges: a tab reaches past the piece's cell into the neighbour's, a
// socket leaves a bite of the cell empty. The points are 0.06 of a cell off the cut line, in
// the middle of the side, where every knob shape has its neck.
using JigsawPicking = JigsawPlay;

TEST_F(JigsawPicking, APieceIsPickedWhereItsPictureShowsAndNowhereElse) {
  Start(3);
  Cell& piece = PieceAt(1, 1);  // inner sides all have knobs
  PutOff(1, 1, {0, -300, 0});   // alone on the table, away from its place
  CellGroup& group = GroupOf(1, 1);
  const glm::vec3 before = group.Owner().LocalPosition();
  struct Case {
    const char* where;
    bool socket;
    float outward;
    bool picked;
  };
  const Case cases[] = {
      {"on a tab, outside the piece's cell", false, 0.06f, true},
      {"in an empty socket, inside the piece's cell", true, -0.06f, false},
      {"beside a socket, outside the cell", true, 0.06f, false},
      {"inside the cell next to a tab", false, -0.06f, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    const int side = SideWith(piece, c.socket);
    CellGroup* picked = PressAt(BesideSide(piece, side, c.outward));
    EXPECT_EQ(picked, c.picked ? &group : nullptr);
    EXPECT_EQ(group.Owner().LocalPosition().x, before.x) << "a tap moves nothing";
  }
}

TEST_F(JigsawPicking, APressThroughAnEmptySocketPicksThePieceBehind) {
  Start(3);
  Cell& front = PieceAt(1, 1);
  Cell& behind = PieceAt(0, 0);
  PutOff(1, 1, {0, -300, 0});
  const int side = SideWith(front, true);
  const glm::vec3 inSocket = BesideSide(front, side, -0.06f);
  // The front one is raised above the other, then the piece behind is laid centred under the
  // socket.
  Tap(behind);
  Tap(front);
  Put(GroupOf(0, 0),
      inSocket - (behind.mesh->Owner().WorldPosition() - GroupOf(0, 0).Owner().WorldPosition()));
  ASSERT_GT(GroupOf(1, 1).index, GroupOf(0, 0).index) << "the socket's piece is in front";
  // Where the front piece shows, it is the one picked, as the nearer (and stays on top).
  EXPECT_EQ(PressAt(front.mesh->Owner().WorldPosition()), &GroupOf(1, 1));
  EXPECT_EQ(PressAt(inSocket), &GroupOf(0, 0));
}

}  // namespace
