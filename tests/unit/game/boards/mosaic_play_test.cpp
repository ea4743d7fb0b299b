#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

#include <glm/geometric.hpp>

#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"
#include "game/base/lib.h"
#include "game/boards/board_geometry.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/cell.h"
#include "tests/support/ad_requests.h"
#include "tests/unit/game/boards/board_world.h"

namespace {

// A baked mosaic board whose tiles the tests lay out by hand, by default every tile in its own
// slot (the shuffle is random).
class MosaicPlay : public BoardWorld {
 protected:
  // 512 pixels: cells of 512 * 1.6 / pieces units (409 on 2 x 2, odd).
  void Start(int pieces) {
    board = &StartBoard<Board_Mosaic>("Boards/Board_Mosaic", pieces, pieces);
    Bake();
    Solve();
  }
  void Restart(int pieces) {
    Lib::RemoveObjects(boardRoot);
    Step();
    Start(pieces);
  }

  CellGroup& TileOf(int posX, int posY) {
    for (auto& [key, group] : board->groups) {
      const DC_Cell& d = group->cells.at(0)->data;
      if (d.posX == posX && d.posY == posY) {
        return *group;
      }
    }
    throw std::runtime_error("no such tile");
  }
  // The slot where the tile of (posX, posY) belongs: slot rows count from the bottom.
  glm::vec3 HomeSlot(int posX, int posY) const {
    return boards::MosaicSlot(posX, board->sizeBoardY - 1 - posY, board->sizeBoardX,
                              board->sizeBoardY, {board->sizeCellX, board->sizeCellY});
  }
  void Solve() {
    for (int y = 0; y < board->sizeBoardY; ++y) {
      for (int x = 0; x < board->sizeBoardX; ++x) {
        TileOf(x, y).Owner().SetLocalPosition(HomeSlot(x, y));
      }
    }
  }
  static glm::vec3 At(const CellGroup& tile) { return tile.Owner().LocalPosition(); }
  static void Put(CellGroup& tile, glm::vec2 xy) {
    tile.Owner().SetLocalPosition({xy.x, xy.y, At(tile).z});
  }
  static void Swap(CellGroup& a, CellGroup& b) {
    const glm::vec3 p = At(a);
    a.Owner().SetLocalPosition(At(b));
    b.Owner().SetLocalPosition(p);
  }

  void Drag(const CellGroup& tile, glm::vec2 delta, int moves = 3) {
    DragPiece(*tile.cells.at(0), {delta, 0}, moves);
  }
  void PressOn(const CellGroup& tile) {
    world->Input().FeedPointerDown(ScreenOf(tile.Owner().WorldPosition()));
    Step();
  }
  void ReleaseAt(glm::vec2 screen) {
    world->Input().FeedPointerUp(screen);
    Step();
  }
  // Steps until the glide has ended.
  void GlideOut() {
    for (int i = 0; i < 300 && board->moveFree; ++i) {
      Step();
    }
    ASSERT_FALSE(board->moveFree) << "the glide ends";
  }

