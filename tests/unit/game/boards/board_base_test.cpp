/*
 * Checks what the boards share: fitting the main camera to the picture, refitting it when the
 * screen changes size, and announcing the end of a game. Boards are started through the BoardWorld
 * fixture, which also supplies the camera and the visible and free areas that the results are
 * measured against. Tests that start several boards remove the old one and step a frame before the
 * next begins, because removal takes effect at the end of the frame.
 */
#include <cmath>
#include <string>

#include "game/ads/ad_manager_orvane.h"
#include "game/base/event_dispatcher.h"
#include "game/base/lib.h"
#include "game/boards/board_mosaic.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/board_puzzle_logic.h"
#include "tests/support/ad_requests.h"
#include "tests/unit/game/boards/board_world.h"

namespace {

class BoardBaseTest : public BoardWorld {
 protected:
  // The picture, centred on board space's origin, in the free part of the screen.
  void ExpectPictureInTheFreePart(const BoardBase& board) const {
    // The local scale of pictBack serves as the picture's size and rootCells as its centre; both
    // corners must lie inside the free area, so an overflow on either axis fails.
    const Box free = FreeView();
    const glm::vec2 half = glm::vec2(board.pictBack->LocalScale()) * 0.5f;
    const glm::vec2 middle{board.rootCells->WorldPosition()};
    EXPECT_TRUE(free.Holds(middle - half, middle + half))
        << "free part " << free.min.x << ", " << free.min.y << " to " << free.max.x << ", "
        << free.max.y;
  }
};

// A refit after the screen changes size gives the view that a board started at that size gets.
TEST_F(BoardBaseTest, MainCameraIsFittedAtSetUpAndRefittedWhenTheScreenChanges) {
  struct Case {
    const char* path;
    int width, height;
  };
  const Case boards[] = {{"Boards/Board_Mosaic", 400, 200},
                         {"Boards/Board_Puzzle", 320, 240},
                         {"Boards/Board_Logic", 320, 320}};
  for (const Case& c : boards) {
    SCOPED_TRACE(c.path);
    // One size is squarer than the 1280 x 720 used below (1.33 against 1.78) and one is wider
    // (2.22), so the refit is tried in both directions.
    for (const glm::ivec2 size : {glm::ivec2(1024, 768), glm::ivec2(2400, 1080)}) {
      SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
      world->Screen().SetSize(size.x, size.y);
      // This board starts at the final size and provides the reference values for the refitted
      // one.
      ExpectPictureInTheFreePart(StartBoard<BoardBase>(c.path, 3, 3, c.width, c.height));
      const float fittedSize = camera->orthographicSize;
      const glm::vec3 fittedAt = camera->Owner().WorldPosition();
      Lib::RemoveObjects(boardRoot);
      Step();

      world->Screen().SetSize(1280, 720);
      const BoardBase& board = StartBoard<BoardBase>(c.path, 3, 3, c.width, c.height);
      // The board gets a frame at the old size first, so the next change of size is a real refit.
      Step();
      world->Screen().SetSize(size.x, size.y);
      Step();
      EXPECT_NEAR(camera->orthographicSize, fittedSize, 1e-3f);
      EXPECT_NEAR(camera->Owner().WorldPosition().x, fittedAt.x, 1e-3f);
      EXPECT_NEAR(camera->Owner().WorldPosition().y, fittedAt.y, 1e-3f);
      EXPECT_EQ(camera->Owner().WorldPosition().z, fittedAt.z);
      ExpectPictureInTheFreePart(board);
      Lib::RemoveObjects(boardRoot);
      Step();
    }
  }
}

// The mosaic's play area is its grid, the picture's size: on a wide screen it fills the free
// height, on a squarer one the free width.
TEST_F(BoardBaseTest, MosaicGridFillsTheFreePartOnOneAxis) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    world->Screen().SetSize(size.x, size.y);
    const auto& board = StartBoard<Board_Mosaic>("Boards/Board_Mosaic", 2, 2, 400, 200);
    const Box free = FreeView();
    const glm::vec2 half = glm::vec2(board.pictBack->LocalScale()) * 0.5f;
    // Flush means that both opposite edges touch, within 0.01, for a picture centred on the world
    // origin.
    const bool flushX =
        std::abs(free.max.x - half.x) < 1e-2f && std::abs(free.min.x + half.x) < 1e-2f;
    const bool flushY =
        std::abs(free.max.y - half.y) < 1e-2f && std::abs(free.min.y + half.y) < 1e-2f;
    // Either axis will do here; the containment check that follows rules out spilling over on the
    // other one.
    EXPECT_TRUE(flushX || flushY);
    ExpectPictureInTheFreePart(board);
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(BoardBaseTest, JigsawDragBoundsFollowTheRefittedView) {
  const auto& board = StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 3, 3, 300, 300);
  world->Screen().SetSize(1024, 768);
  Step();
  // The drag bounds are compared with the whole view, not with the smaller free part used for
  // fitting the picture.
  const Box view = View();
  EXPECT_NEAR(board.rectScreen.xMin(), view.min.x, 1e-2f);
  EXPECT_NEAR(board.rectScreen.xMax(), view.max.x, 1e-2f);
  EXPECT_NEAR(board.rectScreen.yMin(), view.min.y, 1e-2f);
  EXPECT_NEAR(board.rectScreen.yMax(), view.max.y, 1e-2f);
}

