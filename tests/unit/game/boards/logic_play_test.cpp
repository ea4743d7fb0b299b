#include <ostream>
#include <vector>

#include <glm/geometric.hpp>

#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"
#include "game/base/lib.h"
#include "game/boards/board_puzzle_logic.h"
#include "game/boards/cell.h"
#include "tests/support/ad_requests.h"
#include "tests/unit/game/boards/board_world.h"

namespace {

// A baked logic board. Board space (the pieces' parent) lies 128 units left of world space.
class LogicPlay : public BoardWorld {
 protected:
  static constexpr glm::vec3 kWaiting{0, -800, 0};

  void Start(int piecesX, int piecesY, int width = 512, int height = 512) {
    Lib::RemoveObjects(boardRoot);
    Step();
    board = &StartBoard<Board_PuzzleLogic>("Boards/Board_Logic", piecesX, piecesY, width, height);
    Bake();
  }
  // Lets the presented piece arrive at the staging position.
  void Settle() { Step(120); }

  static const Cell& PieceOf(const CellGroup& group) { return *group.cells.at(0); }
  static glm::vec3 At(const CellGroup& group) { return group.Owner().LocalPosition(); }
  static void Put(CellGroup& group, glm::vec3 boardPoint) {
    group.Owner().SetLocalPosition({boardPoint.x, boardPoint.y, At(group).z});
  }
  glm::vec3 ToWorld(glm::vec3 boardPoint) const {
    return glm::vec3(board->rootCells->WorldMatrix() * glm::vec4(boardPoint, 1));
  }

  // Press and release without moving: the drop happens where the piece lies.
  void Tap(const CellGroup& group) { DragPiece(PieceOf(group), {0, 0, 0}, 0); }
  // Drags the piece from where it lies to `offset` from its right position.
  void DropNearPlace(const CellGroup& group, glm::vec3 offset = {0, 0, 0}) {
    DragPiece(PieceOf(group), PieceOf(group).rightPos + offset - At(group), 4);
  }
  void ExpectAtStaging(const CellGroup& group) {
    EXPECT_NEAR(At(group).x, 430.0f, 0.01f);
    EXPECT_NEAR(At(group).y, -40.0f, 0.01f);
    EXPECT_NEAR(At(group).z, -2.0f * static_cast<float>(group.index), 0.01f);
  }

