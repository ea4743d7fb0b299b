#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "tests/e2e/app/e2e_helpers.h"
#include "tests/e2e/jigsaw/jigsaw_session.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

glm::vec2 ScreenOf(const JigsawSession& game) {
  return {static_cast<float>(game.Width()), static_cast<float>(game.Height())};
}

bool Has(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Main menu -> first category -> its jigsaw game -> pieces x pieces -> first picture.
void OpenJigsaw(JigsawSession& game, int pieces) {
  game.Look(200);
  ASSERT_TRUE(game.Tap("OnCklickChoosePattern", 1)) << game.LastError();
  ASSERT_TRUE(game.Tap("SelectGame", 1)) << game.LastError();
  ASSERT_TRUE(Has(game.Windows(), "Win_GameMenu"));
  for (int i = 2; i < pieces; ++i) {
    ASSERT_TRUE(game.Tap("NextSizeX")) << game.LastError();
    ASSERT_TRUE(game.Tap("NextSizeY")) << game.LastError();
  }
  ASSERT_EQ(game.Dump()["statics"]["Game.piecesX"], pieces);
  ASSERT_EQ(game.Dump()["statics"]["Game.piecesY"], pieces);
  ASSERT_TRUE(game.Tap("SelectImage")) << game.LastError();
  game.Look(20);  // past the bake
}

// Drags loose pieces onto their places, a piece that nothing covers first, until `leave` are
// left; returns how many drags it took.
int SolveDown(JigsawSession& game, std::size_t leave) {
  auto board = DumpedBoard::From(game.Dump());
  if (!board) {
    return 0;
  }
  const glm::vec2 screen = ScreenOf(game);
  int moved = 0;
  while (board->loose.size() > leave) {
    bool any = false;
    for (std::size_t i = 0; i < board->loose.size(); ++i) {
      const auto point = board->FreePoint(i, screen);
      if (!point) {
        continue;
      }
      const DumpedPiece piece = board->loose[i];
      const glm::vec3 target = *point + (piece.rightPos - piece.centre);
      game.Drag(board->ToScreen(*point, screen), board->ToScreen(target, screen));
      ++moved;
      any = true;
      break;
    }
    if (!any) {
      ADD_FAILURE() << "every loose piece is covered";
      break;
    }
    // A drop restacks the pieces: what covers what is read afresh.
    board = DumpedBoard::From(game.Look(2));
    if (!board) {
      ADD_FAILURE() << "no board in the dump";
      break;
    }
  }
  return moved;
}

// On a wide phone (20:9), with screenshots freshly scattered, half solved and complete.
TEST(JigsawGame, ThreeByThreeDraggedPieceByPieceEndsInTheGameOverWindow) {
  JigsawSession game("three_by_three", 2400, 1080);
  OpenJigsaw(game, 3);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_3x3_scattered.png")) << game.LastError();
  ASSERT_TRUE(Has(game.Windows(), "Win_Board"));
  auto board = DumpedBoard::From(game.Dump());
  ASSERT_TRUE(board);
  ASSERT_EQ(board->loose.size(), 9u) << "every piece scattered, none placed";
  for (const DumpedPiece& piece : board->loose) {
    const float x = std::abs(piece.centre.x);
    EXPECT_TRUE(x >= 250 && x < 450) << piece.centre.x;
  }

  EXPECT_EQ(SolveDown(game, 5), 4);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_3x3_half.png")) << game.LastError();
  EXPECT_EQ(SolveDown(game, 0), 5);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_3x3_complete.png")) << game.LastError();
  board = DumpedBoard::From(game.Dump());
  ASSERT_TRUE(board);
  EXPECT_EQ(board->placed, 9);
  EXPECT_TRUE(board->gameover);
  EXPECT_FALSE(Has(game.Windows(), "Win_GameOver")) << "half a second passes first";
  game.Look(45);
  EXPECT_TRUE(Has(game.Windows(), "Win_GameOver"));
  EXPECT_TRUE(game.Screenshot(game.Dir() / "game_over.png")) << game.LastError();
}

// Clones of one template share their names; in the dump of a 3 x 3 board each still has a path
// of its own, and the references between them (a group's cells, a piece's mesh) name the very
// clone they point at.
TEST(JigsawGame, TheDumpTellsEveryCloneApart) {
  JigsawSession game("clone_paths", kWidth, kHeight);
  OpenJigsaw(game, 3);
  const nlohmann::json& dump = game.Dump();
  ASSERT_TRUE(dump.contains("objects")) << game.LastError();
  std::set<std::string> paths;
  for (const nlohmann::json& object : dump["objects"]) {
    EXPECT_TRUE(paths.insert(object["path"].get<std::string>()).second)
        << object["path"] << " twice";
  }
  int groups = 0;
  for (const nlohmann::json& object : dump["objects"]) {
    const nlohmann::json* group = app_test::ComponentOf(object, "CellGroup");
    if (group == nullptr || !object.value("activeInHierarchy", false)) {
      continue;
    }
    ++groups;
    const std::string path = object["path"];
    const nlohmann::json& cells = (*group)["fields"]["cells"];
    ASSERT_EQ(cells.size(), 1u) << path << ": scattered, every group holds its own piece";
    EXPECT_EQ(cells[0], path + "/Piece");
    const nlohmann::json* cell = app_test::FindComponent(dump, path + "/Piece", "Cell");
    ASSERT_NE(cell, nullptr) << path;
    EXPECT_EQ((*cell)["fields"]["mesh"], path + "/Piece/CellQuad");
  }
  EXPECT_EQ(groups, 9);
}

// The main camera shows the whole scatter, tabs included, in landscape 16:9 and 4:3: checked
// on the largest pieces there are (2 x 2).
TEST(JigsawGame, ScatteredPiecesStayInViewInWideAndSquarerScreens) {
  for (const glm::ivec2 size : {glm::ivec2(1280, 720), glm::ivec2(1024, 768)}) {
    SCOPED_TRACE(testing::Message() << size.x << "x" << size.y);
    JigsawSession game("in_view_" + std::to_string(size.x), size.x, size.y);
    OpenJigsaw(game, 2);
    auto board = DumpedBoard::From(game.Dump());
    ASSERT_TRUE(board);
    ASSERT_EQ(board->loose.size(), 4u);
    const float halfHeight = board->camera.orthographicSize;
    const float halfWidth = halfHeight * static_cast<float>(size.x) / static_cast<float>(size.y);
    // A piece with its knobs reaches at most 0.94 of a cell from its centre.
    const glm::vec2 reach{0.94f * board->sizeCellX, 0.94f * board->sizeCellY};
    for (const DumpedPiece& piece : board->loose) {
      EXPECT_LE(std::abs(piece.centre.x - board->camera.position.x) + reach.x, halfWidth);
      EXPECT_LE(std::abs(piece.centre.y - board->camera.position.y) + reach.y, halfHeight);
    }
  }
}

// Screenshots of a 6 x 6 game as a player sees it: scattered, half solved, complete.
TEST(JigsawGame, SixBySixScreenshots) {
  JigsawSession game("six_by_six", kWidth, kHeight);
  OpenJigsaw(game, 6);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_6x6_scattered.png")) << game.LastError();
  SolveDown(game, 18);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_6x6_half.png")) << game.LastError();
  SolveDown(game, 0);
  auto board = DumpedBoard::From(game.Dump());
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->gameover);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_6x6_complete.png")) << game.LastError();
  game.Look(45);
  EXPECT_TRUE(Has(game.Windows(), "Win_GameOver"));
  EXPECT_TRUE(game.Screenshot(game.Dir() / "jigsaw_6x6_game_over.png")) << game.LastError();
}

}  // namespace
