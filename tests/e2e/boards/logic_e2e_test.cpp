#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "tests/e2e/boards/board_game.h"

namespace {

// The order in which the board will present its pieces when each is placed at its first drop:
// a placed piece is raised to the top, then exchanged with the bottom one, and the next piece
// is the lowest loose one in the stack.
std::vector<std::size_t> PresentationOrder(const DumpedPlay& play) {
  std::vector<std::size_t> stack(play.groups.size());
  for (std::size_t g = 0; g < play.groups.size(); ++g) {
    stack.at(static_cast<std::size_t>(play.groups[g].index)) = g;
  }
  std::vector<bool> placed(stack.size(), false);
  std::vector<std::size_t> order;
  std::size_t next = stack.front();
  for (std::size_t i = 0; i < stack.size(); ++i) {
    order.push_back(next);
    stack.erase(std::find(stack.begin(), stack.end(), next));
    stack.push_back(next);
    std::swap(stack.front(), stack.back());
    placed[next] = true;
    const auto loose =
        std::find_if(stack.begin(), stack.end(), [&placed](std::size_t g) { return !placed[g]; });
    next = loose == stack.end() ? 0 : *loose;
  }
  return order;
}

class LogicGame : public testing::TestWithParam<GameCase> {};

// Every presented piece is taken from the staging position and dropped on its place, in the
// order the board presents them. The first drag also checks that the piece stays under the
// pointer, and the pieces still waiting must be out of view.
TEST_P(LogicGame, PresentedPiecesPlacedOneByOneEndInTheGameOverWindow) {
  const GameCase& c = GetParam();
  BoardGame game("logic_" + GameCaseName(c.pieces, c.screen), c.screen);
  ASSERT_TRUE(game.Open(c.category, 3, c.pieces.x, c.pieces.y)) << game.LastError();
  auto play = DumpedPlay::From(game.Dump(), "Board_PuzzleLogic");
  ASSERT_TRUE(play);
  const std::size_t n = static_cast<std::size_t>(c.pieces.x * c.pieces.y);
  ASSERT_EQ(play->groups.size(), n);
  const glm::vec2 screen = game.ScreenSize();
  const float reach = 0.94f * play->fields["sizeCellY"].get<float>();
  for (const DumpedGroup& g : play->groups) {
    if (g.index != 0) {
      EXPECT_GT(play->ToScreen(g.position + glm::vec3(0, reach, 0), screen).y, screen.y)
          << "a waiting piece is below the view";
    }
  }

  const glm::vec3 staging = BoardToWorld(*play, glm::vec3(430, -40, 0));
  const glm::vec2 from = play->ToScreen(staging, screen);
  const std::vector<std::size_t> order = PresentationOrder(*play);
  for (std::size_t i = 0; i < order.size(); ++i) {
    game.Wait(14);  // the presented piece glides up to the staging position
    if (i == 0) {
      game.LookWithScreenshot(0, game.Dir() / "logic_fresh.png");
    }
    const glm::vec2 onto = play->ToScreen(play->groups[order[i]].rightPos, screen);
    game.PressAt(from);
    game.MoveTo(from, onto, 4);
    if (i == 0) {
      auto held = DumpedPlay::From(game.Look(), "Board_PuzzleLogic");
      ASSERT_TRUE(held);
      const glm::vec2 piece = held->ToScreen(held->groups[order[0]].position, screen);
      EXPECT_NEAR(piece.x, onto.x, 1.0f) << "the held piece follows the pointer exactly";
      EXPECT_NEAR(piece.y, onto.y, 1.0f);
    }
    game.ReleaseAt(onto);
    if (i + 1 == n / 2) {
      auto half = DumpedPlay::From(game.LookWithScreenshot(1, game.Dir() / "logic_half.png"),
                                   "Board_PuzzleLogic");
      ASSERT_TRUE(half);
      const auto placed = std::count_if(half->groups.begin(), half->groups.end(),
                                        [](const DumpedGroup& g) { return g.setted; });
      ASSERT_EQ(static_cast<std::size_t>(placed), i + 1) << "each piece placed at its drop";
    }
  }

  play = DumpedPlay::From(game.LookWithScreenshot(2, game.Dir() / "logic_complete.png"),
                          "Board_PuzzleLogic");
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->Gameover());
  EXPECT_TRUE(std::all_of(play->groups.begin(), play->groups.end(),
                          [](const DumpedGroup& g) { return g.setted; }));
  EXPECT_FALSE(HasWindow(game, "Win_GameOver")) << "half a second passes first";
  game.Look(15);
  EXPECT_TRUE(HasWindow(game, "Win_GameOver"));
}

INSTANTIATE_TEST_SUITE_P(Boards, LogicGame,
                         testing::Values(GameCase{{3, 3}, {2400, 1080}, 2},
                                         GameCase{{8, 6}, {1280, 720}, 3}),
                         GameCase::Name);

}  // namespace
