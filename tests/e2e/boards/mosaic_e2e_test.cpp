#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "tests/e2e/boards/board_game.h"

namespace {

// A tile and the slot it lies in, by slot number.
struct Slots {
  std::vector<glm::vec3> at;  // slot positions (world)
  std::vector<int> home;      // per tile: the slot it belongs in
  std::vector<int> lying;     // per tile: the slot it lies in
};

int NearestSlot(const std::vector<glm::vec3>& slots, glm::vec3 p) {
  int best = 0;
  for (int i = 1; i < static_cast<int>(slots.size()); ++i) {
    if (glm::length(glm::vec2(slots[i] - p)) < glm::length(glm::vec2(slots[best] - p))) {
      best = i;
    }
  }
  return best;
}

Slots SlotsOf(const DumpedPlay& play) {
  Slots slots;
  for (const DumpedGroup& g : play.groups) {
    slots.at.push_back(g.position);
  }
  for (const DumpedGroup& g : play.groups) {
    slots.home.push_back(NearestSlot(slots.at, g.rightPos));
    slots.lying.push_back(NearestSlot(slots.at, g.position));
  }
  return slots;
}

class MosaicGame : public testing::TestWithParam<GameCase> {};

// The shuffled tiles are swapped into their slots one drag at a time, as a player would: each
// wrong tile is dropped onto the tile lying in its slot. The first drag also checks that the
// held tile stays under the pointer.
TEST_P(MosaicGame, SwappedTileByTileEndsInTheGameOverWindow) {
  const GameCase& c = GetParam();
  BoardGame game("mosaic_" + GameCaseName(c.pieces, c.screen), c.screen);
  ASSERT_TRUE(game.Open(c.category, 2, c.pieces.x, c.pieces.y)) << game.LastError();
  ASSERT_TRUE(HasWindow(game, "Win_Board"));
  auto play = DumpedPlay::From(game.Dump(), "Board_Mosaic");
  ASSERT_TRUE(play);
  const std::size_t n = static_cast<std::size_t>(c.pieces.x * c.pieces.y);
  ASSERT_EQ(play->groups.size(), n);
  EXPECT_TRUE(game.Screenshot(game.Dir() / "mosaic_fresh.png")) << game.LastError();

  Slots slots = SlotsOf(*play);
  const glm::vec2 screen = game.ScreenSize();
  int swaps = 0;
  int wrong = 0;
  for (std::size_t t = 0; t < n; ++t) {
    wrong += slots.lying[t] != slots.home[t] ? 1 : 0;
  }
  ASSERT_GT(wrong, 0) << "the shuffle left every tile in place";
  bool looked = false;
  for (std::size_t t = 0; t < n; ++t) {
    if (slots.lying[t] == slots.home[t]) {
      continue;
    }
    const int to = slots.home[t];
    std::size_t other = 0;
    while (slots.lying[other] != to) {
      ++other;
    }
    const glm::vec2 from = play->ToScreen(slots.at[slots.lying[t]], screen);
    const glm::vec2 onto = play->ToScreen(slots.at[to], screen);
    game.PressAt(from);
    game.MoveTo(from, onto, 4);
    if (!looked) {
      looked = true;
      auto held = DumpedPlay::From(game.Look(), "Board_Mosaic");
      ASSERT_TRUE(held);
      const glm::vec2 tile = held->ToScreen(held->groups[t].position, screen);
      EXPECT_NEAR(tile.x, onto.x, 1.0f) << "the held tile follows the pointer exactly";
      EXPECT_NEAR(tile.y, onto.y, 1.0f);
    }
    game.ReleaseAt(onto);
    game.Wait(12);  // both tiles glide to their new slots (half the way a frame)
    std::swap(slots.lying[t], slots.lying[other]);
    if (++swaps == (wrong + 1) / 2) {
      auto half = DumpedPlay::From(game.LookWithScreenshot(0, game.Dir() / "mosaic_half.png"),
                                   "Board_Mosaic");
      ASSERT_TRUE(half);
      EXPECT_FALSE(half->Gameover());
      EXPECT_FALSE(half->fields["moveFree"].get<bool>()) << "the glide has ended";
    }
  }

  play = DumpedPlay::From(game.LookWithScreenshot(2, game.Dir() / "mosaic_complete.png"),
                          "Board_Mosaic");
  ASSERT_TRUE(play);
  EXPECT_TRUE(play->Gameover());
  for (const DumpedGroup& g : play->groups) {
    EXPECT_LE(std::abs(g.position.x - g.rightPos.x), 2.0f) << g.posX << "," << g.posY;
    EXPECT_LE(std::abs(g.position.y - g.rightPos.y), 2.0f) << g.posX << "," << g.posY;
  }
  EXPECT_FALSE(HasWindow(game, "Win_GameOver")) << "half a second passes first";
  game.Look(15);
  EXPECT_TRUE(HasWindow(game, "Win_GameOver"));
}

INSTANTIATE_TEST_SUITE_P(Boards, MosaicGame,
                         testing::Values(GameCase{{3, 3}, {2400, 1080}, 3},
                                         GameCase{{8, 6}, {1280, 720}, 1}),
                         GameCase::Name);

}  // namespace
