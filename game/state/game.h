#pragma once

#include "engine/core/args.h"
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "game/base/game_choice.h"

namespace engine {
class SceneObject;
template <class T>
class TypeBuilder;
}  // namespace engine
class Content;

// The game state (the player's choice, see GameChoice) and the reactions that turn a choice
// into a board: opens the main menu at start, builds boards, opens the game-over window.
class Game : public engine::Component, public GameChoice {
 public:
  static void Describe(engine::TypeBuilder<Game>& type);

  void OnCreate() override;
  void OnStart() override;

  void GameSelect(const engine::Args& args);
  void BoardStartGame(const engine::Args& args);
  // The current kind's picture after `image` (the game-over window's "next picture").
  void BoardNextPicture();
  void GameOver();

  engine::Ref<Content> content;
  // Parent of the current board; everything under it belongs to the game state.
  engine::Ref<engine::SceneObject> rootScene;
};