  Board_PuzzleLogic* board = nullptr;
};

TEST_F(LogicPlay, PresentedPieceGlidesFromTheWaitingPlaceToTheStagingPosition) {
  Start(3, 2);
  CellGroup& presented = *board->nextGroup;
  ASSERT_EQ(presented.index, 0);
  float remaining = glm::distance(At(presented), board->startPos);
  for (int frame = 0; frame < 10; ++frame) {
    Step();
    const glm::vec3 p = At(presented);
    // On the straight line from (0, -800) up to (430, -40), a sixth of the way nearer a frame.
    EXPECT_NEAR(p.x / 430.0f, (p.y + 800.0f) / 760.0f, 1e-4f);
    const float now = glm::distance(p, board->startPos);
    EXPECT_NEAR(now, remaining * (1.0f - 10.0f * kDt), 1e-2f);
    remaining = now;
  }
  Settle();
  ExpectAtStaging(presented);
  EXPECT_NEAR(presented.Owner().WorldPosition().x, 302.0f, 0.01f);
  for (const auto& [key, group] : board->groups) {
    if (group != board->nextGroup) {
      EXPECT_EQ(glm::vec2(At(*group)), glm::vec2(kWaiting));
    }
  }
}

TEST_F(LogicPlay, PlacingIsStrictlyWithinDockValueAndAMissGlidesBack) {
  for (const DockCase& c : kDockCases) {
    SCOPED_TRACE(testing::Message() << c.offset.x << ", " << c.offset.y);
    Start(2, 2);
    ASSERT_EQ(board->dockValue, 102.0f);
    Settle();
    CellGroup& presented = *board->nextGroup;
    Put(presented, PieceOf(presented).rightPos + c.offset);
    const glm::vec3 dropped = At(presented);
    Tap(presented);
    EXPECT_FALSE(board->curGroup);
    EXPECT_EQ(presented.setted, c.placed);
    if (c.placed) {
      EXPECT_EQ(At(presented), glm::vec3(glm::vec2(PieceOf(presented).rightPos), -1));
      EXPECT_EQ(presented.index, 0) << "a placed piece goes to the bottom key";
      EXPECT_EQ(board->nextGroup, board->groups.at(1)) << "the lowest loose piece comes next";
      continue;
    }
    EXPECT_EQ(board->nextGroup, &presented);
    EXPECT_LT(glm::distance(glm::vec2(At(presented)), glm::vec2(dropped)), 1e-3f)
        << "the glide back starts the frame after the release";
    Step();
    EXPECT_LT(glm::distance(At(presented), board->startPos),
              glm::distance(dropped, board->startPos));
    Settle();
    ExpectAtStaging(presented);
  }
}

TEST_F(LogicPlay, PressOnEmptySpaceDoesNotStopTheGlide) {
  Start(2, 2);
  CellGroup& presented = *board->nextGroup;
  // On the picture, where no piece lies yet.
  const glm::vec2 empty = ScreenOf(ToWorld({-200, 200, 0}));
  world->Input().FeedPointerDown(empty);
  float remaining = glm::distance(At(presented), board->startPos);
  for (int frame = 0; frame < 5; ++frame) {
    Step();
    world->Input().FeedPointerMove(empty + glm::vec2(20.0f * static_cast<float>(frame), 0));
    EXPECT_FALSE(board->curGroup);
    const float now = glm::distance(At(presented), board->startPos);
    EXPECT_LT(now, remaining);
    remaining = now;
  }
  world->Input().FeedPointerUp(empty);
  Settle();
  ExpectAtStaging(presented);
}

// With every piece placed at its first drop, the pieces come in the shuffled stacking order,
// except the one second from the bottom, which comes last; a failed drop does not change that.
TEST_F(LogicPlay, PiecesComeInStackOrderWithTheSecondFromTheBottomLastThenTheGameEnds) {
  Start(3, 3);
  int gameOvers = 0;
  engine::SceneObject& listener = world->CreateObject("Listener");
  EventDispatcher::Add(EventName::GameOver, &listener, [&gameOvers] { ++gameOvers; });
  world->CreateObject("Ads").AddComponent<AdManager_Orvane>();

  std::vector<CellGroup*> expected;
  for (const auto& [key, group] : board->groups) {
    if (key != 1) {
      expected.push_back(group.Get());
    }
  }
  expected.push_back(board->groups.at(1).Get());

  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    ASSERT_EQ(board->nextGroup, expected[i]);
    Settle();
    ExpectAtStaging(*expected[i]);
    if (i == 3) {
      DropNearPlace(*expected[i], {0, 300, 0});
      ASSERT_FALSE(expected[i]->setted);
      Settle();
    }
    EXPECT_FALSE(board->gameover);
    DropNearPlace(*expected[i]);
    ASSERT_TRUE(expected[i]->setted);
  }
  EXPECT_FALSE(board->nextGroup);
  EXPECT_TRUE(board->gameover);
  EXPECT_TRUE(board->pictOver->ActiveSelf());
  log.Clear();
  Step(25);
  EXPECT_EQ(gameOvers, 0) << "waits 0.5 s of game time";
  Step(10);
  EXPECT_EQ(gameOvers, 1);
  EXPECT_TRUE(test::InterstitialRequested());
  EventDispatcher::Remove(EventName::GameOver);
}

// A waiting piece brought into reach of the pointer can be placed out of turn; the presented
// piece stays presented, and the game ends once it is placed too.
TEST_F(LogicPlay, PlacingAPieceOutOfTurnKeepsThePresentedOne) {
  Start(2, 2);
  Settle();
  CellGroup& presented = *board->nextGroup;
  std::vector<CellGroup*> waiting;
  for (const auto& [key, group] : board->groups) {
    if (group != board->nextGroup) {
      waiting.push_back(group.Get());
    }
  }
  for (CellGroup* piece : waiting) {
    Put(*piece, PieceOf(*piece).rightPos + glm::vec3(5, -5, 0));
    Tap(*piece);
    ASSERT_TRUE(piece->setted);
    EXPECT_EQ(board->nextGroup, &presented);
    EXPECT_FALSE(board->gameover);
  }
  Settle();
  ExpectAtStaging(presented);
  DropNearPlace(presented);
  EXPECT_TRUE(presented.setted);
  EXPECT_TRUE(board->gameover);
}

TEST_F(LogicPlay, DraggedPieceStaysUnderThePointer) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    world->Screen().SetSize(size.x, size.y);
    Start(3, 3);
    Settle();
    const CellGroup& presented = *board->nextGroup;
    const glm::vec2 start = ScreenOf(presented.Owner().WorldPosition());
    world->Input().FeedPointerDown(start);
    Step();
    for (const glm::vec2 move : {glm::vec2(-137, 61), glm::vec2(-410, 233)}) {
      world->Input().FeedPointerMove(start + move);
      Step();
      const glm::vec2 on = ScreenOf(presented.Owner().WorldPosition());
      EXPECT_NEAR(on.x, start.x + move.x, 0.05f);
      EXPECT_NEAR(on.y, start.y + move.y, 0.05f);
    }
    world->Input().FeedPointerUp(start);
    Step();
  }
}

// A knob reaches at most 0.94 of a cell from its piece's centre (the edge masks' shapes).
constexpr float kKnobReach = 0.94f;

