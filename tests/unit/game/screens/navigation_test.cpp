// Every transition between the game's screens, driven by real presses on the templates'
// buttons in the main scene.
#include <string>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/ui_query.h"
#include "game/ads/ad_manager_orvane.h"
#include "game/screens/ui_image_item.h"
#include "game/screens/ui_root.h"
#include "tests/support/ad_requests.h"
#include "tests/unit/game/screens/main_scene_fixture.h"

namespace {

using Windows = std::vector<std::string>;

// No navigation step may log an error.
class NavigationTest : public MainSceneFixture {
 protected:
  // Runs after each test's body, so it covers the whole path a test walked; comparing with an
  // empty list makes a failure print the logged messages themselves.
  void TearDown() override { EXPECT_EQ(log.Errors(), std::vector<std::string>{}); }
};

TEST_F(NavigationTest, StartsOnTheMainMenuWithTwoByTwoAndNoGame) {
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_MainMenu);
  // These values are global and outlive a single test, so the defaults expected here hold only if
  // each start of the main scene finds them reset, whatever ran before.
  EXPECT_EQ(Game::piecesX, 2);
  EXPECT_EQ(Game::piecesY, 2);
  EXPECT_EQ(Game::gameID, 0);
  EXPECT_EQ(Game::image, nullptr);
  EXPECT_FALSE(Content::currentGame);
}

TEST_F(NavigationTest, CategoryButtonsOpenTheClassifyWindowAndBackReturns) {
  // Each pass ends back on the main menu, which the next pass needs for its first press.
  for (int category : {1, 2, 3}) {
    SCOPED_TRACE(category);
    Press("Win_MainMenu", "OnCklickChoosePattern", category);
    EXPECT_EQ(UIRoot::Instence_->ClassifyId, category);
    EXPECT_EQ(OpenWindows(), Windows{"Win_Classify"});
    EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_Classify);
    Press("Win_Classify", "BackMainMenu");
    EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
    EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_MainMenu);
  }
}

// Each category spans three ids, so the id is (category - 1) * 3 + value: category 2 with button 2
// gives 3 + 2 = 5, and category 3 with button 3 gives 6 + 3 = 9. A fourth game per category would
// shift all the ids in this table.
TEST_F(NavigationTest, GameButtonsOpenTheGameMenuOfButtonValuePlusTheCategoryOffset) {
  struct Case {
    int category, value, id;
    const char* title;
  };
  for (const Case& c : {Case{1, 1, 1, "Landscape Jigsaw"}, Case{1, 3, 3, "Landscape Logic"},
                        Case{2, 1, 4, "Pattern Jigsaw"}, Case{2, 2, 5, "Pattern Mosaic"},
                        Case{3, 1, 7, "Night Sky Jigsaw"}, Case{3, 3, 9, "Night Sky Logic"}}) {
    SCOPED_TRACE(c.id);
    OpenGameMenu(c.category, c.value);
    EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
    EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameMenu);
    EXPECT_EQ(UIRoot::Instence_->ChosseEnsureGameId, c.id);
    EXPECT_EQ(Game::gameID, c.id);
    ASSERT_TRUE(Content::currentGame);
    EXPECT_EQ(Content::currentGame->ID, c.id);
    EXPECT_EQ(Label("Win_GameMenu", "Ribbon/Title"), c.title);
    EXPECT_GE(Content::currentGame->images.size(), 9u);
    // The menu holds one tile for each picture, with no spare or leftover tiles from the
    // previously opened game.
    EXPECT_EQ(Window("Win_GameMenu")->Find("Pictures/Content")->ChildCount(),
              Content::currentGame->images.size());
    EXPECT_TRUE(log.Contains("=======Rate============"));
    // Back: game menu -> classify -> main menu.
    Press("Win_GameMenu", "BackMainMenu");
    EXPECT_EQ(OpenWindows(), Windows{"Win_Classify"});
    EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_Classify);
    Press("Win_Classify", "BackMainMenu");
  }
}

TEST_F(NavigationTest, TilesShowTheKindsPicturesInOrderWithTheirAspectKept) {
  OpenGameMenu(3, 3);
  engine::SceneObject* list = Window("Win_GameMenu")->Find("Pictures/Content");
  // Asserted rather than expected, because the loop below uses the tile index to read the picture
  // list.
  ASSERT_EQ(list->ChildCount(), Content::currentGame->images.size());
  for (std::size_t i = 0; i < list->ChildCount(); ++i) {
    auto* tile = list->Child(i)->GetComponent<UIImageItem>();
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->Owner().ActiveInHierarchy());
    EXPECT_EQ(tile->image->GetPicture(), Content::currentGame->images[i]) << i;
    EXPECT_TRUE(tile->image->preserveAspect);
  }
  // The last tile, scrolled into view, starts the last picture.
  auto* scroll = Window("Win_GameMenu")->Find("Pictures")->GetComponent<engine::ScrollView>();
  ASSERT_NE(scroll, nullptr);
  // Far more than the list can be tall, so this relies on the scroll view stopping at its end; the
  // steps after it let the new position take effect before the tap.
  scroll->ScrollBy({0.0f, 100000.0f});
  Step(2);
  Tap(*list->Child(list->ChildCount() - 1)->GetComponent<engine::Button>());
  EXPECT_EQ(Game::image, Content::currentGame->images.back());
}