TEST_F(BoardBaseTest, AHalfMadeBoardLeavesTheCameraAlone) {
  const glm::vec3 position = camera->Owner().WorldPosition();
  // 8 pixels scaled by 1.6 give 12.8 units, and 12.8 / 18 truncates to a cell of 0, so set-up
  // stops early.
  StartBoard<Board_Mosaic>("Boards/Board_Mosaic", 18, 18, 8, 8);  // too small for the pieces
  Step();
  world->Screen().SetSize(1024, 768);
  Step();
  // The camera must still have its starting size after both the failed start and the change of
  // screen size.
  EXPECT_EQ(camera->orthographicSize, kMainSize);
  EXPECT_EQ(camera->Owner().WorldPosition(), position);
}

TEST_F(BoardBaseTest, GameOverIsAnnouncedHalfASecondLaterUnlessThePlayerHasLeftTheBoard) {
  struct Case {
    const char* name;
    WindowName windowAfter;
    bool announced;
  };
  const Case cases[] = {{"still at the board", WindowName::Win_Board, true},
                        {"back to the game menu", WindowName::Win_GameMenu, false},
                        {"back to the main menu", WindowName::Win_MainMenu, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int gameOvers = 0;
    engine::SceneObject& listener = world->CreateObject("Listener");
    EventDispatcher::Add(EventName::GameOver, &listener, [&gameOvers] { ++gameOvers; });
    engine::SceneObject& ads = world->CreateObject("Ads");
    ads.AddComponent<AdManager_Orvane>();
    auto& board = StartBoard<Board_Mosaic>("Boards/Board_Mosaic", 2, 2);
    Bake();
    log.Clear();

    board.FinishGame();
    EXPECT_TRUE(board.gameover);
    EXPECT_TRUE(board.pictOver->ActiveSelf());
    Step(10);
    // The window changes 10 frames into the wait, so the outcome depends on where the player is
    // when the wait ends, not when the game was finished.
    UIRoot::ChooseEnsureGameName = c.windowAfter;
    // This makes 25 frames, about 0.42 s at 60 frames a second; the next 10 bring it to about 0.58
    // s, past the half second.
    Step(15);
    EXPECT_EQ(gameOvers, 0) << "waits 0.5 s of game time";
    Step(10);
    EXPECT_EQ(gameOvers, c.announced ? 1 : 0);
    EXPECT_EQ(test::InterstitialRequested(), c.announced);

    // The handler holds a reference to this pass's counter, so it has to go before the counter
    // leaves scope.
    EventDispatcher::Remove(EventName::GameOver);
    world->Destroy(listener);
    world->Destroy(ads);
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

}  // namespace
