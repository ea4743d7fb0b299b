/*
 * Checks which picture a game kind gives after the current one, over a table of lists and current
 * pictures, and what it does with an empty list. Results are compared as shared pointers, so the
 * very same picture object is expected, not one with equal pixels.
 */
#include "game/state/game_type.h"

#include <memory>
#include <vector>

#include "engine/render/picture.h"
#include "tests/support/game_world_test.h"

namespace {

class GameTypeTest : public test::GameWorldTest {
 protected:
  // Puts a single 0 before the number, so Pic(3) loads Pictures/landscapes/03; n has to stay
  // between 1 and 9 to give a two-digit name.
  std::shared_ptr<engine::Picture> Pic(int n) {
    return world->Store().Load<engine::Picture>("Pictures/landscapes/0" + std::to_string(n));
  }
};

TEST_F(GameTypeTest, NextPictureFollowsTheListAndWraps) {
  const auto a = Pic(1), b = Pic(2), c = Pic(3), stranger = Pic(4);
  ASSERT_TRUE(a && b && c && stranger);
  struct Case {
    std::vector<std::shared_ptr<engine::Picture>> images;
    std::shared_ptr<engine::Picture> current, expected;
    const char* what;
  };
  const std::vector<Case> cases = {
      {{a, b, c}, a, b, "first -> second"},
      {{a, b, c}, b, c, "middle -> last"},
      {{a, b, c}, c, a, "last wraps to the first"},
      {{a, b, c}, stranger, a, "a picture not in the list -> first"},
      {{a, b, c}, nullptr, a, "no picture -> first"},
      {{a}, a, a, "a one-picture list keeps it"},
      {{a, b, a, c}, a, b, "listed twice: after its first occurrence"},
  };
  // One component serves every row and only its list is replaced, so an answer must not depend on
  // the row before.
  GameType& kind = world->CreateObject("Kind").AddComponent<GameType>();
  for (const Case& c : cases) {
    kind.images = c.images;
    EXPECT_EQ(kind.GetNextPic(c.current), c.expected) << c.what;
  }
}

TEST_F(GameTypeTest, AnEmptyListLogsAndGivesNoPicture) {
  GameType& kind = world->CreateObject("Kind").AddComponent<GameType>();
  kind.ID = 5;
  EXPECT_EQ(kind.GetNextPic(Pic(1)), nullptr);
  EXPECT_TRUE(log.Contains("GameType 5: no pictures"));
}

}  // namespace