TEST_F(NavigationTest, PieceCountArrowsStayWithinTwoToEighteen) {
  OpenGameMenu(1, 1);
  struct Axis {
    const char *prev, *next, *label;
    // Points at the global count itself, so each press is checked both in the stored value and in
    // the label that shows it.
    int32_t* count;
  };
  for (const Axis& axis :
       {Axis{"PrevSizeX", "NextSizeX", "Sizes/Across/Box/CountX", &Game::piecesX},
        Axis{"PrevSizeY", "NextSizeY", "Sizes/Down/Box/CountY", &Game::piecesY}}) {
    SCOPED_TRACE(axis.label);
    // The count starts at 2, the lower bound, so this press must change nothing.
    Press("Win_GameMenu", axis.prev);
    EXPECT_EQ(*axis.count, 2);
    EXPECT_EQ(Label("Win_GameMenu", axis.label), "2");
    // Sixteen presses lead from 2 to 18; the seventeenth must be ignored.
    for (int i = 0; i < 17; ++i) {
      Press("Win_GameMenu", axis.next);
    }
    EXPECT_EQ(*axis.count, 18);
    EXPECT_EQ(Label("Win_GameMenu", axis.label), "18");
    // One step down gives 17 at once, which shows that the surplus press above was not stored
    // beyond the bound.
    Press("Win_GameMenu", axis.prev);
    EXPECT_EQ(*axis.count, 17);
    EXPECT_EQ(Label("Win_GameMenu", axis.label), "17");
  }
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
}

TEST_F(NavigationTest, APictureTileBuildsTheBoardAndOpensTheBoardWindow) {
  StartBoard(2, 2);
  EXPECT_EQ(OpenWindows(), Windows{"Win_Board"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_Board);
  ASSERT_NE(Game::image, nullptr);
  EXPECT_EQ(Game::image, Content::currentGame->images[0]);
  EXPECT_EQ(ActiveBoards().size(), 1u);
}

TEST_F(NavigationTest, OnTheBoardWindowOnlyTheBackButtonCatchesThePointer) {
  StartBoard();
  engine::Button* back = FindButton(*Window("Win_Board"), "BackGameMenu");
  ASSERT_NE(back, nullptr);
  const engine::Rect2 rect = back->Owner().GetComponent<engine::LayoutRect>()->ScreenRect();
  EXPECT_NE(engine::UiQuery::GraphicAt(*world, rect.Center()), nullptr);
  const glm::vec2 screen = world->Screen().Size();
  // Fractions of the screen size: the centre and a point towards each corner. A graphic found
  // there would take presses meant for the pieces. The window also has sound and reference
  // buttons, so its layout must keep them clear of these points.
  for (glm::vec2 f : {glm::vec2(0.5f, 0.5f), glm::vec2(0.1f, 0.1f), glm::vec2(0.9f, 0.9f),
                      glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.2f)}) {
    EXPECT_EQ(engine::UiQuery::GraphicAt(*world, f * screen), nullptr) << f.x << "," << f.y;
  }
}

TEST_F(NavigationTest, BoardBackOpensTheGameMenuAndKeepsTheBoard) {
  StartBoard();
  Press("Win_Board", "BackGameMenu");
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameMenu);
  EXPECT_EQ(ActiveBoards().size(), 1u);
}

TEST_F(NavigationTest, GameOverOpensAboveTheBoardWindow) {
  StartBoard();
  FinishBoard();
  // The comparison is ordered: the board window stays open and the game-over window comes after
  // it.
  EXPECT_EQ(OpenWindows(), (Windows{"Win_Board", "Win_GameOver"}));
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameOver);
}

