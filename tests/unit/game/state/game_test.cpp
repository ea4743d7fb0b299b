#include "game/state/game.h"

#include <filesystem>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

#include "engine/core/message.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "game/base/event_dispatcher.h"
#include "game/boards/board_base.h"
#include "game/boards/board_geometry.h"
#include "game/screens/ui_root.h"
#include "game/state/content.h"
#include "game/state/game_type.h"
#include "tests/unit/game/screens/main_scene_fixture.h"

namespace {

using Windows = std::vector<std::string>;

class GameTest : public MainSceneFixture {};

TEST_F(GameTest, StartUpOpensTheMainMenuWithTwoByTwoAndNoSelection) {
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_MainMenu);
  EXPECT_EQ(Game::piecesX, 2);
  EXPECT_EQ(Game::piecesY, 2);
  EXPECT_EQ(Game::gameID, 0);
  EXPECT_EQ(Game::image, nullptr);
}

// The three kinds of a theme share its pictures, each kind listing all of them once and
// opening on a picture of its own.
TEST_F(GameTest, TheCatalogueHoldsNineKindsOverTheirThemesPictures) {
  auto* content = world->FindObjectOfType<Content>();
  ASSERT_NE(content, nullptr);
  ASSERT_EQ(content->games.size(), 9u);
  const char* themes[] = {"Pictures/landscapes/", "Pictures/patterns/", "Pictures/space/"};
  for (int id = 1; id <= 9; ++id) {
    GameType* kind = content->Find(id);
    ASSERT_NE(kind, nullptr) << id;
    EXPECT_TRUE(kind->board) << id;
    ASSERT_GE(kind->images.size(), 9u) << id;
    std::set<std::string> names;
    for (const auto& picture : kind->images) {
      ASSERT_NE(picture, nullptr) << id;
      EXPECT_TRUE(picture->StorePath().starts_with(themes[(id - 1) / 3]))
          << id << " " << picture->StorePath();
      names.insert(picture->StorePath());
    }
    EXPECT_EQ(names.size(), kind->images.size()) << id << ": a picture listed twice";
  }
  for (int first = 1; first <= 9; first += 3) {
    std::set<std::string> openers;
    for (int id = first; id < first + 3; ++id) {
      openers.insert(content->Find(id)->images.front()->StorePath());
    }
    EXPECT_EQ(openers.size(), 3u) << "kinds " << first << " to " << first + 2;
  }
  EXPECT_EQ(log.Errors(), std::vector<std::string>{});
}

TEST_F(GameTest, StartUpNoticeShowsForTwoSecondsOfGameTime) {
  MakeGameWorld();  // the fixture already stepped past the notice
  StartMainScene();
  engine::SceneObject* notice = world->Find("Canvas/Notice/Backdrop");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->ActiveSelf());
  StepSeconds(1.8f);
  EXPECT_TRUE(notice->ActiveSelf());
  world->SetTimeScale(0.0f);
  StepSeconds(1.0f);
  EXPECT_TRUE(notice->ActiveSelf());
  world->SetTimeScale(1.0f);
  StepSeconds(0.3f);
  EXPECT_FALSE(notice->ActiveSelf());
}

TEST_F(GameTest, TwoBoardStartsInARowLeaveOneActiveBoard) {
  StartBoard();
  engine::Ref<engine::SceneObject> first(ActiveBoards().at(0));
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{Game::image});
  EXPECT_FALSE(first->ActiveSelf());  // deactivated at once, destroyed at the end of the frame
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{Game::image});
  EXPECT_EQ(ActiveBoards().size(), 1u);
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(BoardRoot().ChildCount(), 1u);
}

// A picture larger than the boards' drawing target holds is scaled down as it loads (the
// boards allow 1280 a side), so a picture a menu shows always plays.
TEST_F(GameTest, APictureTooWideForTheBoardsIsScaledDownAsItLoadsAndPlays) {
  const int side = boards::MaxPictureSide(engine::Texture::kMaxSide);
  EXPECT_EQ(side, 1280);
  EXPECT_EQ(boards::RenderTargetSize(boards::PictureScale(side, side)), glm::ivec2(4096, 4096));
  EXPECT_GT(boards::RenderTargetSize(boards::PictureScale(side + 1, 1)).x, 4096);

  const std::filesystem::path scratch = std::filesystem::temp_directory_path() /
                                        ("puzzle_wide_picture_" + std::to_string(::getpid()));
  std::filesystem::remove_all(scratch);
  std::filesystem::create_directories(scratch / "Pictures");
  const int width = 2000, height = 1000;
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3, 90);
  ASSERT_TRUE(stbi_write_png((scratch / "Pictures/Wide.png").c_str(), width, height, 3, rgb.data(),
                             width * 3));
  // Loaded through the game's loaders from a root of its own, in a fresh world: changing the
  // root empties the store's cache, which must happen before the scene's templates are in it.
  MakeGameWorld();
  const std::filesystem::path assets = world->Store().Root();
  world->Store().SetRoot(scratch);
  const auto wide = world->Store().Load<engine::Picture>("Pictures/Wide");
  world->Store().SetRoot(assets);
  std::filesystem::remove_all(scratch);
  StartMainScene();
  StepSeconds(2.1f);
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->Width(), 1280);
  EXPECT_EQ(wide->Height(), 640);

  OpenGameMenu(1, 1);
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{wide});
  Step(2);
  EXPECT_FALSE(log.Contains("too large"));
  EXPECT_EQ(Game::image, wide);
  ASSERT_EQ(ActiveBoards().size(), 1u);
  EXPECT_EQ(OpenWindows(), Windows{"Win_Board"});
}

