/*
 * Drives the main scene through events and window buttons, then checks the static state of Game
 * and Content, the open windows, the boards in the scene and the log. Requests go through
 * EventDispatcher or a window's message, and frames are stepped before results that take time to
 * show. The failure tests first bring the game into a known state, send a request it must refuse,
 * and check that the former state is still there.
 */
#include "game/state/game.h"

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/message.h"
#include "engine/render/picture.h"
#include "engine/render/texture.h"
#include "game/base/event_dispatcher.h"
#include "game/boards/board_base.h"
#include "game/screens/ui_root.h"
#include "game/state/content.h"
#include "game/state/game_type.h"
#include "tests/unit/screens/main_scene_fixture.h"

namespace {

using Windows = std::vector<std::string>;

class GameTest : public MainSceneFixture {};

TEST_F(GameTest, StartUpOpensTheMainMenuWithTwoByTwoAndNoSelection) {
  EXPECT_EQ(OpenWindows(), Windows{"Win_MainMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_MainMenu);
  EXPECT_EQ(Game::piecesX, 2);
  EXPECT_EQ(Game::piecesY, 2);
  // The catalogue's ids run from 1 to 9, so 0 matches no kind.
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
      // Integer division groups the ids by three: 1 to 3 give theme 0, 4 to 6 theme 1 and 7 to 9
      // theme 2.
      EXPECT_TRUE(picture->StorePath().starts_with(themes[(id - 1) / 3]))
          << id << " " << picture->StorePath();
      names.insert(picture->StorePath());
    }
    // The set drops repeats, so a list of ten with one picture twice would give 9 against 10.
    EXPECT_EQ(names.size(), kind->images.size()) << id << ": a picture listed twice";
  }
  // Starts at ids 1, 4 and 7, the first kind of each theme; two kinds opening on the same picture
  // would leave fewer than three names in the set.
  for (int first = 1; first <= 9; first += 3) {
    std::set<std::string> openers;
    for (int id = first; id < first + 3; ++id) {
      openers.insert(content->Find(id)->images.front()->StorePath());
    }
    EXPECT_EQ(openers.size(), 3u) << "kinds " << first << " to " << first + 2;
  }
  EXPECT_EQ(errors, std::vector<std::string>{});
}

TEST_F(GameTest, StartUpNoticeShowsForTwoSecondsOfGameTime) {
  MakeWorld();  // the fixture already stepped past the notice
  StartMainScene();
  engine::SceneObject* notice = world->Find("Canvas/Notice/Backdrop");
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->ActiveSelf());
  // The steps add up in game time: 1.8 s keeps the notice up, the second at time scale 0 adds
  // nothing, and the last 0.3 s makes 2.1 s, just past the limit.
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
  // The Ref lets the test ask later whether the object still exists; it turns false once the board
  // is destroyed.
  engine::Ref<engine::SceneObject> first(ActiveBoards().at(0));
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{Game::image});
  EXPECT_FALSE(first->ActiveSelf());  // deactivated at once, destroyed at the end of the frame
  // Sent without a step in between, so the second start meets a board that is deactivated but not
  // yet destroyed.
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{Game::image});
  EXPECT_EQ(ActiveBoards().size(), 1u);
  // Ends the frame, which carries out the pending destruction; only then can the old boards be
  // gone from the root.
  Step();
  EXPECT_FALSE(first);
  EXPECT_EQ(BoardRoot().ChildCount(), 1u);
}