  Board_Mosaic* board = nullptr;
};

TEST_F(MosaicPlay, NoShuffleStartsSolved) {
  // One 2 x 2 shuffle in 24 leaves every tile home: these seeds hold several such shuffles.
  for (uint32_t seed = 0; seed < 96; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    world->Random().Seed(seed);
    board = &StartBoard<Board_Mosaic>("Boards/Board_Mosaic", 2, 2);
    Bake();
    const BoardProgress progress = board->Progress();
    ASSERT_EQ(progress.all, 4);
    EXPECT_LT(progress.placed, progress.all);
    // The stack stays whole: keys 0..3, each group's index its key, one tile a slot.
    std::set<std::pair<float, float>> slots;
    int expected = 0;
    for (const auto& [key, group] : board->groups) {
      EXPECT_EQ(key, expected++);
      EXPECT_EQ(group->index, key);
      slots.insert({At(*group).x, At(*group).y});
    }
    EXPECT_EQ(slots.size(), 4u);
    EXPECT_FALSE(board->gameover);
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(MosaicPlay, DropWithoutPartnerGlidesHomeWithTheDepthFromBeforeThePress) {
  // Cells of 273, dockValue 136; two tiles swapped, so that the drop does not end the game.
  Start(3);
  Swap(TileOf(0, 0), TileOf(2, 2));
  CellGroup& tile = TileOf(1, 1);
  const glm::vec3 home = At(tile);
  ASSERT_EQ(home.z, 0.0f);
  EXPECT_FALSE(board->moveMouse);
  EXPECT_FALSE(board->moveFree);

  PressOn(tile);
  EXPECT_TRUE(board->moveMouse);
  EXPECT_FALSE(board->moveFree);
  EXPECT_EQ(board->curGroup, &tile);
  EXPECT_EQ(board->targetPos, home) << "the home is read before the raise";
  EXPECT_EQ(tile.index, 8);
  EXPECT_EQ(At(tile).z, -16.0f);

  // Between slots, farther than dockValue from every other tile.
  const glm::vec2 dropped = ScreenOf(tile.Owner().WorldPosition()) + glm::vec2(-60, 70);
  world->Input().FeedPointerMove(dropped);
  Step();
  const float away = glm::distance(At(tile), home);
  ReleaseAt(dropped);
  EXPECT_FALSE(board->moveMouse);
  EXPECT_TRUE(board->moveFree);
  EXPECT_NEAR(glm::distance(At(tile), home), away * (1.0f - 10.0f * kDt), 1e-3f)
      << "the glide starts in the release frame";

  GlideOut();
  EXPECT_FALSE(board->moveMouse);
  EXPECT_EQ(At(tile), home) << "back on its slot, at its old depth";
  EXPECT_EQ(tile.index, 8) << "though it keeps the top key";
  EXPECT_FALSE(board->curGroup);
  EXPECT_FALSE(board->gameover);
}

TEST_F(MosaicPlay, PressOnEmptySpaceHoldsNothingAndTheNextPressIsTaken) {
  Start(2);
  const glm::vec3 before = At(TileOf(0, 0));
  // Left of the grid: no tile there.
  const glm::vec2 empty = ScreenOf({-700, 0, 0});
  world->Input().FeedPointerDown(empty);
  Step();
  world->Input().FeedPointerMove(empty + glm::vec2(200, 0));
  Step();
  EXPECT_TRUE(board->moveMouse);
  EXPECT_FALSE(board->curGroup);
  ReleaseAt(empty + glm::vec2(200, 0));
  EXPECT_TRUE(board->moveMouse) << "no tile was held, so no release was handled";
  EXPECT_FALSE(board->moveFree);
  EXPECT_EQ(At(TileOf(0, 0)), before);

  PressOn(TileOf(0, 0));
  EXPECT_EQ(board->curGroup, &TileOf(0, 0));
}

TEST_F(MosaicPlay, SwapGlidesBothTilesOntoEachOthersSlotsKeepingTheirDepths) {
  Start(3);
  CellGroup& dropped = TileOf(0, 0);
  CellGroup& partner = TileOf(2, 1);
  const glm::vec3 home = At(dropped);
  const glm::vec3 partnerHome = At(partner);
  // Dropped 30 units off the partner's centre.
  Drag(dropped, glm::vec2(partnerHome - home) + glm::vec2(30, -20));
  const glm::vec3 droppedAt = At(dropped);
  EXPECT_EQ(board->curGroup2, &partner);
  EXPECT_EQ(board->targetPos, glm::vec3(partnerHome.x, partnerHome.y, droppedAt.z));
  // The raise may have given the partner a new depth; it keeps that one.
  const float partnerZ = At(partner).z;
  EXPECT_EQ(board->targetPos2, glm::vec3(home.x, home.y, partnerZ));
  EXPECT_TRUE(board->moveFree);
  EXPECT_EQ(glm::vec2(At(partner)), glm::vec2(partnerHome))
      << "the glide starts the frame after the release";

  Step();
  EXPECT_NE(glm::vec2(At(partner)), glm::vec2(partnerHome));
  EXPECT_NE(At(dropped), droppedAt);
  GlideOut();
  EXPECT_EQ(At(dropped), glm::vec3(partnerHome.x, partnerHome.y, -16.0f));
  EXPECT_EQ(At(partner), glm::vec3(home.x, home.y, partnerZ));
  EXPECT_FALSE(board->curGroup);
  EXPECT_EQ(board->curGroup2, &partner) << "the last partner is kept";
  EXPECT_FALSE(board->gameover) << "two tiles are out of place";

  // A later drop without a partner leaves the last partner where it rests.
  Drag(TileOf(1, 2), {40, 40});
  GlideOut();
  EXPECT_EQ(At(partner), glm::vec3(home.x, home.y, partnerZ));
}

TEST_F(MosaicPlay, PressDuringAGlideIsRefusedWithoutArmingTheDrag) {
  Start(3);
  CellGroup& dropped = TileOf(0, 0);
  CellGroup& other = TileOf(1, 2);
  Drag(dropped, glm::vec2(At(TileOf(1, 0)) - At(dropped)));
  Step();
  ASSERT_TRUE(board->moveFree);
  const int otherIndex = other.index;
  PressOn(other);
  EXPECT_FALSE(board->moveMouse);
  EXPECT_EQ(board->curGroup, &dropped);
  EXPECT_EQ(other.index, otherIndex) << "not raised";
  world->Input().FeedPointerMove(ScreenOf(other.Owner().WorldPosition()) + glm::vec2(100, 0));
  Step();
  ReleaseAt(ScreenOf(other.Owner().WorldPosition()) + glm::vec2(100, 0));
  GlideOut();
  EXPECT_EQ(glm::vec2(At(other)), glm::vec2(HomeSlot(1, 2)));
  EXPECT_EQ(glm::vec2(At(dropped)), glm::vec2(HomeSlot(1, 0)));
}

// 5 x 5 tiles of 163, dockValue 81. Tiles A, B, C leave their slots for the free space right of
// the grid; A, on top of the stack so that a tap takes it, is dropped where it lies at (650, 0).
// B and C lie at the layout's depth 0, 48 units behind A.
TEST_F(MosaicPlay, PartnerIsTheFirstTileInReachByIndexMeasuredInXAndYOnly) {
  struct Case {
    const char* name;
    glm::vec2 b, c;
    bool cAbove;  // C's index above B's, else below
    int partner;  // 0 none, 1 B, 2 C
  };
  const Case cases[] = {
      {"both in reach, B lower", {720, 0}, {580, 0}, true, 1},
      {"both in reach, C lower", {720, 0}, {580, 0}, false, 2},
      {"80 away in x and y, farther with depth", {650, 80}, {650, -300}, true, 1},
      {"exactly dockValue away", {731, 0}, {650, -300}, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart(5);
    ASSERT_EQ(board->dockValue, 81.0f);
    CellGroup& a = TileOf(0, 0);
    CellGroup& b = TileOf(1, 0);
    CellGroup& cTile = TileOf(2, 0);
    for (CellGroup* raised : {c.cAbove ? &b : &cTile, c.cAbove ? &cTile : &b, &a}) {
      board->curGroup = raised;
      board->SortgroupsUp();
    }
    board->curGroup = nullptr;
    ASSERT_EQ(cTile.index > b.index, c.cAbove);
    Put(a, {650, 0});
    b.Owner().SetLocalPosition({c.b, 0});
    cTile.Owner().SetLocalPosition({c.c, 0});
    const glm::vec3 aHome = At(a);
    ASSERT_EQ(aHome.z, -48.0f);

    Drag(a, {0, 0}, 0);
    CellGroup* expected = c.partner == 1 ? &b : c.partner == 2 ? &cTile : nullptr;
    EXPECT_EQ(board->curGroup2.Get(), expected);
    GlideOut();
    if (expected != nullptr) {
      EXPECT_EQ(At(*expected), glm::vec3(650, 0, 0));
      EXPECT_EQ(At(a), glm::vec3(expected == &b ? c.b : c.c, -48));
    } else {
      EXPECT_EQ(At(a), aHome);
    }
  }
}

TEST_F(MosaicPlay, AFrameOfATenthOfASecondOrMoreEndsTheGlide) {
  struct Case {
    const char* name;
    float dt;
    bool swap;
  };
  for (const Case& c : {Case{"swap, 0.1 s", 0.1f, true}, Case{"swap, 0.4 s", 0.4f, true},
                        Case{"no partner, 0.1 s", 0.1f, false}}) {
    SCOPED_TRACE(c.name);
    Restart(3);
    CellGroup& dropped = TileOf(2, 2);
    CellGroup& partner = TileOf(0, 2);
    const glm::vec3 home = At(dropped);
    const glm::vec3 partnerHome = At(partner);
    const glm::vec2 start = ScreenOf(dropped.Owner().WorldPosition());
    const glm::vec2 end = c.swap ? ScreenOf(partner.Owner().WorldPosition()) : start;
    world->Input().FeedPointerDown(start);
    Step();
    world->Input().FeedPointerMove(end + glm::vec2(0, 20));
    Step();
    world->Input().FeedPointerUp(end + glm::vec2(0, 20));
    world->Step(c.dt);
    if (c.swap) {
      ASSERT_TRUE(board->moveFree);
      world->Step(c.dt);
    }
    EXPECT_FALSE(board->moveFree);
    EXPECT_FALSE(board->curGroup);
    if (c.swap) {
      EXPECT_EQ(glm::vec2(At(dropped)), glm::vec2(partnerHome));
      EXPECT_EQ(glm::vec2(At(partner)), glm::vec2(home));
    } else {
      EXPECT_EQ(At(dropped), home);
    }
  }
}

TEST_F(MosaicPlay, CompletionWithOddCellsShowsThePictureAndAnnouncesAfterHalfASecond) {
  struct Case {
    const char* name;
    bool swapped;  // two tiles out of place, swapped back by the drop; else a tap on a solved board
  };
  for (const Case& c : {Case{"last swap", true}, Case{"drop back home", false}}) {
    SCOPED_TRACE(c.name);
    Restart(2);
    ASSERT_EQ(board->sizeCellY, 409);
    int gameOvers = 0;
    engine::SceneObject& listener = world->CreateObject("Listener");
    EventDispatcher::Add(EventName::GameOver, &listener, [&gameOvers] { ++gameOvers; });
    engine::SceneObject& ads = world->CreateObject("Ads");
    ads.AddComponent<AdManager_Orvane>();
    log.Clear();

    CellGroup& a = TileOf(0, 1);
    CellGroup& b = TileOf(1, 0);
    if (c.swapped) {
      Swap(a, b);
      Drag(a, glm::vec2(At(b) - At(a)));
    } else {
      Drag(a, {0, 0}, 0);
    }
    GlideOut();
    EXPECT_TRUE(board->gameover);
    EXPECT_TRUE(board->pictOver->ActiveSelf());
    // The bottom slot row lies one unit below the bottom row's right y, and still counts.
    EXPECT_EQ(At(a).y, -205.0f);
    EXPECT_EQ(a.cells.at(0)->rightPos.y, -204.0f);
    EXPECT_EQ(glm::vec2(At(b)), glm::vec2(204, 204));

    // Input is ignored from now on.
    const glm::vec3 before = At(b);
    Drag(b, {-300, 0});
    Step(3);
    EXPECT_EQ(At(b), before);
    EXPECT_FALSE(board->moveMouse);

    Step(20);
    EXPECT_EQ(gameOvers, 0) << "waits 0.5 s of game time";
    Step(10);
    EXPECT_EQ(gameOvers, 1);
    EXPECT_TRUE(test::InterstitialRequested());
    EventDispatcher::Remove(EventName::GameOver);
    world->Destroy(listener);
    world->Destroy(ads);
  }
}

TEST_F(MosaicPlay, DraggedTileStaysUnderThePointer) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(2400, 1080)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    world->Screen().SetSize(size.x, size.y);
    Restart(3);
    const CellGroup& tile = TileOf(1, 1);
    const glm::vec2 start = ScreenOf(tile.Owner().WorldPosition());
    world->Input().FeedPointerDown(start);
    Step();
    for (const glm::vec2 move : {glm::vec2(137, -61), glm::vec2(410, 233)}) {
      world->Input().FeedPointerMove(start + move);
      Step();
      const glm::vec2 on = ScreenOf(tile.Owner().WorldPosition());
      EXPECT_NEAR(on.x, start.x + move.x, 0.05f);
      EXPECT_NEAR(on.y, start.y + move.y, 0.05f);
    }
    ReleaseAt(start + glm::vec2(410, 233));
    GlideOut();
  }
}

using MosaicUnderUi = MosaicPlay;

TEST_F(MosaicUnderUi, ReleaseOverAWindowElementIsHandledAndTheGlideGoesOn) {
  Start(2);
  AddPanel();
  CellGroup& tile = TileOf(0, 0);
  const glm::vec3 home = At(tile);
  const glm::vec2 start = ScreenOf(tile.Owner().WorldPosition());
  ASSERT_LT(start.x, 880.0f);
  // Into the panel, clear of the right column's tiles.
  const glm::vec2 over{1100, start.y};
  world->Input().FeedPointerDown(start);
  Step();
  world->Input().FeedPointerMove(over);
  Step();
  EXPECT_TRUE(board->guiOver);
  EXPECT_NEAR(ScreenOf(tile.Owner().WorldPosition()).x, over.x, 0.05f) << "the drag goes on";
  ReleaseAt(over);
  EXPECT_FALSE(board->moveMouse) << "the release is handled";
  EXPECT_TRUE(board->moveFree);
  // The pointer stays over the panel while the tile glides home.
  GlideOut();
  EXPECT_TRUE(board->guiOver);
  EXPECT_EQ(At(tile), home);
  EXPECT_FALSE(board->curGroup);
}

TEST_F(MosaicUnderUi, PressOverAWindowElementIsRefused) {
  Start(2);
  AddPanel();
  CellGroup& tile = TileOf(1, 1);
  Put(tile, {620, 0});  // under the panel
  PressOn(tile);
  EXPECT_TRUE(board->guiOver);
  EXPECT_FALSE(board->moveMouse);
  EXPECT_FALSE(board->curGroup);
}

}  // namespace
