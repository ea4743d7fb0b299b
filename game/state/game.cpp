#include "game/state/game.h"

#include <any>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/message.h"
#include "engine/core/reflection.h"
#include "engine/core/scene_object.h"
#include "engine/core/world.h"
#include "engine/render/picture.h"
#include "game/base/event_dispatcher.h"
#include "game/base/lib.h"
#include "game/boards/board.h"
#include "game/boards/board_base.h"
#include "game/screens/ui_root.h"
#include "game/state/content.h"
#include "game/state/game_type.h"

namespace {

// Element 0 of a BoardStartGame array: a picture, or an empty reference.
std::shared_ptr<engine::Picture> PictureOf(const engine::Args& args) {
  const std::any& value = args.at(0);
  if (!value.has_value()) {
    return nullptr;
  }
  return std::any_cast<std::shared_ptr<engine::Picture>>(value);
}

}  // namespace

void Game::Describe(engine::TypeBuilder<Game>& type) {
  type.Field("content", &Game::content).Field("rootScene", &Game::rootScene);
}

void Game::OnCreate() {
  piecesX = 2;
  piecesY = 2;
  EventDispatcher::Add(EventName::GameSelect, this,
                       [this](const engine::Args& args) { GameSelect(args); });
  EventDispatcher::Add(EventName::BoardStartGame, this,
                       [this](const engine::Args& args) { BoardStartGame(args); });
  EventDispatcher::Add(EventName::BoardNextPicture, this, [this] { BoardNextPicture(); });
  EventDispatcher::Add(EventName::GameOver, this, [this] { GameOver(); });
}

void Game::OnStart() {
  UIRoot::Load(WindowName::Win_MainMenu, nullptr);
}

void Game::GameSelect(const engine::Args& args) {
  const int32_t id = std::any_cast<int32_t>(args.at(0));
  // Only a kind the catalogue has becomes the current game: a later board start could not
  // find anything else.
  if (content == nullptr || content->Find(id) == nullptr) {
    engine::LogError("Game: no game kind with id " + std::to_string(id) +
                     " in the catalogue; the current game stays " + std::to_string(gameID));
    return;
  }
  gameID = id;
}

void Game::BoardStartGame(const engine::Args& args) {
  std::shared_ptr<engine::Picture> picture = PictureOf(args);
  // The kind is looked up before anything is torn down, so a bad id leaves the current board
  // and the windows as they are.
  GameType* kind = content ? content->Find(gameID) : nullptr;
  if (kind == nullptr) {
    engine::LogError("Game: cannot start a board: no game kind with id " + std::to_string(gameID));
    return;
  }
  // The new board is built beside the current one, which goes only once the new one is set up:
  // a set-up that fails leaves the player where they were, with nothing half-made behind.
  std::shared_ptr<engine::Picture> previous = std::exchange(image, std::move(picture));
  Board* board = Lib::AddObject<Board>(kind->board.Get(), rootScene.Get());
  BoardBase* play = board != nullptr ? board->Owner().GetComponent<BoardBase>() : nullptr;
  if (play != nullptr) {
    engine::SendMessage(board->Owner(), "SetData");
  }
  if (play == nullptr || !play->IsSetUp()) {
    engine::LogError("Game: the board of '" + kind->title +
                     "' could not be set up; the game stays on the current window");
    if (board != nullptr) {
      board->Owner().SetActive(false);
      GetWorld().Destroy(board->Owner());
    }
    image = std::move(previous);
    return;
  }
  for (engine::SceneObject* child : rootScene->Children()) {
    if (child != &board->Owner()) {
      child->SetActive(false);
      GetWorld().Destroy(*child);
    }
  }
  UIRoot::CloseAll();
  UIRoot::Load(WindowName::Win_Board, nullptr);
}

void Game::BoardNextPicture() {
  image = Content::currentGame->GetNextPic(image);
  EventDispatcher::SendEvent(EventName::BoardStartGame, engine::Args{image});
}

void Game::GameOver() {
  UIRoot::Load(WindowName::Win_GameOver, nullptr);
}