TEST_F(GameTest, AnUnknownGameIdLeavesTheBoardAndTheWindowsAsTheyAre) {
  StartBoard();
  FinishBoard();
  engine::Ref<engine::SceneObject> board(ActiveBoards().at(0));
  const auto picture = Game::image;
  // Written straight to the static, past the selection event and its check, so that the board
  // start itself has to deal with an id that has no kind.
  Game::gameID = 42;
  EventDispatcher::SendEvent(EventName::BoardStartGame,
                             engine::Args{Content::currentGame->images[1]});
  Step(2);
  EXPECT_TRUE(LogHas("no game kind with id 42"));
  ASSERT_TRUE(board);
  EXPECT_TRUE(board->ActiveSelf());
  // The event carried a picture from the current kind's list, but a refused start must not take it
  // over as the current one.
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
  // The second picture is 8 pixels a side, which leaves 8 / 18, or about 0.44 of a pixel, for each
  // piece of an 18 x 18 board.
  const Case cases[] = {
      {"no picture (an empty list for the next picture)", nullptr, "no picture chosen"},
      {"a picture too small for 18 x 18 pieces",
       std::make_shared<engine::Picture>(engine::Texture::Create(8, 8, "Tiny"), "Tiny"),
       "too small for 18 x 18 pieces"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets a world of its own with a finished board, so the windows and boards of the
    // first case cannot affect the second; 2.1 s takes it past the start-up notice.
    MakeWorld();
    StartMainScene();
    StepSeconds(2.1f);
    StartBoard();
    FinishBoard();
    engine::Ref<engine::SceneObject> board(ActiveBoards().at(0));
    const auto picture = Game::image;
    // Raised only after the first board is up, so that board is set up normally and just the next
    // start meets the 18 x 18 size.
    Game::piecesX = 18;
    Game::piecesY = 18;
    // Drops the lines of the set-up above, so the reasons found below can only come from this
    // start.
    log.clear();
    EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{c.picture});
    Step(2);
    EXPECT_TRUE(LogHas(c.reason));
    EXPECT_TRUE(LogHas("could not be set up; the game stays on the current window"));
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
  // Ends the game directly instead of placing the pieces, which begins the pause before the
  // announcement.
  board->FinishGame();
  // Leaves 0.2 s into the pause; the full second after the button press gives an announcement that
  // survived time to open its window.
  StepSeconds(0.2f);
  Press("Win_Board", "BackGameMenu");
  StepSeconds(1.0f);
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
  EXPECT_EQ(UIRoot::ChooseEnsureGameName, WindowName::Win_GameMenu);
  EXPECT_TRUE(LogHas("its game-over announcement is dropped"));
}

TEST_F(GameTest, AnUnknownIdOpensNoGameMenuAndKeepsTheCurrentKind) {
  OpenGameMenu(1, 2);
  // EXPECT_THROW checks only the type, so the inner catch compares the text and throws the same
  // exception on for the outer check.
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
  EXPECT_EQ(OpenWindows(), Windows{"Win_GameMenu"});
}

TEST_F(GameTest, AGameButtonWithAnUnknownIdKeepsTheClassifyWindowOpen) {
  Press("Win_MainMenu", "OnCklickChoosePattern", 1);
  // Sent as a window message, the failure ends up as a log line; in the test above, SendEvent lets
  // the exception through to the caller.
  engine::SendMessage(*Window("Win_Classify"), "SelectGame", 77);
  Step(2);
  EXPECT_TRUE(LogHas("Content: no game kind with id 77"));
  EXPECT_EQ(OpenWindows(), Windows{"Win_Classify"});
}

TEST_F(GameTest, ABrokenCatalogueStopsAtTheBadChildAndDoesNotSubscribe) {
  // Counts the handlers of an event, giving 0 when the table does not exist or has no entry, where
  // at() would throw.
  auto handlersOf = [](EventName event) -> std::size_t {
    const auto& events = EventDispatcher::argsEvents;
    if (!events || !events->contains(event)) {
      return 0;
    }
    return events->at(event)->size();
  };
  // Compared with a count taken beforehand rather than with 0, as the scene's own catalogue may be
  // listening already.
  const std::size_t before = handlersOf(EventName::GameSelect);
  engine::SceneObject& catalogue = world->CreateObject("Broken");
  // The children and their ids must be in place before Content is added, as its list is checked
  // without a step in between. The third child repeats id 11, so 11 and 12 are kept.
  for (int id : {11, 12, 11}) {
    world->CreateObject("Kind " + std::to_string(id), &catalogue).AddComponent<GameType>().ID = id;
  }
  Content& content = catalogue.AddComponent<Content>();
  EXPECT_EQ(content.games.size(), 2u);
  EXPECT_TRUE(LogHas("game id 11 of Kind 11 is already in the catalogue"));
  EXPECT_EQ(handlersOf(EventName::GameSelect), before) << "the broken catalogue never listens";
}

}  // namespace
