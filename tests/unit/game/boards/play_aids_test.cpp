#include <string>
#include <vector>

#include "engine/render/quad_renderer.h"
#include "game/base/event_dispatcher.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/board_sounds.h"
#include "game/boards/confetti.h"
#include "tests/unit/game/boards/jigsaw_fixture.h"

namespace {

using Sounds = std::vector<std::string>;

// The jigsaw board's sounds, progress, completion and reference picture.
using JigsawAids = JigsawPlay;

TEST_F(JigsawAids, EachMoveSoundsItsOwnEffect) {
  Start(3);
  struct Case {
    const char* move;
    glm::vec3 offset;  // where (1, 1) lies from its place when tapped; (0, 1) lies placed-off
    Sounds expected;
  };
  // (0, 1) waits beside its place, far from (1, 1)'s, as a join partner for the last case.
  const Case cases[] = {
      {"dropped far from anything", {0, -300, 0}, {boards::kSoundPickUp, boards::kSoundDrop}},
      {"dropped on its place", {5, -5, 0}, {boards::kSoundPickUp, boards::kSoundSnap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.move);
    mixer.played.clear();
    PutOff(1, 1, c.offset);
    Tap(PieceAt(1, 1));
    EXPECT_EQ(mixer.played, c.expected);
  }
  // Dropped beside a loose neighbour, away from both places: they join.
  PutOff(0, 0, {0, -300, 0});
  PutOff(1, 0, {0, -300, 0});
  mixer.played.clear();
  Tap(PieceAt(1, 0));
  EXPECT_EQ(mixer.played, (Sounds{boards::kSoundPickUp, boards::kSoundJoin}));
  EXPECT_EQ(GroupOf(0, 0).cells.size(), 2u);
}

TEST_F(JigsawAids, SilentWhileMutedAndAPressOnNothingSoundsNothing) {
  Start(2);
  mixer.SetMuted(true);
  PutOff(0, 0, {0, -300, 0});
  Tap(PieceAt(0, 0));
  EXPECT_TRUE(mixer.played.empty());
  mixer.SetMuted(false);
  const glm::vec2 empty = ScreenOf({0, 320, 0});
  world->Input().FeedPointerDown(empty);
  Step();
  world->Input().FeedPointerUp(empty);
  Step();
  EXPECT_TRUE(mixer.played.empty());
}

TEST_F(JigsawAids, ProgressCountsPlacedPiecesNotJoinedOnes) {
  Start(3);
  EXPECT_EQ(board->Progress().placed, 0);
  EXPECT_EQ(board->Progress().all, 9);
  PutOff(0, 0, {5, -5, 0});
  Tap(PieceAt(0, 0));
  EXPECT_EQ(board->Progress().placed, 1);
  // Two loose pieces joined are not in place yet.
  PutOff(1, 1, {0, -300, 0});
  PutOff(2, 1, {0, -300, 0});
  Tap(PieceAt(2, 1));
  ASSERT_EQ(GroupOf(1, 1).cells.size(), 2u);
  EXPECT_EQ(board->Progress().placed, 1);
  // Placed together, both count.
  CellGroup& joined = GroupOf(1, 1);
  const Cell& first = *joined.cells.at(0);
  Put(joined,
      joined.Owner().LocalPosition() + (first.rightPos + glm::vec3(3, 3, 0) - first.curPos));
  Tap(PieceAt(1, 1));
  EXPECT_EQ(board->Progress().placed, 3);
}

TEST_F(JigsawAids, CompletionCelebratesWithConfettiAndTheFanfareThenEndsAfterHalfASecond) {
  Start(2);
  int gameOvers = 0;
  engine::SceneObject& listener = world->CreateObject("Listener");
  EventDispatcher::Add(EventName::GameOver, &listener, [&gameOvers] { ++gameOvers; });
  PlaceAll();
  ASSERT_TRUE(board->gameover);
  EXPECT_EQ(mixer.played.back(), boards::kSoundFanfare);
  auto confetti = world->FindObjectsOfType<Confetti>();
  ASSERT_EQ(confetti.size(), 1u);
  EXPECT_EQ(confetti[0]->Owner().Children().size(), static_cast<std::size_t>(Confetti::kFlakes));
  // Flakes move.
  const glm::vec3 before = confetti[0]->Owner().Children()[0]->LocalPosition();
  Step(25);
  EXPECT_NE(confetti[0]->Owner().Children()[0]->LocalPosition(), before);
  EXPECT_EQ(gameOvers, 0) << "still waits 0.5 s of game time";
  Step(10);
  EXPECT_EQ(gameOvers, 1);
  // Gone after its lifetime, nothing left behind.
  Step(static_cast<int>(Confetti::kLifetime * 60.0f) + 5);
  EXPECT_TRUE(world->FindObjectsOfType<Confetti>().empty());
  for (const engine::SceneObject* child : board->Owner().Children()) {
    EXPECT_NE(child->Name(), "Celebration");
  }
  EventDispatcher::Remove(EventName::GameOver);
}

TEST_F(JigsawAids, TheReferencePictureTakesNoPressMeantForAPiece) {
  Start(3);
  ASSERT_FALSE(board->ReferenceShown());
  board->SetReferenceShown(true);
  ASSERT_TRUE(board->ReferenceShown());
  // A piece lying over the faint picture is still picked and dragged.
  PutOff(1, 1, {40, 40, 0});
  CellGroup& group = GroupOf(1, 1);
  const glm::vec3 before = group.Owner().LocalPosition();
  DragPiece(PieceAt(1, 1), {-100, 0, 0});
  EXPECT_NEAR(group.Owner().LocalPosition().x, before.x - 100, 0.01);
  // A press on the bare reference picks nothing and moves nothing.
  const glm::vec2 bare = ScreenOf(PieceAt(0, 0).rightPos);
  world->Input().FeedPointerDown(bare);
  Step();
  EXPECT_FALSE(board->curGroup);
  EXPECT_FALSE(board->guiOver);
  world->Input().FeedPointerUp(bare);
  Step();
  board->SetReferenceShown(false);
  EXPECT_FALSE(board->ReferenceShown());
}

using MosaicAids = BoardWorld;

TEST_F(MosaicAids, ProgressCountsTilesOnTheirOwnSlot) {
  auto& mosaic = StartBoard<Board_Mosaic>("Boards/Board_Mosaic", 3, 3, 300, 300);
  Bake();
  int expected = 0;
  for (const auto& [key, group] : mosaic.groups) {
    const glm::vec3 p = group->Owner().LocalPosition();
    const glm::vec3 r = group->cells.at(0)->rightPos;
    expected += glm::distance(glm::vec2(p), glm::vec2(r)) < 2.0f ? 1 : 0;
  }
  EXPECT_EQ(mosaic.Progress().all, 9);
  EXPECT_EQ(mosaic.Progress().placed, expected);
  // Every tile put on its slot: all in place.
  for (const auto& [key, group] : mosaic.groups) {
    const glm::vec3 r = group->cells.at(0)->rightPos;
    group->Owner().SetLocalPosition({r.x, r.y, group->Owner().LocalPosition().z});
  }
  EXPECT_EQ(mosaic.Progress().placed, 9);
}

}  // namespace
