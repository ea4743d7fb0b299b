#include <optional>
#include <string>
#include <vector>

#include "engine/ui/graphic.h"
#include "engine/ui/ui_query.h"
#include "game/boards/board_picking.h"
#include "tests/soak/soak_checks.h"
#include "tests/support/game_world_test.h"
#include "tests/unit/game/boards/jigsaw_fixture.h"

namespace {

// Where the soak presses a jigsaw group, with a window element over the right third of the
// screen (from x = 880 on).
class SoakPressPoint : public JigsawPlay {
 protected:
  void SetUp() override {
    Start(3);
    AddPanel();
  }
  // The piece's centre put at `screen`.
  void PutAt(int posX, int posY, glm::vec2 screen) {
    const glm::vec3 shift =
        glm::vec3(screen - ScreenOf(PieceAt(posX, posY).mesh->Owner().WorldPosition()), 0) /
        PixelsPerUnit();
    CellGroup& group = GroupOf(posX, posY);
    Put(group, group.Owner().LocalPosition() + shift);
  }
  std::optional<glm::vec2> PressPointOf(int posX, int posY, soak::PressKind kind) {
    return soak::PressPoint(*world, *camera, *board, GroupOf(posX, posY), kind);
  }
  float CellPixels() const { return static_cast<float>(board->sizeCellX) * PixelsPerUnit(); }
};

TEST_F(SoakPressPoint, APieceWithItsCentreUnderAWindowElementIsPressedWhereItsPictureShows) {
  // The left side a socket deep enough that a point 0.3 of a cell left of the centre is empty,
  // the other sides straight.
  Cell& piece = PieceAt(1, 1);
  const glm::vec3 left{-0.3f * static_cast<float>(board->sizeCellX), 0, 0};
  for (int joint = 1; joint < 7; ++joint) {
    piece.SetShape({{0, 0, 0, joint}, {false, false, false, true}});
    if (!piece.ShowsAt(piece.mesh->Owner().WorldPosition() + left)) {
      break;
    }
  }
  const glm::vec2 centre{880.0f + 0.1f * CellPixels(), 360.0f};
  PutAt(1, 1, centre);
  ASSERT_NE(engine::UiQuery::GraphicAt(*world, centre), nullptr) << "the centre is under it";
  ASSERT_LT(ScreenOf(piece.mesh->Owner().WorldPosition() + left).x, 880.0f);
  ASSERT_FALSE(piece.ShowsAt(piece.mesh->Owner().WorldPosition() + left)) << "in the socket";

  const std::optional<glm::vec2> press = PressPointOf(1, 1, soak::PressKind::Lifts);
  ASSERT_TRUE(press);
  EXPECT_LT(press->x, 880.0f);
  EXPECT_EQ(boards::PickGroup(*world, *press), &GroupOf(1, 1));
  // The game takes it there.
  const glm::vec3 before = GroupOf(1, 1).Owner().LocalPosition();
  world->Input().FeedPointerDown(*press);
  Step();
  world->Input().FeedPointerMove(*press - glm::vec2(200, 0));
  Step();
  world->Input().FeedPointerUp(*press - glm::vec2(200, 0));
  Step();
  EXPECT_LT(GroupOf(1, 1).Owner().LocalPosition().x, before.x - 100.0f);
}

TEST_F(SoakPressPoint, APieceWhollyUnderAWindowElementIsOutOfReach) {
  PutAt(1, 1, {1100, 360});
  EXPECT_FALSE(PressPointOf(1, 1, soak::PressKind::Reachable));
}

TEST_F(SoakPressPoint, APieceUnderAnotherIsInReachButAPressLiftsTheOneOnTop) {
  // A piece with straight sides lying exactly over another, in front of it.
  PieceAt(0, 0).SetShape({});
  Tap(PieceAt(1, 1));
  Tap(PieceAt(0, 0));
  ASSERT_GT(GroupOf(0, 0).index, GroupOf(1, 1).index);
  PutAt(1, 1, {400, 360});
  PutAt(0, 0, {400, 360});
  EXPECT_TRUE(PressPointOf(1, 1, soak::PressKind::Reachable));
  EXPECT_FALSE(PressPointOf(1, 1, soak::PressKind::Lifts));
  EXPECT_TRUE(PressPointOf(0, 0, soak::PressKind::Lifts));
}

// The time scale's checks, frame after frame.
class SoakPauseCheck : public test::GameWorldTest {
 protected:
  SoakPauseCheck() : GameWorldTest(1) {}
  // The frames (counted from 1) whose checks found the time scale wrong.
  std::vector<int> PauseFailures(int frames, int framesSinceVideo) {
    std::vector<int> failed;
    for (int frame = 1; frame <= frames; ++frame) {
      state.framesSinceVideo = framesSinceVideo > 0 ? framesSinceVideo++ : 0;
      if (!soak::CheckPause(*world, state).empty()) {
        failed.push_back(frame);
      }
    }
    return failed;
  }
  soak::FrameState state;
};

TEST_F(SoakPauseCheck, APauseWaitsForItsVideoButNotForever) {
  // Paused long after the last ad, as when a video was asked for and is loading.
  world->SetTimeScale(0.0f);
  EXPECT_EQ(PauseFailures(200, 1000), std::vector<int>{80});
}

TEST_F(SoakPauseCheck, PlayRunsAtNormalSpeedSoonAfterAnAdCloses) {
  world->SetTimeScale(0.0f);
  EXPECT_EQ(PauseFailures(12, 1), (std::vector<int>{10}));
  world->SetTimeScale(1.0f);
  state = {};
  EXPECT_TRUE(PauseFailures(200, 1).empty());
}

}  // namespace
