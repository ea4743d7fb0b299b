#include <string>

#include "engine/core/message.h"
#include "engine/core/template.h"
#include "engine/render/render_target.h"
#include "game/base/lib.h"
#include "game/boards/board_puzzle.h"
#include "game/boards/board_puzzle_logic.h"
#include "tests/unit/game/boards/board_world.h"

namespace {

using BoardInput = BoardWorld;

// Bad input is named as what it is: the player's choice or the scene, never the template.
TEST_F(BoardInput, BadPictureChoicesAreNamedPlainly) {
  struct Case {
    const char* name;
    int width, height;  // 0 = no picture chosen
    const char* line;
  };
  const Case cases[] = {
      {"no picture", 0, 0, "board: no picture chosen (Game.image is empty)"},
      {"too large", 1400, 1000,
       "board: a picture of 1400 x 1000 pixels is too large: its drawing target would be "
       "4480 x 3200 pixels, more than 4096 on a side"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    Game::piecesX = 2;
    Game::piecesY = 2;
    Game::image = c.width == 0 ? nullptr : MakePicture(c.width, c.height);
    engine::SceneObject& clone = world->Store()
                                     .Load<engine::Template>("Boards/Board_Puzzle")
                                     ->Instantiate(*world, boardRoot);
    engine::SendMessage(clone, "SetData");
    const Board_Puzzle& board = *clone.GetComponent<Board_Puzzle>();
    Step();
    EXPECT_TRUE(log.Contains(c.line));
    EXPECT_FALSE(log.Contains("board template is missing"));
    EXPECT_EQ(board.rTex, nullptr);
    Lib::RemoveObjects(boardRoot);
    Step();
  }
}

TEST_F(BoardInput, AMissingMainCameraIsNamedAsTheScenes) {
  world->Destroy(camera->Owner());
  Step();
  StartBoard<Board_Puzzle>("Boards/Board_Puzzle", 2, 2);
  Step();
  EXPECT_TRUE(log.Contains("board: the scene has no main camera"));
  EXPECT_FALSE(log.Contains("board template is missing"));
}

// The logic board's staging position is part of its sizes, set before the drawing target is
// made: a picture too large for the target still leaves it in place.
TEST_F(BoardInput, LogicStagingPositionIsSetBeforeTheDrawingTarget) {
  auto& board = StartBoard<Board_PuzzleLogic>("Boards/Board_Logic", 2, 2, 1400, 1400);
  Step();
  EXPECT_TRUE(log.Contains("is too large"));
  EXPECT_EQ(board.sizeCellX, 1120);
  EXPECT_EQ(board.startPos, glm::vec3(430, -40, 0));
  EXPECT_EQ(board.rTex, nullptr);
  EXPECT_TRUE(board.groups.empty());
}

}  // namespace