struct ViewCase {
  glm::ivec2 screen;
  glm::ivec2 pieces;
  glm::ivec2 picture;
};
std::ostream& operator<<(std::ostream& out, const ViewCase& c) {
  return out << c.screen.x << "x" << c.screen.y << ", " << c.pieces.x << " x " << c.pieces.y
             << " of " << c.picture.x << " x " << c.picture.y;
}

// Pictures of the game's own size: the picture and the staged piece fit above the waiting
// pieces.
TEST_F(LogicPlay, WaitingPiecesAreOutOfViewAndPictureAndStagedPieceInTheFreePart) {
  const ViewCase cases[] = {
      {{1280, 720}, {2, 2}, {320, 320}},  {{2400, 1080}, {3, 3}, {320, 320}},
      {{1024, 768}, {2, 3}, {256, 320}},  {{1280, 720}, {4, 3}, {320, 240}},
      {{2400, 1080}, {2, 2}, {288, 320}}, {{1024, 768}, {2, 2}, {320, 320}},
  };
  for (const ViewCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c);
    world->Screen().SetSize(c.screen.x, c.screen.y);
    Start(c.pieces.x, c.pieces.y, c.picture.x, c.picture.y);
    const glm::vec2 reach = kKnobReach * glm::vec2(board->sizeCellX, board->sizeCellY);
    EXPECT_GE(View().min.y, ToWorld(kWaiting).y + reach.y);
    const glm::vec2 staged{ToWorld(board->startPos)};
    EXPECT_TRUE(FreeView().Holds(staged - reach, staged + reach));
    const glm::vec2 picture = glm::vec2(board->pictBack->LocalScale()) * 0.5f;
    const glm::vec2 middle{ToWorld({0, 0, 0})};
    EXPECT_TRUE(FreeView().Holds(middle - picture, middle + picture));
  }
}

// Large pieces: the staged piece reaches lower than the waiting pieces' tops, so the view can
// not hold all of the play area; the waiting pieces stay hidden all the same.
TEST_F(LogicPlay, WaitingPiecesStayOutOfViewWhenThePlayAreaCannotFit) {
  for (const glm::ivec2 screen :
       {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    world->Screen().SetSize(screen.x, screen.y);
    Start(2, 2);
    const float reach = kKnobReach * static_cast<float>(board->sizeCellY);
    ASSERT_LT(board->startPos.y - reach, kWaiting.y + reach);
    EXPECT_NEAR(View().min.y, ToWorld(kWaiting).y + reach, 1e-3f) << "as large as allowed";
  }
}

// When the waiting pieces limit the view, it rises to the limit rather than shrinking, so the
// whole picture stays below the board window's top bar.
TEST_F(LogicPlay, CappedViewKeepsThePictureClearOfTheTopBar) {
  for (const glm::ivec2 screen :
       {glm::ivec2(1280, 720), glm::ivec2(2400, 1080), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(testing::Message() << screen.x << "x" << screen.y);
    world->Screen().SetSize(screen.x, screen.y);
    Start(2, 2);
    const float reach = kKnobReach * static_cast<float>(board->sizeCellY);
    EXPECT_GE(View().min.y, ToWorld(kWaiting).y + reach - 1e-3f);
    const glm::vec2 picture = glm::vec2(board->pictBack->LocalScale()) * 0.5f;
    const glm::vec2 middle{ToWorld({0, 0, 0})};
    EXPECT_TRUE(View().Holds(middle - picture, middle + picture));
    EXPECT_LE(middle.y + picture.y, FreeView().max.y + 1e-3f);
    EXPECT_GE(middle.x - picture.x, FreeView().min.x - 1e-3f);
    EXPECT_LE(middle.x + picture.x, FreeView().max.x + 1e-3f);
  }
}

using LogicUnderUi = LogicPlay;

TEST_F(LogicUnderUi, ReleaseOverAWindowElementIsHandledAndTheGlideGoesOn) {
  Start(2, 2);
  AddPanel();
  Settle();
  CellGroup& presented = *board->nextGroup;
  const glm::vec2 start = ScreenOf(presented.Owner().WorldPosition());
  ASSERT_LT(start.x, 880.0f);
  const glm::vec2 over{1150, start.y};
  world->Input().FeedPointerDown(start);
  Step();
  world->Input().FeedPointerMove(over);
  Step();
  EXPECT_TRUE(board->guiOver);
  EXPECT_NEAR(ScreenOf(presented.Owner().WorldPosition()).x, over.x, 0.05f) << "the drag goes on";
  world->Input().FeedPointerUp(over);
  Step();
  EXPECT_FALSE(board->curGroup) << "the release is handled";
  // The pointer stays over the panel while the piece glides back.
  Settle();
  EXPECT_TRUE(board->guiOver);
  ExpectAtStaging(presented);
}

}  // namespace