TEST_F(GameTest, AnUnknownGameIdLeavesTheBoardAndTheWindowsAsTheyAre) {
  StartBoard();
  FinishBoard();
  engine::Ref<engine::SceneObject> board(ActiveBoards().at(0));
  const auto picture = Game::image;
  Game::gameID = 42;
  EventDispatcher::SendEvent(EventName::BoardStartGame,
                             engine::Args{Content::currentGame->images[1]});
  Step(2);
  EXPECT_TRUE(log.Contains("no game kind with id 42"));
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->ActiveSelf());
  EXPECT_EQ(Game::image, picture);
  EXPECT_EQ(OpenWindows(), (Windows{"Win_Board", "Win_GameOver"}));
}

// A board whose set-up fails is not started: the player stays on the window they were on, the
// board they had stays, and nothing half-made is left in the scene.
TEST_F(GameTest, ABoardThatCannotBeSetUpLeavesThePlayerWhereTheyWere) {
  struct Case {
    const char* what;
    std::shared_ptr<engine::Picture> picture;
    const char* reason;
  };
  const Case cases[] = {
      {"no picture (an empty list for the next picture)", nullptr, "no picture chosen"},
      {"a picture too small for 18 x 18 pieces",
       std::make_shared<engine::Picture>(engine::Texture::Create(8, 8, "Tiny"), "Tiny"),
       "too small for 18 x 18 pieces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeGameWorld();
    StartMainScene();
    StepSeconds(2.1f);
    StartBoard();
    FinishBoard();
    engine::Ref<engine::SceneObject> board(ActiveBoards().at(0));
    const auto picture = Game::image;
    Game::piecesX = 18;
    Game::piecesY = 18;
    log.Clear();
    EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{c.picture});
    Step(2);
    EXPECT_TRUE(log.Contains(c.reason));
    EXPECT_TRUE(log.Contains("could not be set up; the game stays on the current window"));
    ASSERT_TRUE(board);
    EXPECT_TRUE(board->ActiveSelf());
    EXPECT_EQ(BoardRoot().ChildCount(), 1u);
    EXPECT_EQ(Game::image, picture);
    EXPECT_EQ(OpenWindows(), (Windows{"Win_Board", "Win_GameOver"}));
  }
}

// Leaving the board in the pause after the last piece drops the game-over announcement: the
// game-over window must not open over the game menu.
TEST_F(GameTest, LeavingTheBoardBeforeTheGameOverPauseEndsDropsTheAnnouncement) {
  StartBoard();
  StepSeconds(0.3f);  // past the bake
  auto* board = ActiveBoards().at(0)->GetComponent<BoardBase>();
  ASSERT_NE(board, nullptr);
  board->FinishGame();
  StepSeconds(0.2f);
  Press("Win_Board", "BackGameMenu");
  StepSeconds(1.0f);
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameMenu);
  EXPECT_TRUE(log.Contains("its game-over announcement is dropped"));
}

TEST_F(GameTest, AnUnknownIdOpensNoGameMenuAndKeepsTheCurrentKind) {
  OpenGameMenu(1, 2);
  EXPECT_THROW(
      {
        try {
          EventDispatcher::SendEvent(EventName::GameSelect, 77);
        } catch (const std::out_of_range& error) {
          EXPECT_STREQ(error.what(), "Content: no game kind with id 77");
          throw;
        }
      },
      std::out_of_range);
  Step(2);
  EXPECT_EQ(Content::currentGame->ID, 2);
  EXPECT_EQ(Game::gameID, 2);
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
}

// Whichever handler hears the selection first, an id the catalogue lacks never becomes the
// current game: the next board start would find no kind for it.
TEST_F(GameTest, AnUnknownIdLeavesTheCurrentGameIdWithALogLine) {
  OpenGameMenu(1, 2);
  auto* game = world->FindObjectOfType<Game>();
  ASSERT_NE(game, nullptr);
  for (int32_t id : {77, 0, -1, 99}) {
    log.Clear();
    game->GameSelect(engine::Args{id});
    EXPECT_EQ(Game::gameID, 2) << id;
    EXPECT_TRUE(log.Contains("Game: no game kind with id " + std::to_string(id) +
                             " in the catalogue; the current game stays 2"))
        << id;
  }
  game->GameSelect(engine::Args{int32_t{3}});
  EXPECT_EQ(Game::gameID, 3);
}

TEST_F(GameTest, AGameButtonWithAnUnknownIdKeepsTheClassifyWindowOpen) {
  Press("Win_MainMenu", "OnCklickChoosePattern", 1);
  engine::SendMessage(*Window("Win_Classify"), "SelectGame", 77);
  Step(2);
  EXPECT_TRUE(log.Contains("Content: no game kind with id 77"));
  EXPECT_EQ(OpenWindows(), Windows{"Win_Classify"});
  EXPECT_EQ(Game::gameID, 0);
}

TEST_F(GameTest, ABrokenCatalogueStopsAtTheBadChildAndDoesNotSubscribe) {
  auto handlersOf = [](EventName event) -> std::size_t {
    const auto& events = EventDispatcher::argsEvents;
    if (!events || !events->contains(event)) {
      return 0;
    }
    return events->at(event)->size();
  };
  const std::size_t before = handlersOf(EventName::GameSelect);
  engine::SceneObject& catalogue = world->CreateObject("Broken");
  for (int id : {11, 12, 11}) {
    world->CreateObject("Kind " + std::to_string(id), &catalogue).AddComponent<GameType>().ID = id;
  }
  Content& content = catalogue.AddComponent<Content>();
  EXPECT_EQ(content.games.size(), 2u);
  EXPECT_TRUE(log.Contains("game id 11 of Kind 11 is already in the catalogue"));
  EXPECT_EQ(handlersOf(EventName::GameSelect), before) << "the broken catalogue never listens";
}

}  // namespace