TEST_F(NavigationTest, ReplayRebuildsTheBoardWithTheSamePictureAndCounts) {
  OpenGameMenu(1, 1);
  // Raises the count to 3, away from the default of 2, so a replay that fell back to the defaults
  // would be noticed.
  Press("Win_GameMenu", "NextSizeX");
  Press("Win_GameMenu", "SelectImage");
  // A Ref instead of a plain pointer, because it is asked after the replay whether the old board
  // still exists; by then a plain pointer would dangle.
  engine::Ref<engine::SceneObject> first(ActiveBoards().at(0));
  const auto picture = Game::image;
  FinishBoard();
  Press("Win_GameOver", "Replay");
  EXPECT_EQ(OpenWindows(), Windows{"Win_Board"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_Board);
  EXPECT_EQ(Game::image, picture);
  EXPECT_EQ(Game::piecesX, 3);
  ASSERT_EQ(ActiveBoards().size(), 1u);
  EXPECT_NE(ActiveBoards()[0], first.Get());
  // The old board has to be destroyed, not merely made inactive, which ActiveBoards alone could
  // not tell apart.
  EXPECT_FALSE(first);
}

TEST_F(NavigationTest, NextPictureWalksThePicturesAndWraps) {
  StartBoard(3, 2);
  const std::vector<std::shared_ptr<engine::Picture>> images = Content::currentGame->images;
  // StartBoard picks picture 0, so after step presses the index is step modulo the count. The loop
  // includes images.size() itself to cover the wrap: with 9 pictures, step 8 shows the last one
  // and step 9 gives 9 % 9 = 0.
  for (std::size_t step = 1; step <= images.size(); ++step) {
    FinishBoard();
    Press("Win_GameOver", "NextPic");
    EXPECT_EQ(Game::image, images[step % images.size()]) << step;
    EXPECT_EQ(OpenWindows(), Windows{"Win_Board"});
    EXPECT_EQ(ActiveBoards().size(), 1u);
  }
}

TEST_F(NavigationTest, GameOverBackToTheGameMenuKeepsTheChosenCounts) {
  OpenGameMenu(2, 3);
  // Only the count down is changed, so the labels checked at the end would also reveal the two
  // axes being swapped.
  Press("Win_GameMenu", "NextSizeY");
  Press("Win_GameMenu", "SelectImage");
  FinishBoard();
  Press("Win_GameOver", "BackGameMenu");
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameMenu);
  EXPECT_EQ(Content::currentGame->ID, 6);
  EXPECT_EQ(Label("Win_GameMenu", "Sizes/Down/Box/CountY"), "3");
  EXPECT_EQ(Label("Win_GameMenu", "Sizes/Across/Box/CountX"), "2");
}

TEST_F(NavigationTest, GameOverBackToTheMainMenuClosesEverything) {
  StartBoard();
  FinishBoard();
  Press("Win_GameOver", "BackMainMenu");
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_MainMenu);
}

}  // namespace

namespace {

// A seed whose first roll in [0, 20) is 0: the one pick in twenty that asks for a video.
uint32_t SeedRollingZero() {
  // Has no upper limit: it ends at the first seed that fits, which takes about twenty tries on
  // average. A fresh generator for each seed makes the tested roll the first one after seeding.
  for (uint32_t seed = 0;; ++seed) {
    engine::Random random;
    random.Seed(seed);
    if (random.Range(0, 20) == 0) {
      return seed;
    }
  }
}

class NavigationWithAdsTest : public MainSceneFixture {
 protected:
  AdManager_Orvane& AddAdManager(bool beBugAd) {
    auto& ads = world->CreateObject("Ads").AddComponent<AdManager_Orvane>();
    ads.BeBugAd = beBugAd;
    return ads;
  }
};

TEST_F(NavigationWithAdsTest, ARollOfZeroWithAdsOnAsksForAVideoAndKeepsTheClassifyWindow) {
  AddAdManager(false);
  Press("Win_MainMenu", "OnCklickChoosePattern", 2);
  // Seeded directly before the pick, since any number drawn in between would use up the zero.
  world->Random().Seed(SeedRollingZero());
  Press("Win_Classify", "SelectGame", 3);
  EXPECT_EQ(OpenWindows(), Windows{"Win_Classify"});
  // The choice is already recorded as game 6 (3 + 3), but the game is not entered: its id stays 0
  // and the classify window remains open while the video is asked for.
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameMenu);
  EXPECT_EQ(UIRoot::Instence_->ChosseEnsureGameId, 6);
  EXPECT_EQ(Game::gameID, 0);
  EXPECT_TRUE(test::RewardVideoRequested());
}

TEST_F(NavigationWithAdsTest, WithAdsSuppressedTheSameRollOpensTheGameMenu) {
  AddAdManager(true);
  Press("Win_MainMenu", "OnCklickChoosePattern", 2);
  world->Random().Seed(SeedRollingZero());
  Press("Win_Classify", "SelectGame", 3);
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(Game::gameID, 6);
  // The logged rate ends in the roll, so this confirms that a zero was drawn here too and that the
  // suppressed ads, not another roll, made the difference.
  EXPECT_TRUE(log.Contains("=======Rate============0"));
}

}  // namespace
